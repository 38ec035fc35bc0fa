// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"
#include "picture/vectorpicture.h"

namespace canvas {
class ImageCanvas;
}

namespace picture {

// What `canvas` holds with `stamp` on it, cut to the region and on the
// background `options` ask for (透明 as white for a `format` that holds no
// transparency), as a vector picture; refers to the canvas as
// vectorPictureOf() does. On white or transparent a light ink (a dark
// theme's) becomes black.
VectorPicture exportVector(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp,
                           const drawing::ExportOptions &options, drawing::PictureFormat format);

// The same as an image for a raster `format`, at the options' size, or why
// there is none (TooLarge, OutOfMemory; CannotEncode before the canvas has
// a size). As on screen, it is the canvas's own pixels with the stamp
// printed on them; otherwise it is drawn afresh from the recording at that
// scale, lines a scaled screen pixel wide and texts at the scaled size.
// Holds the one image at that size.
struct ExportedImage {
    QImage image;
    drawing::SaveFailure failure = drawing::SaveFailure::None;
};
ExportedImage exportImage(const canvas::ImageCanvas &canvas, const drawing::Stamp &stamp,
                          const drawing::ExportOptions &options, drawing::PictureFormat format);

} // namespace picture
