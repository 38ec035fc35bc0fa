// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/qtprinter.h"

#include <QPainter>
#include <QPrinter>
#include <QString>
#include <algorithm>

#include "canvas/imagecanvas.h"
#include "picture/picturewriters.h"

namespace picture {

namespace {

enum class PrintOutcome { Printed, CannotStart, Aborted };

// Prints `picture` on one page of `printer`: as vectors (hairlines, texts as
// text) on the bare paper, scaled to fit the printable area with its aspect
// kept, centred.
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

} // namespace

QtPrinter::QtPrinter(const canvas::ImageCanvas &canvas)
    : m_canvas(canvas)
{
}

QtPrinter::~QtPrinter() = default;

QPrinter &QtPrinter::device()
{
    if (!m_device)
        m_device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_device;
}

bool QtPrinter::prepare(const drawing::Stamp &stamp)
{
    const QImage &image = m_canvas.image();
    if (image.isNull())
        return false;
    // Afresh each time, as the dialog proposes it for this picture.
    m_device.reset();
    QPrinter &printer = device();
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QString::fromStdString(stamp.text));
    return true;
}

drawing::PrintResult QtPrinter::print(const drawing::Stamp &stamp)
{
    using drawing::PrintFailure;
    using drawing::PrintResult;
    if (m_canvas.image().isNull())
        return {PrintResult::Status::Failed, PrintFailure::NoPicture};
    switch (runPrintJob(device(), vectorPictureOf(m_canvas, stamp))) {
    case PrintOutcome::Printed:
        return {PrintResult::Status::Printed};
    case PrintOutcome::CannotStart:
        return {PrintResult::Status::Failed, PrintFailure::CannotStart};
    case PrintOutcome::Aborted:
        break;
    }
    return {PrintResult::Status::Failed, PrintFailure::Aborted};
}

} // namespace picture
