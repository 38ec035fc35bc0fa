#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include "canvas/drawingcommands.h"

namespace picture {
class SaveProgress;
}

class QIODevice;
class QPaintDevice;

namespace canvas {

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
    const DrawingCommands *commands = nullptr;
    DrawingCommands::Text stamp;
    QString title;
    // Told of every few thousand commands written; may stop the writing.
    picture::SaveProgress *progress = nullptr;
};

// SVG with a viewBox of the canvas's size in pixels, as large on paper as on
// the screen. False when it could not be made.
bool writeSvg(QIODevice &device, const VectorPicture &picture);
// One PDF page of the canvas's size at its resolution, without margins.
bool writePdf(QIODevice &device, const VectorPicture &picture);

} // namespace canvas
