// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "picture/printpage.h"

class QPrinter;

namespace picture {

// Prints `page` into the PDF file `printer` is set to print to (the print
// dialog's print to a file) with our PDF writer rather than the printer's
// PDF engine: a file that renders and reads as the engine's would, for a
// fraction of its time. The file is written as Save As writes one (whole or
// not at all), the dialog's choice of the file counting as the consent to
// replace it. Nothing when the printer prints elsewhere, or with a setting
// or a part of the page the writer does not reproduce: the caller paints on
// the printer then, which says why a file cannot be opened too.
std::optional<PrintOutcome> printToPdfFile(const QPrinter &printer, const PrintedPage &page);

} // namespace picture
