// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/textgrowth.h"

#include <algorithm>

#include "fonts/utf8.h"
#include "picture/vectorpicture.h"

namespace picture {

// Enlarges small texts about their centres; setFontSize() must precede baseline(), which uses its
// growth and metrics.
TextGrowth::TextGrowth(const VectorPicture &picture, double smallestText)
    : m_picture(picture)
    , m_smallestText(smallestText)
{
}

double TextGrowth::setFontSize(double points)
{
    const double pixels = points * m_picture.dotsPerInch / kPointsPerInch;
    // A least size of 12 makes 9 pixels grow by 4/3; 0 gives 1, so nothing shrinks.
    m_growth = std::max(1.0, m_smallestText / pixels);
    if (m_growth > 1) {
        QFont font = m_picture.font;
        font.setPointSizeF(points);
        m_canvas.emplace(font, m_picture.metrics);
    }
    return points * m_growth;
}

QPointF TextGrowth::baseline(QPointF baseline, std::string_view utf8)
{
    if (m_growth <= 1)
        return baseline;
    const QSizeF half(m_canvas->of(fonts::fromUtf8(utf8)) / 2, m_canvas->metrics().height() / 2);
    const double ascent = m_canvas->metrics().ascent();
    // The top lies one ascent above the baseline, the centre half a height below the top.
    const QPointF centre = baseline + QPointF(half.width(), half.height() - ascent);
    return centre - m_growth * QPointF(half.width(), half.height() - ascent);
}

} // namespace picture
