// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/numbertextrun.h"

#include <QPaintEngine>
#include <QPainter>

namespace picture {

NumberTextRun::NumberTextRun(QPainter &painter)
    : m_painter(painter)
    , m_onPdf(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
{
}

void NumberTextRun::setFont(const QFont &font)
{
    m_font = font;
    m_shaped = false;
}

bool NumberTextRun::draw(QPointF baseline, std::string_view text)
{
    if (!m_onPdf)
        return false;
    for (const char c : text) {
        if (numberSlotOf(c) < 0)
            return false;
    }
    std::int64_t x = 0, y = 0;
    if (!toTextSubpixels(baseline.x(), x) || !toTextSubpixels(baseline.y(), y))
        return false;
    if (!m_shaped) {
        m_shaping = shapeNumberCharacters(m_font, m_painter.device());
        m_run.setRawFont(m_shaping.font);
        m_shaped = true;
    }
    if (!m_shaping.usable)
        return false;
    if (text.empty())
        return true; // drawText draws nothing either
    m_glyphs.clear();
    m_positions.clear();
    for (const char c : text) {
        const auto slot = std::size_t(numberSlotOf(c));
        m_glyphs.push_back(m_shaping.glyphs[slot]);
        m_positions.push_back(QPointF(double(x) / kTextSubpixels, double(y) / kTextSubpixels));
        x += m_shaping.advances[slot];
    }
    // One run a number: the engine then writes each number's place as
    // drawText did, and pdftoppm, whose reading of a decimal depends on how
    // it is spelled, renders the file exactly as before. One run for all
    // numbers would halve the PDF's text, yet move glyphs rendered there
    // by a quarter pixel's phase.
    m_run.setGlyphIndexes(m_glyphs);
    m_run.setPositions(m_positions);
    m_painter.drawGlyphRun(QPointF(0, 0), m_run);
    return true;
}

} // namespace picture
