// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace ui {

// Height in pixels of the title bar assumed on Wayland when Qt draws no frame
// of its own: the height of the one Qt draws there (and about what X11
// window managers draw).
inline constexpr int kWaylandTitleBarPixels = 30;

// The top-level window's outer height in pixels, title bar and borders
// included, as far as the platform tells it.
int outerHeight(const QWidget &window);

} // namespace ui
