// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <memory>
#include <string>

#include "canvas/imagecanvas.h"
#include "drawing/chorddiagram.h"
#include "support/fakes.h"

namespace support {

// A canvas of `surface` (`size` pixels at 96 dpi) on which Draw has drawn
// f(x) = 2x for `points` points, in a window as tall as the canvas.
struct DrawnWindow {
    std::unique_ptr<canvas::ImageCanvas> canvas;
    drawing::testing::FakeWindow window;
    drawing::testing::FakePictureFiles pictures;
    drawing::testing::FakePrinter printer;
    drawing::testing::ScriptedDialogs dialogs;
    drawing::testing::FakeServices services;

    DrawnWindow(QSize size, int points, bool numbering = true, bool circle = true)
        : DrawnWindow(canvas::Surface{size}, points, numbering, circle)
    {
    }

    DrawnWindow(const canvas::Surface &surface, int points, bool numbering = true, bool circle = true)
        : canvas(std::make_unique<canvas::ImageCanvas>(surface))
    {
        window.useDoubling();
        window.pointCount = std::to_string(points);
        window.numbering = numbering;
        window.circle = circle;
        window.height = surface.size.height() * 15.0;
        drawing::drawDiagram({window, *canvas, pictures, printer, dialogs, services});
    }
};

} // namespace support
