// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/modulus.h"

#include <cassert>

namespace model {

Modulus::Modulus(std::int32_t modulus)
    : m_modulus(modulus)
    , m_inverse(~std::uint64_t{0} / static_cast<std::uint32_t>(modulus) + 1)
{
    assert(modulus >= 1 && modulus <= 32767);
}

// By two multiplications instead of a division (Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", exact for every 32-bit x): a
// power of a huge term is a chain of 30 of them, waiting on each other. It
// took BM_DrawHugeTerms/32767 from about 1.65 to 1.3 times BM_Draw/32767/2/0.
std::int32_t Modulus::reduce(std::int32_t x) const
{
    assert(x >= 0);
    const std::uint64_t fraction = m_inverse * static_cast<std::uint32_t>(x);
    return static_cast<std::int32_t>(
        (static_cast<unsigned __int128>(fraction) * static_cast<std::uint32_t>(m_modulus)) >> 64);
}

std::int32_t Modulus::residue(__int128 x) const
{
    // A 128-bit division is a library call several times slower than the
    // 64-bit instruction, and nearly every value fits in 64 bits.
    const auto narrow = static_cast<std::int64_t>(x);
    const auto r = static_cast<std::int32_t>(narrow == x ? narrow % m_modulus : x % m_modulus);
    return r < 0 ? r + m_modulus : r;
}

std::int32_t Modulus::add(std::int32_t x, std::int32_t y) const
{
    return reduce(x + y);
}

std::int32_t Modulus::multiply(std::int32_t x, std::int32_t y) const
{
    return reduce(x * y);
}

// Square and multiply: one step per bit of the exponent.
std::int32_t Modulus::power(std::int32_t base, std::int32_t exponent) const
{
    assert(exponent >= 0);
    std::int32_t result = reduce(1);
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = multiply(result, base);
        base = multiply(base, base);
    }
    return result;
}

} // namespace model
