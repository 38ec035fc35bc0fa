// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/textadvance.h"

#include <cmath>

namespace picture {

namespace {

// The advance in 64ths, or -1 when it is not a whole number of them.
std::int64_t subpixelsOf(double advance)
{
    const double scaled = advance * kTextSubpixels;
    return scaled == std::floor(scaled) && std::abs(scaled) < 0x1p40 ? std::int64_t(scaled) : -1;
}

} // namespace

TextAdvance::TextAdvance(const QFontMetricsF &metrics)
    : m_metrics(metrics)
{
}

void TextAdvance::learn()
{
    m_learnt = true;
    for (std::size_t k = 0; k < kNumberSlots; ++k) {
        m_advances[k] = subpixelsOf(m_metrics.horizontalAdvance(QString(QLatin1Char(kNumberCharacters[k]))));
        if (m_advances[k] < 0)
            return;
    }
    for (std::size_t a = 0; a < kNumberSlots; ++a) {
        for (std::size_t b = 0; b < kNumberSlots; ++b) {
            const QString pair = QString(QLatin1Char(kNumberCharacters[a])) + QLatin1Char(kNumberCharacters[b]);
            if (subpixelsOf(m_metrics.horizontalAdvance(pair)) != m_advances[a] + m_advances[b])
                return;
        }
    }
    m_summable = true;
}

double TextAdvance::of(const QString &text)
{
    if (!m_learnt)
        learn();
    std::int64_t sum = 0;
    for (const QChar c : text) {
        const int slot = numberSlotOf(c.unicode());
        if (slot < 0 || !m_summable)
            return m_metrics.horizontalAdvance(text);
        sum += m_advances[std::size_t(slot)];
    }
    return double(sum) / kTextSubpixels;
}

} // namespace picture
