// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace drawing {

class Canvas;
class Dialogs;
class PictureFiles;
class Printer;
class Services;
class Window;

// Everything a drawing command works on; the references must outlive it.
struct DrawContext {
    Window &window;
    Canvas &canvas;
    PictureFiles &pictures;
    Printer &printer;
    Dialogs &dialogs;
    Services &services;
};

} // namespace drawing
