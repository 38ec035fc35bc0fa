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
// white). A null image when the file cannot be read, and for every PDF
// where Qt PDF is missing (see kReadsPdf).
QImage rasterise(const QString &path, drawing::PictureFormat format, QSize size);

// `image` drawn on white paper, as RGB32: a renderer leaves what it does not
// paint transparent.
QImage onWhite(const QImage &image);

// Whether the tests can read a PDF back: Qt PDF is built for some
// architectures only. Where it is not, a check that reads one skips
// (SKIP_UNLESS_PDF_IS_READ) and the code that uses Qt PDF itself stands in
// #ifdef ZELVORIN_TESTS_READ_PDF.
#ifdef ZELVORIN_TESTS_READ_PDF
inline constexpr bool kReadsPdf = true;
#else
inline constexpr bool kReadsPdf = false;
#endif

} // namespace support

// For a Qt Test case: skips it, saying why, where no PDF can be read back.
#define SKIP_UNLESS_PDF_IS_READ() \
    do { \
        if (!support::kReadsPdf) \
            QSKIP("Qt PDF is not built for this architecture: no PDF is read back"); \
    } while (false)
