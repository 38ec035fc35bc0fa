// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/powertable.h"

#include <cassert>
#include <cstddef>
#include <vector>

namespace model {

PowerTable::PowerTable(std::int32_t base, const Modulus &modulus)
    : m_modulus(modulus)
    , m_base(base)
{
    m_low[0] = static_cast<std::uint16_t>(modulus.reduce(1));
    for (std::size_t i = 1; i < m_low.size(); ++i)
        m_low[i] = static_cast<std::uint16_t>(modulus.multiply(m_low[i - 1], base));
    const std::int32_t step = modulus.multiply(m_low.back(), base); // base^256
    m_high[0] = m_low[0];
    for (std::size_t i = 1; i < m_high.size(); ++i)
        m_high[i] = static_cast<std::uint16_t>(modulus.multiply(m_high[i - 1], step));
}

bool PowerTable::holds(std::int32_t base, const Modulus &modulus) const
{
    return m_base == base && m_modulus.value() == modulus.value();
}

std::int32_t PowerTable::power(std::int32_t exponent) const
{
    assert(exponent >= 0 && exponent <= 32767);
    return m_modulus.multiply(m_low[exponent % 256], m_high[exponent / 256]);
}

const PowerTable &powerTableFor(std::int32_t base, const Modulus &modulus)
{
    // Per thread, so that concurrent drawings never share a table. Eight cover
    // the exponentials of any function typed by hand; beyond that, tables are
    // replaced in turn, which costs time, not results.
    constexpr std::size_t kKept = 8;
    thread_local std::vector<PowerTable> tables;
    thread_local std::size_t nextToReplace = 0;
    for (const PowerTable &table : tables) {
        if (table.holds(base, modulus))
            return table;
    }
    if (tables.size() < kKept)
        return tables.emplace_back(base, modulus);
    PowerTable &table = tables[nextToReplace];
    nextToReplace = (nextToReplace + 1) % kKept;
    table = PowerTable(base, modulus);
    return table;
}

} // namespace model
