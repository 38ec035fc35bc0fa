// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "model/modulus.h"

namespace model {

// base^e modulo a modulus for every exponent e in 0..32767 by one
// multiplication: base^(e mod 256) times base^(256 * (e / 256)), both read
// from tables filled once.
class PowerTable
{
public:
    // Precondition: `base` is a residue of `modulus`.
    PowerTable(std::int32_t base, const Modulus &modulus);

    bool holds(std::int32_t base, const Modulus &modulus) const;

    // Precondition: 0 <= exponent <= 32767.
    std::int32_t power(std::int32_t exponent) const;

private:
    Modulus m_modulus;
    std::int32_t m_base;
    std::array<std::uint16_t, 256> m_low;
    std::array<std::uint16_t, 128> m_high;
};

// The table for `base` and `modulus`, from the few that each thread keeps.
// The reference stays valid until the thread's next call.
const PowerTable &powerTableFor(std::int32_t base, const Modulus &modulus);

} // namespace model
