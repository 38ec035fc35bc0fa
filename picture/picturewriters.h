// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSizeF>

#include "drawing/pictureresults.h"
#include "picture/vectorpicture.h"

class QImage;
class QIODevice;
class QPainter;

namespace picture {

// `image` as a PNG, BMP or JPEG file (`format` one of those). False when it could
// not be encoded.
bool writeImage(QIODevice &device, const QImage &image, drawing::PictureFormat format);

// Paints `picture` with `painter`, in the canvas's device pixels (scale the
// painter to fit another device, a printer's page say): the background over
// `area` (at least the picture's size), the commands in lines of the
// picture's width, the stamp last. Sets the painter's pen, brush and font.
// `smallestText` is the smallest font size in the picture's pixels: a
// smaller text grows about its centre to it (on paper, where the screen's
// sizes are too small), so a point number stays beside its point.
// False when the picture's progress was cancelled, and the painting stopped.
bool paintPicture(QPainter &painter, const VectorPicture &picture, QSizeF area, double smallestText = 0);

// SVG with a viewBox of the canvas's size in pixels, as large on paper as on
// the screen. False when it could not be made.
bool writeSvg(QIODevice &device, const VectorPicture &picture);
// One PDF page of the canvas's size at its resolution, without margins.
bool writePdf(QIODevice &device, const VectorPicture &picture);
// The same page drawn by Qt's PDF engine.
bool writePdfWithQt(QIODevice &device, const VectorPicture &picture);

} // namespace picture
