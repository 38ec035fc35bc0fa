// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/qtpicturefiles.h"

#include <QIODevice>
#include <QImage>

#include "canvas/imagecanvas.h"
#include "files/atomicfile.h"
#include "files/fileoperations.h"
#include "files/folders.h"
#include "picture/exportpicture.h"
#include "picture/sinkdevice.h"
#include "picture/picturewriters.h"
#include "picture/saveprogress.h"

namespace picture {

namespace {

using drawing::PictureFormat;
using drawing::SaveFailure;
using drawing::SaveResult;

// Ends the progress however the save ends, an exception included.
class ProgressShown
{
public:
    ProgressShown(SaveProgress *progress, bool cancellable)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->begin(cancellable);
    }
    ~ProgressShown()
    {
        if (m_progress)
            m_progress->end();
    }
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;

private:
    SaveProgress *m_progress;
};

// Passes the reports on and remembers whether the user said stop.
class CancelWatch : public SaveProgress
{
public:
    explicit CancelWatch(SaveProgress *progress) : m_progress(progress) {}
    void begin(bool) override {}
    bool advance(std::size_t done, std::size_t total) override
    {
        if (m_progress && !m_progress->advance(done, total))
            m_cancelled = true;
        return !m_cancelled;
    }
    void end() override {}
    bool cancelled() const { return m_cancelled; }

private:
    SaveProgress *m_progress;
    bool m_cancelled = false;
};

// The system's own file operations, which hold no state.
files::FileOperations &systemFiles()
{
    static files::FileOperations operations;
    return operations;
}

class HeldPictureFolder : public drawing::PictureFolder
{
public:
    explicit HeldPictureFolder(const std::string &path) : held(path, systemFiles()) {}
    files::HeldFolder held;
};

} // namespace

std::unique_ptr<drawing::PictureFolder> QtPictureFiles::openFolder(const std::string &path)
{
    return std::make_unique<HeldPictureFolder>(path);
}

drawing::ReplaceConsent QtPictureFiles::lookAt(const std::string &path)
{
    return files::lookAt(path, systemFiles());
}

SaveResult QtPictureFiles::saveNew(drawing::PictureFolder &folder, const std::string &name)
{
    // A taken name costs no encoding: the writer looks before it calls the
    // encoder, so a crowded folder is tried name after name.
    const QImage &image = m_canvas.image();
    return files::writeNewFile(
        static_cast<HeldPictureFolder &>(folder).held, name,
        throughDevice([&](QIODevice &device) {
            return !image.isNull() && writeImage(device, image, PictureFormat::Bmp);
        }),
        systemFiles());
}

SaveResult QtPictureFiles::saveAs(const std::string &path, PictureFormat format, const drawing::Stamp &stamp,
                                  const drawing::ReplaceConsent &consent, const drawing::ExportOptions &options)
{
    const ProgressShown shown(m_progress, true);
    CancelWatch watch(m_progress);
    const bool raster = format == PictureFormat::Png || format == PictureFormat::Bmp || format == PictureFormat::Jpeg;
    ExportedImage image;
    if (raster) {
        // Made before the file is opened: a picture too large for the memory
        // leaves no file behind and nothing to clean up.
        image = exportImage(m_canvas, stamp, options, format);
        if (image.failure != SaveFailure::None)
            return {SaveResult::Status::Failed, image.failure};
    } else if (m_canvas.image().isNull()) {
        return {SaveResult::Status::Failed, SaveFailure::CannotEncode};
    }
    const auto encode = [&](QIODevice &device) {
        if (raster)
            return writeImage(device, image.image, format);
        VectorPicture vector = exportVector(m_canvas, stamp, options, format);
        vector.progress = &watch;
        return format == PictureFormat::Svg ? writeSvg(device, vector) : writePdf(device, vector);
    };
    // The Save As command has asked before a file is replaced.
    SaveResult result = files::writeAgreedFile(path, consent, throughDevice(encode), systemFiles());
    // Cancelled, the temporary file went as any unfinished one does.
    if (watch.cancelled())
        result = {SaveResult::Status::Failed, SaveFailure::Cancelled};
    return result;
}

drawing::FolderResult QtPictureFiles::makeFolder(const std::string &path)
{
    return files::makeFolders(path, systemFiles());
}

} // namespace picture
