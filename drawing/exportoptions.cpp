// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/exportoptions.h"

#include <string>

#include "model/numbertext.h"

namespace drawing {

// Reads a typed width by folding it to half-width characters first, so the trimming and the digit
// test deal with ASCII alone.
ExportWidth readExportWidth(std::string_view text)
{
    const std::string halfWidth = model::toHalfWidth(text);
    const std::size_t first = halfWidth.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {0, ExportWidth::Problem::NotANumber};
    const std::size_t last = halfWidth.find_last_not_of(" \t");
    long long width = 0;
    // Keeps checking characters after the width has passed the limit, so "99999x" is NotANumber,
    // not TooLarge.
    for (std::size_t k = first; k <= last; ++k) {
        const char c = halfWidth[k];
        if (c < '0' || c > '9')
            return {0, ExportWidth::Problem::NotANumber};
        // Past the largest, more digits change nothing but would overflow.
        if (width <= kMaxExportSide)
            width = width * 10 + (c - '0');
    }
    if (width == 0)
        return {0, ExportWidth::Problem::TooSmall};
    // The capped loop leaves at most 16384 * 10 + 9 = 163849 here, so the cast below cannot
    // overflow.
    if (width > kMaxExportSide)
        return {0, ExportWidth::Problem::TooLarge};
    return {static_cast<int>(width), ExportWidth::Problem::None};
}

} // namespace drawing
