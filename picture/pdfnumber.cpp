// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pdfnumber.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace picture {

namespace {

constexpr int kSignificantDigits = 9;
constexpr std::int64_t kFractionScale = 1000000000; // 10^kSignificantDigits

// Writes the decimal digits of `value` (> 0) ending just before `end`; returns where they start.
char *digitsBefore(char *end, std::uint64_t value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

} // namespace

void appendPdfReal(std::string &out, double value)
{
    if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<std::uint32_t>::max())) {
        out += "0 ";
        return;
    }
    char text[40];
    char *at = text;
    if (value < 0) {
        *at++ = '-';
        value = -value;
    }
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    auto integer = static_cast<std::uint64_t>(whole);
    auto ninths = static_cast<std::int64_t>(fraction * double(kFractionScale));
    if (ninths == kFractionScale) {
        ++integer;
        ninths = 0;
    }
    // The integer part takes its share of the nine digits; a zero takes none.
    int fractionDigits = kSignificantDigits;
    if (integer == 0) {
        *at++ = '0';
    } else {
        char digits[24];
        char *const end = digits + sizeof digits;
        const char *first = digitsBefore(end, integer);
        for (const char *d = first; d != end; ++d) {
            *at++ = *d;
            if (fractionDigits > 0) {
                --fractionDigits;
                ninths /= 10;
            }
        }
    }
    if (ninths != 0) {
        *at++ = '.';
        // Trailing zeros stay, as the engine writes them.
        char *const end = at + fractionDigits;
        std::uint64_t rest = std::uint64_t(ninths);
        for (char *d = end; d != at;) {
            *--d = char('0' + rest % 10);
            rest /= 10;
        }
        at = end;
    }
    *at++ = ' ';
    out.append(text, std::size_t(at - text));
}

void appendPdfInt(std::string &out, long long value)
{
    char text[24];
    char *const end = text + sizeof text;
    char *first = end;
    *--first = ' ';
    const bool negative = value < 0;
    first = digitsBefore(first, negative ? 0 - std::uint64_t(value) : std::uint64_t(value));
    if (negative)
        *--first = '-';
    out.append(first, std::size_t(end - first));
}

} // namespace picture
