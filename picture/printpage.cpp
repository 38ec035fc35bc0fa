// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/printpage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <optional>

#include "fonts/utf8.h"
#include "picture/diagramregion.h"
#include "picture/pdfprintfile.h"
#include "picture/picturewriters.h"
#include "picture/vectorpicture.h"

namespace picture {

namespace {

// The space above the stamp and left of it, as a share of the diagram's
// height: about the margin the diagram's region keeps around the diagram,
// so the page's top and bottom margins match.
constexpr double kStampGapShare = 0.03;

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
    const QFontMetricsF metrics = canvasMetrics(picture, picture.stamp.points);
    // The stamp's ink, from the start of its baseline.
    const QRectF ink = metrics.tightBoundingRect(fonts::fromUtf8(picture.stamp.text));
    const double gap = kStampGapShare * diagram.height();
    QRectF rect(0, diagram.top() - ink.height() - gap, std::max(diagram.width(), ink.width() + 2 * gap),
                diagram.height() + ink.height() + gap);
    // A stamp wider than the diagram leaves the diagram in the middle.
    rect.moveLeft(diagram.center().x() - rect.width() / 2);
    // The canvas prints a text from its top-left corner, the baseline an ascent below.
    const QPointF stampTopLeft(rect.left() + gap - ink.left(), rect.top() + gap - ink.top() - metrics.ascent());
    return {rect, stampTopLeft};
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

PrintedPage printedPage(const QPrinter &printer, const VectorPicture &picture, PrintLineWidth lineWidth)
{
    // The painter starts at the printable area's corner.
    const QRectF printable(QPointF(), printer.pageRect(QPrinter::DevicePixel).size());
    const double dotsPerInch = printer.resolution();
    const PageContent content = pageContent(picture, diagramRegion(picture));
    const PageLayout layout = layOutPage(content.rect, printable, millimetres(kPageMarginMillimetres, dotsPerInch));
    PrintedPage page{picture, {}, content.rect, 0};
    page.transform.translate(layout.target.left(), layout.target.top());
    page.transform.scale(layout.scale, layout.scale);
    page.transform.translate(-content.rect.left(), -content.rect.top());
    page.picture.stamp.topLeft = content.stampTopLeft;
    page.picture.lineWidth = lineWidthInDeviceUnits(lineWidth, dotsPerInch) / layout.scale;
    page.smallestText = kSmallestPrintedPoints / kPointsPerInch * dotsPerInch / layout.scale;
    return page;
}

PrintOutcome paintPage(QPrinter &printer, const PrintedPage &page)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::CannotStart;
    painter.setTransform(page.transform);
    painter.setClipRect(page.clip);
    paintPicture(painter, page.picture, QSizeF(page.picture.size), page.smallestText);
    if (!painter.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return PrintOutcome::Aborted;
    return PrintOutcome::Printed;
}

PrintOutcome printPage(QPrinter &printer, const VectorPicture &picture, PrintLineWidth lineWidth)
{
    const PrintedPage page = printedPage(printer, picture, lineWidth);
    if (const std::optional<PrintOutcome> printed = printToPdfFile(printer, page))
        return *printed;
    return paintPage(printer, page);
}

} // namespace picture
