// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "drawing/pictureresults.h"

namespace support {

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray fileContents(const QString &path);
// Makes the file at `path` hold `bytes`; false when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes);

// The picture file at `path` as RGB32 pixels, read back through Qt's own
// readers: PNG and BMP as they are, SVG and PDF drawn at `size` (SVG on
// white). A null image when the file cannot be read.
QImage rasterise(const QString &path, drawing::PictureFormat format, QSize size);

} // namespace support
