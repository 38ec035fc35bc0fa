// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "canvas/recording.h"
#include "drawing/pictureresults.h"

class QImage;
class QIODevice;
class QPaintDevice;
class QPainter;

namespace canvas {
class ImageCanvas;
}

namespace picture {

class SaveProgress;
using canvas::Recording;

// The canvas as vectors: its commands drawn again, every line a line, the
// circle a circle and each text a text in the canvas font, then the stamp
// as one more text. Coordinates are the canvas's device pixels; lines are
// one device pixel wide at any zoom and lie on the pixels the canvas set.
struct VectorPicture {
    QSize size;                 // device pixels
    double dotsPerInch = 96;    // of the device pixels
    QColor background;
    QColor foreground;
    QFont font;                 // the canvas font; each text brings its size
    const QPaintDevice *metrics = nullptr; // the canvas image, whose font metrics place the text
    const Recording *commands = nullptr;
    Recording::Text stamp;
    QString title;
    // Told of every few thousand commands written; may stop the writing.
    SaveProgress *progress = nullptr;
};

// What `canvas` holds, with `stamp` on it, as a vector picture; it refers to
// the canvas, which must outlive it and stay as it is while it is used.
VectorPicture vectorPictureOf(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp);

// `image` as a PNG, BMP or JPEG file (`format` one of those). False when it could
// not be encoded.
bool writeImage(QIODevice &device, const QImage &image, drawing::PictureFormat format);

// Paints `picture` with `painter`, in the canvas's device pixels (scale the
// painter to fit another device, a printer's page say): the background over
// `area` (at least the picture's size), the commands in hairlines, the
// stamp last. Sets the painter's pen, brush and font. False when the
// picture's progress was cancelled, and the painting stopped.
bool paintPicture(QPainter &painter, const VectorPicture &picture, QSizeF area);

// SVG with a viewBox of the canvas's size in pixels, as large on paper as on
// the screen. False when it could not be made.
bool writeSvg(QIODevice &device, const VectorPicture &picture);
// One PDF page of the canvas's size at its resolution, without margins.
bool writePdf(QIODevice &device, const VectorPicture &picture);

} // namespace picture
