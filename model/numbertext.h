// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How numbers typed by the user become values, and how values become text.
namespace model {

// `text` (UTF-8) with the full-width forms of the printable ASCII characters
// (U+FF01..U+FF5E) and the ideographic space (U+3000) replaced by their ASCII
// counterparts, as Chinese input methods type them; every other byte, valid
// UTF-8 or not, is kept as it is.
std::string toHalfWidth(std::string_view text);

// The numeric prefix of `text` as a real number, read after toHalfWidth (so
// "２００" is 200 and a full-width comma stops a number as ',' does). Blanks, tabs and line feeds
// are skipped wherever they stand ("1 2" is 12); a carriage return is not
// skipped and ends the number ("1\r2" is 1). Accepts an optional
// sign, decimal digits with at most one '.', and an exponent introduced by
// E, e, D or d; or "&H"/"&O" (any case) followed by hexadecimal/octal digits.
// Reading stops at the first character that cannot continue the number; no
// numeric prefix at all gives 0. Hexadecimal and octal values up to 0xFFFF are
// read as 16-bit two's complement (&HFFFF is -1); larger ones keep their value.
// The result may be infinite for absurdly long exponents.
double numericPrefix(std::string_view text);

// The nearest integer, ties to even; nullopt when that lies outside
// -32768..32767 or `value` is not finite.
std::optional<std::int16_t> roundTo16(double value);

// Nearest integer, ties to even, for point coordinates, held to the 32-bit
// signed range: beyond it (infinities too) the nearer end, for NaN the upper
// one. A plain int comes back in a register; an optional came back through
// memory, a stall on each of Draw's two roundings a point.
std::int32_t roundClampedTo32(double value);

// roundTo16(numericPrefix(text)): nullopt means "out of range".
std::optional<std::int16_t> numberFromText(std::string_view text);

// Digits with '-' before a negative value and one blank otherwise: " 5", "-5".
std::string signedNumberText(std::int64_t value);

// Digits with '-' before a negative value and nothing otherwise: "180".
std::string plainNumberText(std::int64_t value);

// The largest integer not greater than `value`, while it lies in the 32-bit
// signed range; nullopt beyond that range and when `value` is not finite.
// Inline: the image index floors every point's sum with it.
inline std::optional<std::int32_t> floorIn32BitRange(double value)
{
    // The floor lies in the range exactly when the value lies in
    // [-2^31, 2^31); NaN fails both comparisons.
    if (!(value >= -0x1p31 && value < 0x1p31))
        return std::nullopt;
    return static_cast<std::int32_t>(std::floor(value));
}

} // namespace model
