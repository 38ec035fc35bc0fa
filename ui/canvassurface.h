// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas/imagecanvas.h"

class QWidget;

namespace ui {

// The surface a canvas paints for `widget`: its screen's resolution, its
// button colours and the window font; its size once it was given one (a
// widget not yet resized has a default size, which would stay in the picture).
canvas::Surface canvasSurfaceOf(const QWidget &widget);

} // namespace ui
