// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/qtpicturefiles.h"

#include <QIODevice>
#include <QImage>
#include <cerrno>
#include <sys/stat.h>

#include "canvas/imagecanvas.h"
#include "picture/exportpicture.h"
#include "picture/picturefile.h"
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

} // namespace

SaveResult QtPictureFiles::saveNew(const std::string &path)
{
    // A taken name costs no encoding: the writer looks before it calls the
    // encoder, so a crowded folder is tried name after name.
    const QImage &image = m_canvas.image();
    return writePictureFile(
        path, [&](QIODevice &device) { return !image.isNull() && writeImage(device, image, PictureFormat::Bmp); },
        Overwrite::Never);
}

SaveResult QtPictureFiles::saveAs(const std::string &path, PictureFormat format, const drawing::Stamp &stamp,
                                  const drawing::ExportOptions &options)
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
    // The save dialog has asked before a file is replaced.
    SaveResult result = writePictureFile(path, encode, Overwrite::Allowed);
    // Cancelled, the temporary file went as any unfinished one does.
    if (watch.cancelled())
        result = {SaveResult::Status::Failed, SaveFailure::Cancelled};
    return result;
}

drawing::FolderResult QtPictureFiles::makeFolder(const std::string &path)
{
    using drawing::FolderResult;
    // Each missing folder on the way, as mkdir -p makes them.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            const SaveResult failed = failureOf(errno, folder);
            return {FolderResult::Status::Failed, failed.reason, failed.errorNumber};
        }
        if (slash == std::string::npos)
            break;
    }
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {FolderResult::Status::Failed, SaveFailure::NoFolder};
    return {FolderResult::Status::Ready};
}

} // namespace picture
