// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace drawing {

// The window's persistent picture, as the drawing commands paint it.
// Coordinates are twips (1/1440 inch) from the top-left of the client area,
// x to the right, y downward; they may be real-valued and may lie outside the
// picture (drawing is clipped).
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
};

} // namespace drawing
