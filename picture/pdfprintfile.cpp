// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pdfprintfile.h"

#include <QFile>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrinter>
#include <string>

#include "files/atomicfile.h"
#include "files/fileoperations.h"
#include "picture/pdfwriter.h"
#include "picture/sinkdevice.h"

namespace picture {

namespace {

// The page, as the printer's PDF engine would lay it out; nothing for a
// setting that changes the file in a way the writer does not reproduce.
std::optional<PdfPageLayout> layoutOn(const QPrinter &printer)
{
    // Fonts drawn as outlines.
    if (!printer.fontEmbeddingEnabled())
        return std::nullopt;
    const QPageLayout page = printer.pageLayout();
    PdfPageLayout layout;
    layout.points = page.fullRectPoints().size();
    layout.resolution = printer.resolution();
    if (page.mode() != QPageLayout::FullPageMode)
        layout.printableOrigin = page.paintRectPixels(layout.resolution).topLeft();
    return layout;
}

// What a failed write means to the one who printed: the file could not be
// begun, or it broke off.
PrintOutcome outcomeOf(files::Failure failure)
{
    using files::Failure;
    switch (failure) {
    case Failure::NoPermission:
    case Failure::ReadOnly:
    case Failure::NoFolder:
    case Failure::NameTooLong:
    case Failure::IsFolder:
    case Failure::IsDevice:
    case Failure::IsPipeOrSocket:
    case Failure::NotAFolder:
    case Failure::TooManyLinks:
    case Failure::TooManyFiles:
    case Failure::Busy:
    case Failure::Changed:
        return PrintOutcome::CannotStart;
    case Failure::None:
    case Failure::DiskFull:
    case Failure::CannotEncode:
    case Failure::NoFreeName:
    case Failure::InputOutput:
    case Failure::OutOfMemory:
    case Failure::TooLarge:
    case Failure::Cancelled:
    case Failure::Other:
        break;
    }
    return PrintOutcome::Aborted;
}

} // namespace

std::optional<PrintOutcome> printToPdfFile(const QPrinter &printer, const PrintedPage &page)
{
    // A PDF file through Qt's PDF engine, not a queue, nor the print preview's stand-in.
    const QPaintEngine *engine = printer.paintEngine();
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty() || !engine
        || engine->type() != QPaintEngine::Pdf)
        return std::nullopt;
    const QPrinter::PdfVersion version = printer.pdfVersion();
    if (version != QPrinter::PdfVersion_1_4 && version != QPrinter::PdfVersion_1_6)
        return std::nullopt;
    std::optional<PdfPageLayout> layout = layoutOn(printer);
    if (!layout)
        return std::nullopt;
    layout->transform = page.transform;
    layout->clip = page.clip;
    layout->smallestText = page.smallestText;
    // Copies, their order and the page order the engine does not write into a file.
    PdfFileSettings settings;
    settings.title = printer.docName();
    settings.creator = printer.creator();
    settings.version16 = version == QPrinter::PdfVersion_1_6;
    settings.grayscale = printer.colorMode() == QPrinter::GrayScale;

    const std::string path = QFile::encodeName(printer.outputFileName()).toStdString();
    files::FileOperations operations;
    const files::Consent consent = files::lookAt(path, operations);
    if (consent.refusal != files::Failure::None)
        return std::nullopt;
    PdfWriter writer(page.picture, *layout, settings);
    PdfWriter::Result written = PdfWriter::Result::Failed;
    const files::WriteResult result = files::writeAgreedFile(path, consent, throughDevice([&](QIODevice &device) {
        written = writer.write(device);
        return written == PdfWriter::Result::Written;
    }), operations);
    // A file one may write in a folder one may not cannot be replaced whole:
    // the printer's engine writes into it, as printing always did.
    if (written == PdfWriter::Result::Unsupported || result.reason == files::Failure::NoPermission
        || result.reason == files::Failure::ReadOnly)
        return std::nullopt;
    if (result.status == files::WriteResult::Status::Saved)
        return PrintOutcome::Printed;
    return outcomeOf(result.reason);
}

} // namespace picture
