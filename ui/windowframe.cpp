// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

namespace ui {

int outerHeight(const QWidget &window)
{
    const int frame = window.frameGeometry().height();
    // On X11 the window manager tells the frame it draws; on Wayland Qt knows
    // only the frame it draws itself. A compositor that draws the title bar
    // (server-side decorations) keeps its size to itself, so a title bar of
    // Qt's own height is counted instead: the circle then keeps the size it
    // has in the same window with Qt's title bar, or on X11.
    if (frame > window.height() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return frame;
    if (window.isFullScreen() || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return frame;
    return frame + kWaylandTitleBarPixels;
}

} // namespace ui
