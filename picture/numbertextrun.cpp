// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/numbertextrun.h"

#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <cmath>

namespace picture {

namespace {

// The characters of a point number, in the order of their slots.
constexpr std::string_view kCharacters = "0123456789 -";
// Text positions are 26.6 fixed point inside the text engine.
constexpr double kSubpixels = 64;

int slotOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == ' ')
        return 10;
    if (c == '-')
        return 11;
    return -1;
}

// As the text engine turns a position into 26.6: truncated. False beyond
// its 32-bit range.
bool toSubpixels(double value, std::int64_t &subpixels)
{
    const double scaled = value * kSubpixels;
    if (!(std::abs(scaled) < 2147483647.0))
        return false;
    subpixels = static_cast<std::int64_t>(scaled);
    return true;
}

} // namespace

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

NumberTextRun::Shaping NumberTextRun::shapingOf(const QFont &font) const
{
    // Each character alone, then every ordered pair of them: shaped
    // together they must land where their advances alone put them.
    QString sample = QString::fromLatin1(kCharacters.data(), qsizetype(kCharacters.size()));
    for (const char first : kCharacters) {
        for (const char second : kCharacters) {
            sample += QLatin1Char(first);
            sample += QLatin1Char(second);
        }
    }
    QTextLayout layout(sample, font, m_painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(sample.size()));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    Shaping shaping;
    if (runs.size() != 1)
        return shaping;
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    if (glyphs.size() != sample.size() || positions.size() != sample.size())
        return shaping;
    const auto subpixelsAt = [&](qsizetype k) {
        return std::llround((positions[k].x() - positions[0].x()) * kSubpixels);
    };
    for (std::size_t k = 0; k < kCharacters.size(); ++k) {
        shaping.glyphs[k] = glyphs[qsizetype(k)];
        shaping.advances[k] = subpixelsAt(qsizetype(k) + 1) - subpixelsAt(qsizetype(k));
    }
    std::int64_t x = 0;
    for (qsizetype k = 0; k < sample.size(); ++k) {
        const int slot = slotOf(sample[k].toLatin1());
        if (glyphs[k] != shaping.glyphs[std::size_t(slot)] || positions[k].y() != positions[0].y()
            || (positions[k].x() - positions[0].x()) * kSubpixels != double(x))
            return shaping;
        x += shaping.advances[std::size_t(slot)];
    }
    shaping.font = runs.front().rawFont();
    shaping.usable = shaping.font.isValid();
    return shaping;
}

bool NumberTextRun::draw(QPointF baseline, std::string_view text)
{
    if (!m_onPdf)
        return false;
    for (const char c : text) {
        if (slotOf(c) < 0)
            return false;
    }
    std::int64_t x = 0, y = 0;
    if (!toSubpixels(baseline.x(), x) || !toSubpixels(baseline.y(), y))
        return false;
    if (!m_shaped) {
        m_shaping = shapingOf(m_font);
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
        const auto slot = std::size_t(slotOf(c));
        m_glyphs.push_back(m_shaping.glyphs[slot]);
        m_positions.push_back(QPointF(double(x) / kSubpixels, double(y) / kSubpixels));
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
