// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/svgnumber.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace picture {

namespace {

constexpr int kDigits = 6;
constexpr std::array<double, 10> kPowersOfTen = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9}; // all exact

// magnitude * 10^power as an unrounded pair: high + low is the exact product.
struct Product {
    double high, low;
};

Product scaled(double magnitude, int power)
{
    const double high = magnitude * kPowersOfTen[std::size_t(power)];
    return {high, std::fma(magnitude, kPowersOfTen[std::size_t(power)], -high)};
}

bool atLeast(const Product &p, double bound)
{
    return p.high > bound || (p.high == bound && p.low >= 0);
}

} // namespace

void appendSvgNumber(QByteArray &out, double value)
{
    // Qt writes what %g would spell with an exponent, and -0, itself.
    const double magnitude = std::abs(value);
    if (!(magnitude >= 1e-4 && magnitude < 999999.5)) {
        out += value == 0 && !std::signbit(value) ? QByteArray("0") : QByteArray::number(value, 'g', kDigits);
        return;
    }
    // The first significant digit's place: 10^exponent <= magnitude < 10^(exponent + 1).
    int exponent = std::clamp(int(std::floor(std::log10(magnitude))), -4, 5);
    Product p = scaled(magnitude, kDigits - 1 - exponent);
    if (!atLeast(p, 1e5) && exponent > -4)
        p = scaled(magnitude, kDigits - 1 - --exponent);
    else if (atLeast(p, 1e6) && exponent < 5)
        p = scaled(magnitude, kDigits - 1 - ++exponent);
    // Six digits, rounded as Qt rounds: to nearest, a tie away from zero.
    // The comparison is exact, where adding the low part would round.
    auto digits = static_cast<std::int64_t>(p.high);
    if ((p.high - double(digits)) - 0.5 >= -p.low)
        ++digits;
    if (digits == 1000000) {
        digits = 100000;
        ++exponent;
    }
    char text[16];
    char *end = text;
    if (value < 0)
        *end++ = '-';
    char mantissa[kDigits];
    for (int k = kDigits - 1; k >= 0; --k, digits /= 10)
        mantissa[k] = char('0' + digits % 10);
    int last = kDigits - 1; // the last digit that is not a trailing zero of a fraction
    while (last > exponent && mantissa[last] == '0')
        --last;
    if (exponent < 0) {
        *end++ = '0';
        *end++ = '.';
        for (int k = -1; k > exponent; --k)
            *end++ = '0';
        for (int k = 0; k <= last; ++k)
            *end++ = mantissa[k];
    } else {
        for (int k = 0; k <= last; ++k) {
            *end++ = mantissa[k];
            if (k == exponent && k < last)
                *end++ = '.';
        }
    }
    out.append(text, end - text);
}

} // namespace picture
