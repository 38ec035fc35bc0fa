// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "drawing/printer.h"
#include "picture/printpage.h"

class QPrinter;

namespace canvas {
class ImageCanvas;
}

namespace picture {

// Prints the diagram that `canvas` holds, its recording as vectors with the
// stamp above it (printPage), on a QPrinter that the print dialog sets up
// (device()). The canvas must outlive the printer.
class QtPrinter : public drawing::Printer
{
public:
    explicit QtPrinter(const canvas::ImageCanvas &canvas);
    ~QtPrinter() override;

    bool prepare(const drawing::Stamp &stamp, std::string_view jobName) override;
    drawing::PrintResult print(const drawing::Stamp &stamp) override;

    // Prints the page prepare() prepared on `printer`: device(), or the
    // preview's stand-in for it.
    drawing::PrintResult printOn(QPrinter &printer) const;

    // The printer as prepare() proposed it, for the print dialog to set up.
    QPrinter &device();

    // The width of the printed lines, kept from one print to the next.
    PrintLineWidth lineWidth() const { return m_lineWidth; }
    void setLineWidth(PrintLineWidth width) { m_lineWidth = width; }

private:
    const canvas::ImageCanvas &m_canvas;
    std::unique_ptr<QPrinter> m_device;
    drawing::Stamp m_stamp;
    PrintLineWidth m_lineWidth = kDefaultPrintLineWidth;
};

} // namespace picture
