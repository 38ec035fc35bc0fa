// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFontMetricsF>
#include <QString>
#include <array>
#include <cstdint>

#include "picture/numbercharacters.h"

namespace picture {

// QFontMetricsF::horizontalAdvance of texts in one font, exactly, without
// shaping each point number: a number's advance is the sum of its
// characters' where the font sets them side by side without kerning or
// ligatures, which is checked once on every pair. Printing grows thousands
// of numbers about their centres, and shaping each cost a sixth of the page.
class TextAdvance
{
public:
    explicit TextAdvance(const QFontMetricsF &metrics);

    double of(const QString &text);

private:
    void learn();

    QFontMetricsF m_metrics;
    bool m_learnt = false;
    bool m_summable = false;
    std::array<std::int64_t, kNumberSlots> m_advances{}; // by character, in 64ths of a pixel
};

} // namespace picture
