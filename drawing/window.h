// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "model/termlist.h"

namespace drawing {

// The state of the main window that the drawing commands read and change.
class Window
{
public:
    virtual ~Window() = default;

    virtual std::string formulaText() const = 0;    // the formula label's caption
    virtual std::string pointCountText() const = 0; // the point-count box
    virtual bool numberingOn() const = 0;           // "标号"
    virtual bool slowOn() const = 0;                // "观察过程"
    virtual bool circleOn() const = 0;              // "显示圆"
    virtual const model::TermList &terms() const = 0;
    // The window's outer height in twips, title bar and borders included.
    virtual double windowHeight() const = 0;

    virtual bool isDrawn() const = 0;
    // A diagram is on the canvas: sets the drawn flag and enables saving.
    virtual void markDrawn() = 0;
    // Flips the visibility of the formula label and of each term button.
    virtual void toggleFormulaVisibility() = 0;
};

} // namespace drawing
