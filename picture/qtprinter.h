// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "drawing/printer.h"

class QPrinter;

namespace canvas {
class ImageCanvas;
}

namespace picture {

// Prints what `canvas` holds, its recording as vectors with the stamp, on a
// QPrinter that the print dialog sets up (device()). The canvas must outlive
// the printer.
class QtPrinter : public drawing::Printer
{
public:
    explicit QtPrinter(const canvas::ImageCanvas &canvas);
    ~QtPrinter() override;

    bool prepare(const drawing::Stamp &stamp) override;
    drawing::PrintResult print(const drawing::Stamp &stamp) override;

    // The printer as prepare() proposed it, for the print dialog to set up.
    QPrinter &device();

private:
    const canvas::ImageCanvas &m_canvas;
    std::unique_ptr<QPrinter> m_device;
};

} // namespace picture
