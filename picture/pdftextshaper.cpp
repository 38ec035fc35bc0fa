// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/pdftextshaper.h"

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <cmath>

namespace picture {

namespace {

// Turns a text into glyph indexes with places in subpixels, for PdfWriter to write out. setPoints
// marks the number table stale; the next shape call rebuilds it, then takes either the table or a
// full text layout. Both ways append to the caller's vector and record the pixel size, and the
// fonts they meet are compared with the first valid one.
std::int64_t subpixelsOf(double value)
{
    return std::llround(value * kTextSubpixels);
}

// The one line `text` makes in `font` on `device`, however long.
QList<QGlyphRun> glyphRunsOf(const QString &text, const QFont &font, QPaintDevice *device, double *ascent = nullptr)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    if (ascent)
        *ascent = line.ascent();
    return layout.glyphRuns();
}

} // namespace

// The buffer is declared before the device, so it exists when the device takes its address and
// outlives it.
PdfTextShaper::PdfTextShaper(const QFont &font, double dotsPerInch, int resolution)
    : m_device(&m_nowhere)
    , m_canvasFont(font)
    , m_dotsPerInch(dotsPerInch)
    , m_font(font)
{
    m_device.setResolution(resolution);
}

void PdfTextShaper::setPoints(double points)
{
    // The same size in pixels as on the canvas, as the painter is given it.
    m_font = m_canvasFont;
    // With 12 points, a canvas of 96 dots per inch and a device of 1200, the font gets 0.96
    // points: 16 pixels on both.
    m_font.setPointSizeF(points * m_dotsPerInch / m_device.logicalDpiY());
    m_shaped = false;
}

bool PdfTextShaper::sameFace(const QRawFont &font)
{
    if (!font.isValid())
        return false;
    // The first valid font becomes the face the others are held to, as the page refers to a single
    // font.
    if (!m_face.isValid()) {
        m_face = font;
        m_faceHead = font.fontTable("head");
        return !m_faceHead.isEmpty();
    }
    // The head table holds the font file's dates and checksum: one file, one face.
    return font.familyName() == m_face.familyName() && font.styleName() == m_face.styleName()
        && font.fontTable("head") == m_faceHead;
}

bool PdfTextShaper::shape(QPointF baseline, std::string_view utf8, std::vector<PlacedGlyph> &glyphs)
{
    glyphs.clear();
    std::int64_t x = 0, y = 0;
    if (!toTextSubpixels(baseline.x(), x) || !toTextSubpixels(baseline.y(), y))
        return false;
    if (!m_shaped) {
        m_digits = shapeNumberCharacters(m_font, &m_device);
        m_shaped = true;
        if (m_digits.usable && !sameFace(m_digits.font))
            return false;
    }
    // One character without a slot sends the whole text to shapeWhole. An empty text stays a
    // number if the table is usable, and yields no glyphs.
    bool number = m_digits.usable;
    for (const char c : utf8)
        number = number && numberSlotOf(c) >= 0;
    return number ? shapeNumber(x, y, utf8, glyphs) : shapeWhole(x, y, utf8, glyphs);
}

bool PdfTextShaper::shapeNumber(std::int64_t x, std::int64_t y, std::string_view text,
                                std::vector<PlacedGlyph> &glyphs)
{
    // Relies on shape having checked each character: a negative slot would become a huge index
    // here. From x = 640 with advances of 500, glyphs land at 640, 1140, 1640.
    for (const char c : text) {
        const auto slot = std::size_t(numberSlotOf(c));
        glyphs.push_back({m_digits.glyphs[slot], x, y, slot == kBlankSlot});
        x += m_digits.advances[slot];
    }
    m_pixelSize = m_digits.font.pixelSize();
    return true;
}

bool PdfTextShaper::shapeWhole(std::int64_t x, std::int64_t y, std::string_view utf8,
                               std::vector<PlacedGlyph> &glyphs)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (text.isEmpty())
        return true; // the painter draws nothing either
    // A control character is laid out otherwise on a line than in a painted text.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    double ascent = 0;
    const QList<QGlyphRun> runs = glyphRunsOf(text, m_font, &m_device, &ascent);
    if (runs.size() != 1 || runs.front().isRightToLeft() || !sameFace(runs.front().rawFont()))
        return false;
    const QList<quint32> indexes = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    // One glyph per UTF-16 unit is needed because text[k] tells below whether glyph k is a blank.
    if (indexes.size() != text.size() || positions.size() != text.size())
        return false;
    for (qsizetype k = 0; k < indexes.size(); ++k) {
        // Index 0 is the font's missing glyph. Places count from the layout's top, so an unshifted
        // glyph lies exactly at the ascent. A refusal here can leave earlier glyphs in the vector.
        if (indexes[k] == 0 || positions[k].y() != ascent)
            return false;
        glyphs.push_back({indexes[k], x + subpixelsOf(positions[k].x()), y, text[k] == QLatin1Char(' ')});
    }
    m_pixelSize = runs.front().rawFont().pixelSize();
    return true;
}

} // namespace picture
