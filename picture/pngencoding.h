// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QImage;
class QIODevice;

namespace picture {

// `image` (a 32-bit one) as a PNG file. A picture of at most 256 colours,
// as the canvas's two are, is written with a palette at the fewest bits a
// pixel that hold them, which decodes to the same pixels: a tenth of the
// data to compress, and a smaller file, where Qt's writer compressed three
// bytes a pixel with every filter tried on every row, several times a
// Draw's time. Other pictures go through Qt's writer. False when it could
// not be written.
bool writePng(QIODevice &device, const QImage &image);

} // namespace picture
