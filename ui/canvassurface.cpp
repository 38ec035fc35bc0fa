// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/canvassurface.h"

#include <QPalette>
#include <QWidget>

#include "fonts/fonts.h"

namespace ui {

// Copies the widget's state as it stands at the call, so a later palette, font or resolution
// change does not reach the returned surface. For a widget not yet resized, size keeps the default
// Surface gives it.
canvas::Surface canvasSurfaceOf(const QWidget &widget)
{
    canvas::Surface surface;
    if (widget.testAttribute(Qt::WA_Resized))
        surface.size = widget.size();
    surface.logicalDpiX = widget.logicalDpiX();
    surface.logicalDpiY = widget.logicalDpiY();
    surface.devicePixelRatio = widget.devicePixelRatioF();
    surface.foreground = widget.palette().color(QPalette::ButtonText);
    surface.background = widget.palette().color(QPalette::Button);
    surface.font = fonts::windowFont();
    return surface;
}

} // namespace ui
