// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace drawing {

struct DrawContext;

// Print: the picture with the formula stamped as Save stamps it, on the
// printer the user chooses in the print dialog.
// - Nothing drawn: no dialog, the user is told (kNotPrinted and the reason).
// - A failure is told (kNotPrinted and the reason); Cancel does nothing.
// - The canvas is neither cleared nor drawn again.
void printPicture(const DrawContext &context);

} // namespace drawing
