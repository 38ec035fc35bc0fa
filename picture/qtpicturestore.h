#pragma once

#include <QByteArray>
#include <optional>

#include "drawing/picturestore.h"
#include "picture/pictureprinting.h"

namespace canvas {
class ImageCanvas;
}

namespace picture {

// Stores what `canvas` holds: its image for Save, and for Save As its image
// or, for the vector formats, its kept drawing commands, with the stamp
// added; prints its kept drawing commands on the printer `choosePrinter`
// settles with the user (no printing without one). The canvas must outlive
// the store.
class QtPictureStore : public drawing::PictureStore
{
public:
    explicit QtPictureStore(const canvas::ImageCanvas &canvas, ChoosePrinter choosePrinter = {})
        : m_canvas(canvas)
        , m_choosePrinter(std::move(choosePrinter))
    {}

    drawing::SaveResult saveNew(const std::string &path) override;
    drawing::SaveResult saveAs(const std::string &path, drawing::PictureFormat format,
                               const drawing::Stamp &stamp) override;
    drawing::PrintResult print(const drawing::Stamp &stamp) override;

private:
    // The encoded file, or nothing when it could not be made.
    std::optional<QByteArray> encode(drawing::PictureFormat format, const drawing::Stamp &stamp) const;

    const canvas::ImageCanvas &m_canvas;
    ChoosePrinter m_choosePrinter;
};

} // namespace picture
