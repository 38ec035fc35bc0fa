// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "drawing/pictureresults.h"

namespace drawing {

// The printer the window's picture goes to; the user sets it up in the
// print dialog (Dialogs::choosePrinter) between prepare() and print(), or
// prints from the preview (Dialogs::previewPrint) after prepare().
class Printer
{
public:
    virtual ~Printer() = default;

    // Proposes a fresh page for the diagram with `stamp` above it, the job
    // (and a print to a file) named `jobName` (UTF-8).
    // - False when nothing is drawn: there is no picture to print.
    virtual bool prepare(const Stamp &stamp, std::string_view jobName) = 0;
    // Prints the diagram with `stamp` above it on the printer as the user set it up.
    // - As vectors, on one page, scaled to fit and centred.
    // - Printed, or Failed with the reason.
    virtual PrintResult print(const Stamp &stamp) = 0;
};

} // namespace drawing
