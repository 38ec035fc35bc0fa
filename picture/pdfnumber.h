// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace picture {

// Appends `value` and a blank as Qt's PDF engine spells a real number: nine
// significant digits at most, truncated, not rounded ("5.39062500",
// "140.125000", "0.750000000"), no point for a whole number, "0" for a value
// beyond 32 bits or not finite. A reader parses a decimal inexactly, so a
// value spelled otherwise may land a glyph or a line elsewhere by a hair.
void appendPdfReal(std::string &out, double value);

// Appends `value` and a blank.
void appendPdfInt(std::string &out, long long value);

} // namespace picture
