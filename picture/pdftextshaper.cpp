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

// The characters of a point number, in the order of their slots.
constexpr std::string_view kCharacters = "0123456789 -";
constexpr int kBlankSlot = 10;
// Text positions are 26.6 fixed point inside the text engine.
constexpr double kSubpixels = 64;

int slotOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == ' ')
        return kBlankSlot;
    if (c == '-')
        return 11;
    return -1;
}

// As the text engine turns a place into 26.6: truncated. False beyond its 32-bit range.
bool toSubpixels(double value, std::int64_t &subpixels)
{
    const double scaled = value * kSubpixels;
    if (!(std::abs(scaled) < 2147483647.0))
        return false;
    subpixels = static_cast<std::int64_t>(scaled);
    return true;
}

std::int64_t subpixelsOf(double value)
{
    return std::llround(value * kSubpixels);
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
    m_font.setPointSizeF(points * m_dotsPerInch / m_device.logicalDpiY());
    m_shaped = false;
}

PdfTextShaper::Digits PdfTextShaper::digitsOf() const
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
    const QList<QGlyphRun> runs = glyphRunsOf(sample, m_font, const_cast<QPdfWriter *>(&m_device));
    Digits digits;
    if (runs.size() != 1)
        return digits;
    const QList<quint32> indexes = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    if (indexes.size() != sample.size() || positions.size() != sample.size())
        return digits;
    const auto at = [&](qsizetype k) { return subpixelsOf(positions[k].x() - positions[0].x()); };
    for (std::size_t k = 0; k < kCharacters.size(); ++k) {
        digits.glyphs[k] = indexes[qsizetype(k)];
        digits.advances[k] = at(qsizetype(k) + 1) - at(qsizetype(k));
    }
    std::int64_t x = 0;
    for (qsizetype k = 0; k < sample.size(); ++k) {
        const auto slot = std::size_t(slotOf(sample[k].toLatin1()));
        if (indexes[k] != digits.glyphs[slot] || positions[k].y() != positions[0].y()
            || (positions[k].x() - positions[0].x()) * kSubpixels != double(x))
            return digits;
        x += digits.advances[slot];
    }
    digits.font = runs.front().rawFont();
    digits.usable = digits.font.isValid();
    return digits;
}

bool PdfTextShaper::sameFace(const QRawFont &font)
{
    if (!font.isValid())
        return false;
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
    if (!toSubpixels(baseline.x(), x) || !toSubpixels(baseline.y(), y))
        return false;
    if (!m_shaped) {
        m_digits = digitsOf();
        m_shaped = true;
        if (m_digits.usable && !sameFace(m_digits.font))
            return false;
    }
    bool number = m_digits.usable;
    for (const char c : utf8)
        number = number && slotOf(c) >= 0;
    return number ? shapeNumber(x, y, utf8, glyphs) : shapeWhole(x, y, utf8, glyphs);
}

bool PdfTextShaper::shapeNumber(std::int64_t x, std::int64_t y, std::string_view text,
                                std::vector<PlacedGlyph> &glyphs)
{
    for (const char c : text) {
        const auto slot = std::size_t(slotOf(c));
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
    if (indexes.size() != text.size() || positions.size() != text.size())
        return false;
    for (qsizetype k = 0; k < indexes.size(); ++k) {
        if (indexes[k] == 0 || positions[k].y() != ascent)
            return false;
        glyphs.push_back({indexes[k], x + subpixelsOf(positions[k].x()), y, text[k] == QLatin1Char(' ')});
    }
    m_pixelSize = runs.front().rawFont().pixelSize();
    return true;
}

} // namespace picture
