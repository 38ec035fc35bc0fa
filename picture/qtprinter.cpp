// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/qtprinter.h"

#include <QPrinter>
#include <QString>

#include "canvas/imagecanvas.h"
#include "fonts/utf8.h"
#include "picture/exportpicture.h"
#include "picture/vectorpicture.h"

namespace picture {

namespace {

// The picture on the bare paper, in a dark ink even under a dark theme.
VectorPicture onPaper(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp)
{
    return exportVector(canvas, stamp,
                        {drawing::ExportRegion::WholePicture, drawing::ExportBackground::Transparent, 1, 0},
                        drawing::PictureFormat::Pdf);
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

bool QtPrinter::prepare(const drawing::Stamp &stamp, std::string_view jobName)
{
    if (m_canvas.image().isNull())
        return false;
    m_stamp = stamp;
    // Afresh each time, as the dialog proposes it for this picture.
    m_device.reset();
    QPrinter &printer = device();
    printer.setPageOrientation(pageOrientation(onPaper(m_canvas, m_stamp)));
    // The print dialog proposes a file of this name too.
    printer.setDocName(fonts::fromUtf8(jobName));
    return true;
}

drawing::PrintResult QtPrinter::print(const drawing::Stamp &stamp)
{
    m_stamp = stamp;
    return printOn(device());
}

drawing::PrintResult QtPrinter::printOn(QPrinter &printer) const
{
    using drawing::PrintFailure;
    using drawing::PrintResult;
    if (m_canvas.image().isNull())
        return {PrintResult::Status::Failed, PrintFailure::NoPicture};
    switch (printPage(printer, onPaper(m_canvas, m_stamp), m_lineWidth)) {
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
