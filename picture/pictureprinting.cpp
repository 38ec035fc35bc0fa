// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pictureprinting.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "picture/picturewriters.h"

namespace picture {

QPageLayout::Orientation orientationFor(QSize pictureSize)
{
    return pictureSize.width() > pictureSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

PrintOutcome runPrintJob(QPrinter &printer, const VectorPicture &picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::CannotStart;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF size(picture.size);
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    // The painter starts at the printable area's corner.
    painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    // The paper is the background: the window's grey would only cost ink.
    VectorPicture onPaper = picture;
    onPaper.background = Qt::transparent;
    paintPicture(painter, onPaper, size);
    if (!painter.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return PrintOutcome::Aborted;
    return PrintOutcome::Printed;
}

} // namespace picture
