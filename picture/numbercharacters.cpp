// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/numbercharacters.h"

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <cmath>

namespace picture {

bool toTextSubpixels(double value, std::int64_t &subpixels)
{
    const double scaled = value * kTextSubpixels;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(std::abs(scaled) < 2147483647.0))
        return false;
    // The cast cuts towards zero: 1.99 gives 127.36 and so 127, -0.51 gives -32.64 and so -32.
    subpixels = static_cast<std::int64_t>(scaled);
    return true;
}

NumberShaping shapeNumberCharacters(const QFont &font, const QPaintDevice *device)
{
    // Each character alone, then every ordered pair of them.
    QString sample = QString::fromLatin1(kNumberCharacters.data(), qsizetype(kNumberSlots));
    for (const char first : kNumberCharacters) {
        for (const char second : kNumberCharacters) {
            sample += QLatin1Char(first);
            sample += QLatin1Char(second);
        }
    }
    // The layout only measures with the device.
    QTextLayout layout(sample, font, const_cast<QPaintDevice *>(device));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Room for the whole sample, 12 single characters and 144 pairs, 300 in all, so that none is
    // left out of the one line measured.
    line.setNumColumns(int(sample.size()));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    NumberShaping shaping;
    // Several runs mean that one font did not supply all the characters. This and the later early
    // returns leave `usable` false.
    if (runs.size() != 1)
        return shaping;
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    // A ligature would leave fewer glyphs than characters, and the index k would no longer match
    // both.
    if (glyphs.size() != sample.size() || positions.size() != sample.size())
        return shaping;
    const auto subpixelsAt = [&](qsizetype k) {
        return std::llround((positions[k].x() - positions[0].x()) * kTextSubpixels);
    };
    for (std::size_t k = 0; k < kNumberSlots; ++k) {
        shaping.glyphs[k] = glyphs[qsizetype(k)];
        // The last slot has a next position too, because the pairs follow the single characters.
        shaping.advances[k] = subpixelsAt(qsizetype(k) + 1) - subpixelsAt(qsizetype(k));
    }
    std::int64_t x = 0;
    for (qsizetype k = 0; k < sample.size(); ++k) {
        const auto slot = std::size_t(numberSlotOf(sample[k].unicode()));
        // Replays the sample with the single characters' advances. A pair that is kerned,
        // substituted or shifted off the baseline misses the expected glyph or place; the
        // comparison is exact, so even a fraction of a 64th counts.
        if (glyphs[k] != shaping.glyphs[slot] || positions[k].y() != positions[0].y()
            || (positions[k].x() - positions[0].x()) * kTextSubpixels != double(x))
            return shaping;
        x += shaping.advances[slot];
    }
    shaping.font = runs.front().rawFont();
    shaping.usable = shaping.font.isValid();
    return shaping;
}

} // namespace picture
