#pragma once

#include <string>
#include <string_view>

namespace drawing {

// What a save attempt came to. `NameTaken` means a file of that name already
// exists and was left untouched.
struct SaveResult {
    enum class Status { Saved, NameTaken, Failed };
    Status status = Status::Failed;
    std::string error; // why, when Failed; for the user
};

// The kinds of file a picture can be saved as: raster images at the canvas's
// own resolution, or vector pictures of the same drawing.
enum class PictureFormat { Png, Svg, Pdf, Bmp };

// Text printed on a picture only for saving it: `text` in the window font at
// `points`, its top-left corner at (x, y) twips.
struct Stamp {
    double x = 0;
    double y = 0;
    double points = 0;
    std::string text;
};

// The window's persistent picture. Coordinates are twips (1/1440 inch) from
// the top-left of the client area, x to the right, y downward; they may be
// real-valued and may lie outside the picture (drawing is clipped).
class Canvas
{
public:
    virtual ~Canvas() = default;

    // Fills the whole picture with the background colour; position becomes (0, 0).
    virtual void clear() = 0;
    virtual void moveTo(double x, double y) = 0;
    // UTF-8 text in the window font, top-left corner at the current position,
    // no background box.
    virtual void print(std::string_view text) = 0;
    // A solid line one pixel wide.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // The outline of a circle; r in twips.
    virtual void circle(double x, double y, double r) = 0;
    // The window font's size in points, for all later text.
    virtual void setFontSize(double points) = 0;
    // The window's outer height in twips, title bar and borders included.
    virtual double windowHeight() const = 0;
    // Writes the whole picture as a Windows bitmap. Never replaces an existing
    // file, and never leaves a partial file behind.
    virtual SaveResult saveImage(const std::string &path) = 0;
    // Writes the picture with `stamp` printed on it as a `format` file at
    // `path`, replacing a file already there, and never leaving a partial
    // file behind. The picture itself, and the font size, stay as they were.
    virtual SaveResult exportPicture(const std::string &path, PictureFormat format, const Stamp &stamp) = 0;
};

} // namespace drawing
