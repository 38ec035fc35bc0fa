// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace canvas {

// Printable ASCII in one aliased monospaced font, each character rendered
// once by QPainter and then copied pixel by pixel, placed exactly where
// QPainter::drawText would put it. Numbering thousands of points is then
// as cheap as the chords.
class GlyphCache
{
public:
    // `device` gives the resolution the glyphs are rendered at.
    GlyphCache(const QFont &font, const QImage &device);

    const QFont &font() const { return m_font; }

    // Draws UTF-8 `text` with the top-left of its line box at `topLeft`
    // (device pixels) in `colour`, and adds the pixels written to `written`.
    // False, drawing nothing, when the cache cannot draw this text exactly
    // as QPainter does (another character, or a proportional font).
    bool draw(QImage &image, double left, double top, std::string_view text, QRgb colour, QRect &written);

private:
    struct Run {
        int dx, dy, length; // from the pen position on the baseline
    };
    struct Glyph {
        bool rendered = false;
        int advance = 0; // 1/64 pixel
        QRect box;       // ink, relative to the pen position
        std::vector<Run> runs;
        std::vector<QPoint> pixels; // the same ink pixel by pixel
    };

    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';

    const Glyph &glyph(char c)
    {
        const Glyph &g = m_glyphs[c - kFirst];
        return g.rendered ? g : rendered(c);
    }
    // Renders `c` on its first use.
    Glyph &rendered(char c);

    QFont m_font;
    std::optional<QFontMetricsF> m_metrics; // at the device's resolution
    int m_dotsPerMeterX;
    int m_dotsPerMeterY;
    bool m_usable;
    double m_ascent;
    int m_probeSize;
    std::array<Glyph, kLast - kFirst + 1> m_glyphs;
};

} // namespace canvas
