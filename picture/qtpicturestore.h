// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/picturestore.h"
#include "picture/pictureprinting.h"

class QIODevice;

namespace canvas {
class ImageCanvas;
}

namespace picture {

class SaveProgress;

// Stores what `canvas` holds: its image for Save, and for Save As its image
// or, for the vector formats, its kept drawing commands, with the stamp
// added. Each is encoded straight into the file. A long save shows its
// progress through `progress` (when set), from which Save As may be
// cancelled. It prints the kept drawing commands on the printer
// `choosePrinter` settles with the user (no printing without one). The
// canvas and the progress must outlive the store.
class QtPictureStore : public drawing::PictureStore
{
public:
    explicit QtPictureStore(canvas::ImageCanvas &canvas, SaveProgress *progress = nullptr,
                            ChoosePrinter choosePrinter = {})
        : m_canvas(canvas)
        , m_progress(progress)
        , m_choosePrinter(std::move(choosePrinter))
    {
    }

    void setProgress(SaveProgress *progress) { m_progress = progress; }

    std::unique_ptr<drawing::PictureFolder> openFolder(const std::string &path) override;
    drawing::SaveResult saveNew(drawing::PictureFolder &folder, const std::string &name) override;
    drawing::ReplaceConsent lookAt(const std::string &path) override;
    drawing::SaveResult saveAs(const std::string &path, drawing::PictureFormat format, const drawing::Stamp &stamp,
                               const drawing::ReplaceConsent &consent) override;
    drawing::SaveResult makeFolder(const std::string &path) override;
    drawing::PrintResult print(const drawing::Stamp &stamp) override;

private:
    // Writes the picture as a `format` file into `device`; false when it
    // could not be made or the user cancelled.
    bool encode(QIODevice &device, drawing::PictureFormat format, const drawing::Stamp &stamp,
                SaveProgress *progress);

    // Not const: the kept commands lose their repeats before they are replayed.
    canvas::ImageCanvas &m_canvas;
    SaveProgress *m_progress;
    ChoosePrinter m_choosePrinter;
};

} // namespace picture
