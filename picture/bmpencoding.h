// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QImage;
class QIODevice;

namespace picture {

// `image` as a Windows bitmap, byte for byte the file Qt's writer makes (24
// bits a pixel, rows bottom up), from a Format_RGB32 image in a few large
// writes instead of a converted row at a time; other formats go through
// Qt's writer. False when it could not be written.
bool writeBmp(QIODevice &device, const QImage &image);

} // namespace picture
