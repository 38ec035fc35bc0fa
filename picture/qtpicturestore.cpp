/*
 * Saves the canvas's picture to disk and prints it. Both saves encode the whole file into memory
 * through inMemory before writePictureFile is given the path, so a failed encoding returns
 * CannotEncode without a write. saveNew writes the bare image as BMP, while saveAs goes through
 * encode, which adds the stamp and picks raster or vector output. print encodes nothing and paints
 * the same stamped vector picture on a printer that the callback has settled.
 */
#include "picture/qtpicturestore.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QString>

#include "canvas/imagecanvas.h"
#include "picture/picturefile.h"
#include "picture/picturewriters.h"

namespace picture {

namespace {

using drawing::PictureFormat;
using drawing::SaveFailure;
using drawing::SaveResult;

// Encoded in memory first, so that a failure to write is told apart from
// one to encode.
template <typename Write>
std::optional<QByteArray> inMemory(Write write)
{
    QByteArray bytes;
    // The buffer writes into bytes itself, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        return std::nullopt;
    return bytes;
}

} // namespace

SaveResult QtPictureStore::saveNew(const std::string &path)
{
    // A taken name costs no encoding: a crowded folder is tried name after name.
    const QFileInfo target(QString::fromStdString(path));
    // exists() follows links and is false for a dangling one, whose name is taken all the same.
    if (target.exists() || target.isSymLink())
        return {SaveResult::Status::NameTaken};
    const std::optional<QByteArray> bytes =
        inMemory([&](QIODevice &device) { return writeImage(device, m_canvas.image(), PictureFormat::Bmp); });
    if (!bytes)
        return {SaveResult::Status::Failed, SaveFailure::CannotEncode};
    // The name may have been taken since the look above, while the image was being encoded.
    return writePictureFile(QString::fromStdString(path), *bytes, Overwrite::Never);
}

SaveResult QtPictureStore::saveAs(const std::string &path, PictureFormat format, const drawing::Stamp &stamp)
{
    const std::optional<QByteArray> bytes = encode(format, stamp);
    if (!bytes)
        return {SaveResult::Status::Failed, SaveFailure::CannotEncode};
    // The save dialog has asked before a file is replaced.
    return writePictureFile(QString::fromStdString(path), *bytes, Overwrite::Allowed);
}

drawing::PrintResult QtPictureStore::print(const drawing::Stamp &stamp)
{
    using drawing::PrintFailure;
    using drawing::PrintResult;
    if (m_canvas.image().isNull())
        return {PrintResult::Status::Failed, PrintFailure::NoPicture};
    QPrinter printer(QPrinter::HighResolution);
    // Orientation and name are set before the callback runs, so it starts from them.
    printer.setPageOrientation(orientationFor(m_canvas.image().size()));
    printer.setDocName(QString::fromStdString(stamp.text));
    // Without a callback the print counts as cancelled.
    if (!m_choosePrinter || !m_choosePrinter(printer))
        return {PrintResult::Status::Cancelled};
    switch (printPicture(printer, vectorPictureOf(m_canvas, stamp))) {
    case PrintOutcome::Printed:
        return {PrintResult::Status::Printed};
    case PrintOutcome::CannotStart:
        return {PrintResult::Status::Failed, PrintFailure::CannotStart};
    case PrintOutcome::Aborted:
        break;
    }
    return {PrintResult::Status::Failed, PrintFailure::Aborted};
}

std::optional<QByteArray> QtPictureStore::encode(PictureFormat format, const drawing::Stamp &stamp) const
{
    const QImage &image = m_canvas.image();
    // saveAs turns this into CannotEncode.
    if (image.isNull())
        return std::nullopt;

    if (format == PictureFormat::Png || format == PictureFormat::Bmp || format == PictureFormat::Jpeg) {
        const QImage stamped = m_canvas.imageWithText(stamp.x, stamp.y, stamp.points, stamp.text);
        return inMemory([&](QIODevice &device) { return writeImage(device, stamped, format); });
    }
    const VectorPicture vector = vectorPictureOf(m_canvas, stamp);
    return inMemory([&](QIODevice &device) {
        // Whatever is neither raster nor Svg is written as PDF.
        return format == PictureFormat::Svg ? writeSvg(device, vector) : writePdf(device, vector);
    });
}

} // namespace picture
