// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"

namespace drawing {

struct DrawContext;

// One entry of the save dialog's file type list; the dialog words its label.
struct PictureFileType {
    PictureFormat format;
    std::string_view suffix; // without the dot
};

// In the order the dialog lists them; the first is chosen at start.
inline constexpr std::array<PictureFileType, 5> kPictureFileTypes{{
    {PictureFormat::Png, "png"},
    {PictureFormat::Svg, "svg"},
    {PictureFormat::Pdf, "pdf"},
    {PictureFormat::Bmp, "bmp"},
    {PictureFormat::Jpeg, "jpg"},
}};

// The other suffix a JPEG name may end in.
inline constexpr std::string_view kJpegLongSuffix = "jpeg";

// The file name the save dialog proposes: the formula without blanks, a comma,
// the point count read from `pointCountText`, and ".png", e.g. "y=2x, 180.png".
// Characters that some file system refuses are replaced ("*" by "×", the
// others by "_"), and a long formula is cut so the name fits in 255 bytes.
std::string proposedPictureName(std::string_view formula, std::string_view pointCountText);

// Where a picture goes and in which format.
struct PictureTarget {
    std::string path;
    PictureFormat format;
};

// A file name ending in a picture suffix (any case; ".jpeg" too) is used as
// it stands, in that format; any other name gets the suffix of `fileType` (an
// index into kPictureFileTypes, PNG when out of range) and that format, the
// name first cut (never inside a character) so that it fits in 255 bytes
// with the suffix.
PictureTarget pictureTarget(std::string_view path, int fileType);

// Whether the file name (the part after the last '/') holds a control
// character: a line break, a tab, ... (bytes below 0x20, and 0x7f).
bool hasControlCharacters(std::string_view path);

// Save As: asks for a file in the save dialog, showing `options` in its
// options row, and writes the picture there with the formula stamped as Save
// stamps it, as the options chosen say; those stay in `options` for the
// next Save As and Copy (also when the save then fails), then tells the user where the
// file went (kSavedTo and the path) or why it could not be written (kNotSaved,
// "<path>：<reason>"; running out of memory is one such reason), and after a
// failure opens the dialog again with the same name. A name with control
// characters is refused (kControlCharactersInName) and proposed again
// without them. The canvas is neither cleared nor drawn again. Cancel, in
// the dialog or while the picture is written, does nothing and leaves
// nothing.
void savePictureAs(const DrawContext &context, ExportOptions &options);

} // namespace drawing
