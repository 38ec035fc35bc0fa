// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/printpage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "fonts/utf8.h"
#include "picture/diagramregion.h"
#include "picture/picturewriters.h"
#include "picture/vectorpicture.h"

namespace picture {

namespace {

constexpr double kMillimetresPerInch = 25.4;

double millimetres(double mm, double dotsPerInch)
{
    return mm / kMillimetresPerInch * dotsPerInch;
}

} // namespace

double lineWidthInDeviceUnits(PrintLineWidth width, double dotsPerInch)
{
    switch (width) {
    case PrintLineWidth::Hairline:
        return 0;
    case PrintLineWidth::QuarterMillimetre:
        return millimetres(0.25, dotsPerInch);
    case PrintLineWidth::HalfMillimetre:
        return millimetres(0.5, dotsPerInch);
    }
    return 0;
}

PageContent pageContent(const VectorPicture &picture, const QRectF &diagram)
{
    QFont font = picture.font;
    font.setPointSizeF(picture.stamp.points);
    const QFontMetricsF metrics(font, picture.metrics);
    const QPointF offset = picture.stamp.topLeft;
    const QSizeF stamp(offset.x() + metrics.horizontalAdvance(fonts::fromUtf8(picture.stamp.text)),
                       offset.y() + metrics.height());
    QRectF rect(0, diagram.top() - stamp.height(), std::max(diagram.width(), stamp.width()),
                diagram.height() + stamp.height());
    // A stamp wider than the diagram leaves the diagram in the middle.
    rect.moveLeft(diagram.center().x() - rect.width() / 2);
    return {rect, rect.topLeft() + offset};
}

QPageLayout::Orientation pageOrientation(const VectorPicture &picture)
{
    const QRectF content = pageContent(picture, diagramRegion(picture)).rect;
    return content.width() > content.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

PageLayout layOutPage(const QRectF &content, const QRectF &printable, double margin)
{
    const QRectF area = printable.adjusted(margin, margin, -margin, -margin);
    const double scale = std::min(area.width() / content.width(), area.height() / content.height());
    QRectF target(QPointF(), content.size() * scale);
    target.moveCenter(area.center());
    return {target, scale};
}

PrintOutcome printPage(QPrinter &printer, const VectorPicture &picture, PrintLineWidth lineWidth)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::CannotStart;
    // The painter starts at the printable area's corner.
    const QRectF printable(QPointF(), printer.pageRect(QPrinter::DevicePixel).size());
    const double dotsPerInch = printer.resolution();
    const PageContent content = pageContent(picture, diagramRegion(picture));
    const PageLayout layout = layOutPage(content.rect, printable, millimetres(kPageMarginMillimetres, dotsPerInch));
    painter.translate(layout.target.topLeft());
    painter.scale(layout.scale, layout.scale);
    painter.translate(-content.rect.topLeft());
    // Whatever lies beside the diagram stays off the page.
    painter.setClipRect(content.rect);

    // The paper is the background: the window's grey would only cost ink.
    VectorPicture onPaper = picture;
    onPaper.background = Qt::transparent;
    onPaper.stamp.topLeft = content.stampTopLeft;
    const PaintOptions options{lineWidthInDeviceUnits(lineWidth, dotsPerInch) / layout.scale,
                               kSmallestPrintedPoints / kPointsPerInch * dotsPerInch / layout.scale};
    paintPicture(painter, onPaper, QSizeF(picture.size), options);
    if (!painter.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return PrintOutcome::Aborted;
    return PrintOutcome::Printed;
}

} // namespace picture
