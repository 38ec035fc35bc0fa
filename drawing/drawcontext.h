// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace drawing {

class Canvas;
class Dialogs;
class PictureStore;
class Services;
class Window;

// Everything a drawing command works on; the references must outlive it.
struct DrawContext {
    Window &window;
    Canvas &canvas;
    PictureStore &pictures;
    Dialogs &dialogs;
    Services &services;
};

} // namespace drawing
