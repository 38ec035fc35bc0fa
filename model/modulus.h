// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace model {

// Arithmetic on residues modulo a point count. A residue is a value in
// 0..value()-1; every argument called a residue must be one.
class Modulus
{
public:
    // Precondition: 1 <= modulus <= 32767, so that the product of two
    // residues fits in 32 bits.
    explicit Modulus(std::int32_t modulus);

    std::int32_t value() const { return m_modulus; }

    // x mod value() for 0 <= x < 2^31.
    std::int32_t reduce(std::int32_t x) const;

    // The floored residue: in 0..value()-1 for negative x too (-1 gives
    // value()-1).
    std::int32_t residue(__int128 x) const;

    std::int32_t add(std::int32_t x, std::int32_t y) const;
    std::int32_t multiply(std::int32_t x, std::int32_t y) const;

    // base^exponent for a residue base and exponent >= 0; 0^0 is 1.
    std::int32_t power(std::int32_t base, std::int32_t exponent) const;

private:
    std::int32_t m_modulus;
    std::uint64_t m_inverse; // 2^64 / modulus, rounded up
};

} // namespace model
