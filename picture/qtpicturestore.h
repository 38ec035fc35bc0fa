#pragma once

#include <QByteArray>
#include <optional>

#include "drawing/picturestore.h"

namespace canvas {
class ImageCanvas;
}

namespace picture {

// Stores what `canvas` holds: its image for Save, and for Save As its image
// or, for the vector formats, its kept drawing commands, with the stamp
// added. The canvas must outlive the store.
class QtPictureStore : public drawing::PictureStore
{
public:
    explicit QtPictureStore(const canvas::ImageCanvas &canvas) : m_canvas(canvas) {}

    drawing::SaveResult saveNew(const std::string &path) override;
    drawing::SaveResult saveAs(const std::string &path, drawing::PictureFormat format,
                               const drawing::Stamp &stamp) override;

private:
    // The encoded file, or nothing when it could not be made.
    std::optional<QByteArray> encode(drawing::PictureFormat format, const drawing::Stamp &stamp) const;

    const canvas::ImageCanvas &m_canvas;
};

} // namespace picture
