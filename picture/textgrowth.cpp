// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/textgrowth.h"

#include <algorithm>

#include "fonts/utf8.h"
#include "picture/vectorpicture.h"

namespace picture {

TextGrowth::TextGrowth(const VectorPicture &picture, double smallestText)
    : m_picture(picture)
    , m_smallestText(smallestText)
{
}

double TextGrowth::setFontSize(double points)
{
    const double pixels = points * m_picture.dotsPerInch / kPointsPerInch;
    m_growth = std::max(1.0, m_smallestText / pixels);
    if (m_growth > 1) {
        m_canvasMetrics.emplace(canvasMetrics(m_picture, points));
        m_canvasAdvance.emplace(*m_canvasMetrics);
    }
    return points * m_growth;
}

QPointF TextGrowth::baseline(QPointF baseline, std::string_view utf8)
{
    if (m_growth <= 1)
        return baseline;
    const QSizeF half(m_canvasAdvance->of(fonts::fromUtf8(utf8)) / 2, m_canvasMetrics->height() / 2);
    const double ascent = m_canvasMetrics->ascent();
    const QPointF centre = baseline + QPointF(half.width(), half.height() - ascent);
    return centre - m_growth * QPointF(half.width(), half.height() - ascent);
}

} // namespace picture
