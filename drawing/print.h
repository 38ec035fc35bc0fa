// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace drawing {

struct DrawContext;

// The name of a print job and of a print to a file: the name Save As
// proposes without its suffix, e.g. "y=2x, 200".
std::string printJobName(std::string_view formula, std::string_view pointCountText);

// Print: the diagram with the formula stamped above it, on the printer the
// user chooses in the print dialog.
// - Nothing drawn: no dialog, the user is told (kNotPrinted and the reason).
// - A failure is told (kNotPrinted and the reason); Cancel does nothing.
// - The canvas is neither cleared nor drawn again.
void printPicture(const DrawContext &context);

// Print preview: the page Print would print, in the toolkit's preview, from
// which the user may print; as Print for nothing drawn and failures. Closing
// the preview does nothing.
void previewPrint(const DrawContext &context);

} // namespace drawing
