// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace drawing {

// What part of the canvas a picture shows.
enum class ExportRegion {
    WholePicture, // the whole canvas, as on the screen
    Diagram,      // the circle's square with its point numbers, an even margin round it
};

// What lies under the drawing.
enum class ExportBackground {
    Window,      // the window's colour, as on the screen
    White,
    Transparent, // PNG, SVG and PDF; BMP and JPEG, which hold no transparency, get white
};

// How a picture leaves the program (Save As, Copy). The size applies to the
// raster formats; SVG and PDF keep their natural size.
struct ExportOptions {
    ExportRegion region = ExportRegion::WholePicture;
    ExportBackground background = ExportBackground::Window;
    int scale = 1; // 1, 2 or 4: pixels a screen pixel becomes; unused when width > 0
    int width = 0; // when > 0: the picture's width in pixels, its height in proportion

    // Today's picture: the whole canvas, as on the screen, pixel for pixel.
    bool asOnScreen() const
    {
        return region == ExportRegion::WholePicture && background == ExportBackground::Window && scale == 1 &&
               width == 0;
    }
    bool operator==(const ExportOptions &) const = default;
};

// The largest width, and height, of a raster picture, in pixels.
inline constexpr int kMaxExportSide = 16384;

// A width as typed, read.
struct ExportWidth {
    enum class Problem { None, NotANumber, TooSmall, TooLarge };
    int width = 0;       // 1..kMaxExportSide when Problem::None
    Problem problem = Problem::None;
};

// `text` (UTF-8) as a width in pixels: decimal digits, full-width ones too,
// blanks around them ignored. NotANumber for anything else (an empty text,
// letters, a sign, a fraction), TooSmall for 0, TooLarge beyond kMaxExportSide.
ExportWidth readExportWidth(std::string_view text);

} // namespace drawing
