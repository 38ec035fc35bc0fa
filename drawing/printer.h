// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/pictureresults.h"

namespace drawing {

// The printer the window's picture goes to; the user sets it up in the
// print dialog (Dialogs::choosePrinter) between prepare() and print().
class Printer
{
public:
    virtual ~Printer() = default;

    // Proposes a fresh page for the picture with `stamp`: landscape when the
    // picture is wider than tall, the job named after the stamp's text.
    // - False when nothing is drawn: there is no picture to print.
    virtual bool prepare(const Stamp &stamp) = 0;
    // Prints the picture with `stamp` on it on the printer as the user set it up.
    // - As vectors, on one page, scaled to fit and centred.
    // - Printed, or Failed with the reason.
    virtual PrintResult print(const Stamp &stamp) = 0;
};

} // namespace drawing
