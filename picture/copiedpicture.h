// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMimeData>
#include <memory>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"

namespace canvas {
class ImageCanvas;
}

namespace picture {

// What Copy puts on the clipboard: the picture Save As would write with
// `stamp` and `options`, as image/png (and the image for Qt's own
// clipboard users) and image/svg+xml, and the stamp's
// text (the formula) as text/plain; or, without data, why not (TooLarge,
// OutOfMemory, CannotEncode).
struct CopiedPicture {
    std::unique_ptr<QMimeData> data;
    drawing::SaveFailure failure = drawing::SaveFailure::None;
};
CopiedPicture copiedPicture(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp,
                            const drawing::ExportOptions &options);

} // namespace picture
