// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/textadvance.h"

#include <cstdint>

namespace picture {

// Adds up whole-number advances of single characters, shaped once at the first call of of(), and
// divides only the sum.
TextAdvance::TextAdvance(const QFont &font, const QPaintDevice *device)
    : m_font(font)
    , m_device(device)
    , m_metrics(font, device)
{
}

double TextAdvance::of(const QString &text)
{
    if (!m_shaped) {
        m_shaping = shapeNumberCharacters(m_font, m_device);
        m_shaped = true;
    }
    std::int64_t sum = 0;
    for (const QChar c : text) {
        const int slot = numberSlotOf(c.unicode());
        // One character without a slot sends the whole text to the metrics; the partial sum is
        // dropped.
        if (slot < 0 || !m_shaping.usable)
            return m_metrics.horizontalAdvance(text);
        sum += m_shaping.advances[std::size_t(slot)];
    }
    return double(sum) / kTextSubpixels;
}

} // namespace picture
