// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "picture/vectorpicture.h"

class QPrinter;

namespace picture {

// How wide the diagram's lines are on paper.
enum class PrintLineWidth { Hairline, QuarterMillimetre, HalfMillimetre };

// Thin enough for 1800 chords to stay apart, and still plain on a laser printer.
inline constexpr PrintLineWidth kDefaultPrintLineWidth = PrintLineWidth::QuarterMillimetre;

// `width` in device units of a device at `dotsPerInch`; 0 for the hairline,
// the thinnest line the device draws.
double lineWidthInDeviceUnits(PrintLineWidth width, double dotsPerInch);

// The smallest text on paper, in points: a diagram as large as the page
// would print its point numbers at about 5 points.
inline constexpr double kSmallestPrintedPoints = 6;

// The white paper left around the diagram inside the printable area, on every side.
inline constexpr double kPageMarginMillimetres = 10;

// What the page shows, in the picture's pixels: the diagram's region with
// the stamp's ink above it, as far from the content's top and left edges as
// the region keeps the diagram from its own, and where the stamp's top
// left (the corner the canvas prints it from) goes.
struct PageContent {
    QRectF rect;
    QPointF stampTopLeft;
};
PageContent pageContent(const VectorPicture &picture, const QRectF &diagram);

// Portrait unless the page's content is wider than tall.
QPageLayout::Orientation pageOrientation(const VectorPicture &picture);

// Where the content goes on the page: `content` (picture pixels) scaled
// with its aspect kept to fill `printable` (device units, less `margin` on
// every side) one way, and centred both ways.
struct PageLayout {
    QRectF target; // device units
    double scale;  // device units per picture pixel
};
PageLayout layOutPage(const QRectF &content, const QRectF &printable, double margin);

enum class PrintOutcome { Printed, CannotStart, Aborted };

// A page as printPage prints it.
struct PrintedPage {
    VectorPicture picture;  // its stamp above the diagram, its lines as wide as on paper
    QTransform transform;   // picture pixels to device pixels, before the picture's origin moves
    QRectF clip;            // in picture pixels: the diagram with the stamp, nothing beside them
    double smallestText;    // in picture pixels
};

// `picture` laid out by layOutPage on the printable area of `printer`,
// lines `lineWidth` wide and no text smaller than kSmallestPrintedPoints.
PrintedPage printedPage(const QPrinter &printer, const VectorPicture &picture, PrintLineWidth lineWidth);

// Paints `page` on `printer` through the printer's own paint engine.
PrintOutcome paintPage(QPrinter &printer, const PrintedPage &page);

// Prints `picture` on one page of `printer`: the diagram with its numbers
// and the stamp above it, as vectors on the picture's background (none, for
// the bare paper: the window's grey would only cost ink), as printedPage
// lays it out. To a PDF file, our own PDF writer writes the page where it
// can (printToPdfFile); otherwise it is painted (paintPage). Print and the
// print preview both print with it.
PrintOutcome printPage(QPrinter &printer, const VectorPicture &picture, PrintLineWidth lineWidth);

} // namespace picture
