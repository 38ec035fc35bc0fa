#pragma once

#include <array>
#include <string>
#include <string_view>

#include "drawing/picturestore.h"

namespace drawing {

struct DrawContext;

// One entry of the save dialog's file type list; the dialog words its label.
struct PictureFileType {
    PictureFormat format;
    std::string_view suffix; // without the dot
};

// In the order the dialog lists them; the first is chosen at start.
inline constexpr std::array<PictureFileType, 4> kPictureFileTypes{{
    {PictureFormat::Png, "png"},
    {PictureFormat::Svg, "svg"},
    {PictureFormat::Pdf, "pdf"},
    {PictureFormat::Bmp, "bmp"},
}};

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

// A file name ending in a picture suffix (any case) is used as it stands, in
// that format; any other name gets the suffix of `fileType` (an index into
// kPictureFileTypes, PNG when out of range) and that format.
PictureTarget pictureTarget(std::string_view path, int fileType);

// Save As: asks for a file in the save dialog and writes the picture there
// with the formula stamped as Save stamps it, then tells the user where the
// file went (kSavedTo and the path) or why it could not be written (kNotSaved,
// "<path>：<reason>"; running out of memory is one such reason). The canvas
// is neither cleared nor drawn again. Cancel, in the dialog or while the
// picture is written, does nothing and leaves nothing.
void savePictureAs(const DrawContext &context);

} // namespace drawing
