// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/picturefiles.h"

class QIODevice;

namespace canvas {
class ImageCanvas;
}

namespace picture {

class SaveProgress;

// Writes what `canvas` holds: its image for Save, and for Save As its image
// or, for the vector formats, its recording, with the stamp added.
// - Each is encoded straight into the file.
// - A long save shows its progress through `progress` (when set), from which
//   Save As may be cancelled.
// - The canvas and the progress must outlive the files.
class QtPictureFiles : public drawing::PictureFiles
{
public:
    explicit QtPictureFiles(const canvas::ImageCanvas &canvas, SaveProgress *progress = nullptr)
        : m_canvas(canvas)
        , m_progress(progress)
    {
    }

    std::unique_ptr<drawing::PictureFolder> openFolder(const std::string &path) override;
    drawing::SaveResult saveNew(drawing::PictureFolder &folder, const std::string &name) override;
    drawing::ReplaceConsent lookAt(const std::string &path) override;
    drawing::SaveResult saveAs(const std::string &path, drawing::PictureFormat format, const drawing::Stamp &stamp,
                               const drawing::ReplaceConsent &consent, const drawing::ExportOptions &options = {}) override;
    drawing::FolderResult makeFolder(const std::string &path) override;

private:

    const canvas::ImageCanvas &m_canvas;
    SaveProgress *m_progress;
};

} // namespace picture
