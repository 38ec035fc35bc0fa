// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/glyphcache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace canvas {

namespace {

constexpr int kSubpixel = 64; // QPainter places glyphs in 26.6 fixed point

QImage blankImage(QSize size, int dotsPerMeterX, int dotsPerMeterY)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);
    return image;
}

} // namespace

GlyphCache::GlyphCache(const QFont &font, const QImage &device)
    : m_font(font)
    , m_dotsPerMeterX(device.dotsPerMeterX())
    , m_dotsPerMeterY(device.dotsPerMeterY())
{
    const QImage probe = blankImage(QSize(1, 1), m_dotsPerMeterX, m_dotsPerMeterY);
    m_metrics = QFontMetricsF(m_font, &probe);
    const QFontMetricsF &metrics = *m_metrics;
    m_ascent = metrics.ascent();
    // Glyphs of a monospaced font neither kern nor join, so a string is its
    // characters side by side; anything else is left to QPainter.
    m_usable = QFontInfo(m_font).fixedPitch() && (m_font.styleStrategy() & QFont::NoAntialias);
    m_probeSize = 4 * int(std::ceil(std::max(metrics.height(), metrics.maxWidth()))) + 8;
}

GlyphCache::Glyph &GlyphCache::rendered(char c)
{
    Glyph &glyph = m_glyphs[c - kFirst];
    glyph.rendered = true;

    glyph.advance = qRound(m_metrics->horizontalAdvance(QLatin1Char(c)) * kSubpixel);

    // Rendered with the pen on a pixel corner, so that placing it later is
    // a whole-pixel shift.
    QImage probe = blankImage(QSize(m_probeSize, m_probeSize), m_dotsPerMeterX, m_dotsPerMeterY);
    const int origin = m_probeSize / 2;
    {
        QPainter painter(&probe);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(origin, origin), QString(QLatin1Char(c)));
    }
    for (int y = 0; y < probe.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(probe.constScanLine(y));
        for (int x = 0; x < probe.width();) {
            if (row[x] == 0xffffffff) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < probe.width() && row[x] != 0xffffffff)
                ++x;
            glyph.runs.push_back({start - origin, y - origin, x - start});
            for (int inked = start; inked < x; ++inked)
                glyph.pixels.emplace_back(inked - origin, y - origin);
            glyph.box |= QRect(start - origin, y - origin, x - start, 1);
        }
    }
    return glyph;
}

bool GlyphCache::draw(QImage &image, double left, double top, std::string_view text, QRgb colour, QRect &written)
{
    if (!m_usable || image.depth() != 32)
        return false;
    for (const char c : text)
        if (c < kFirst || c > kLast)
            return false;
    if (!std::isfinite(left) || !std::isfinite(top) || std::abs(left) > 1e7 || std::abs(top) > 1e7)
        return false;

    // As QPainter: positions truncated to 26.6, the pen's pixel column
    // floored, the baseline rounded.
    auto pen = static_cast<std::int64_t>(left * kSubpixel);
    const auto baseline64 = static_cast<std::int64_t>((top + m_ascent) * kSubpixel);
    const int baseline = static_cast<int>((baseline64 + kSubpixel / 2) >> 6);
    const int width = image.width();
    const int height = image.height();
    uchar *bits = nullptr;
    const qsizetype stride = image.bytesPerLine();
    // The text's ink box, united with `written` once at the end: QRect's
    // operators are calls, and this runs for every point number.
    int inkLeft = width, inkTop = height, inkRight = -1, inkBottom = -1;
    for (const char c : text) {
        const Glyph &g = glyph(c);
        const int penX = static_cast<int>(pen >> 6);
        pen += g.advance;
        if (g.box.isEmpty())
            continue; // a blank
        const int boxLeft = std::max(g.box.left() + penX, 0);
        const int boxTop = std::max(g.box.top() + baseline, 0);
        const int boxRight = std::min(g.box.right() + penX, width - 1);
        const int boxBottom = std::min(g.box.bottom() + baseline, height - 1);
        if (boxLeft > boxRight || boxTop > boxBottom)
            continue;
        if (!bits)
            bits = image.bits(); // detaches a shared image before writing
        inkLeft = std::min(inkLeft, boxLeft);
        inkTop = std::min(inkTop, boxTop);
        inkRight = std::max(inkRight, boxRight);
        inkBottom = std::max(inkBottom, boxBottom);
        if (boxLeft == g.box.left() + penX && boxTop == g.box.top() + baseline
            && boxRight == g.box.right() + penX && boxBottom == g.box.bottom() + baseline) {
            // Whole inside, the usual case: pixel by pixel, one loop a glyph
            // rather than a short loop of unforeseeable length for each run.
            for (const QPoint &pixel : g.pixels)
                reinterpret_cast<QRgb *>(bits + stride * (baseline + pixel.y()))[penX + pixel.x()] = colour;
            continue;
        }
        for (const Run &run : g.runs) {
            const int y = baseline + run.dy;
            if (y < boxTop || y > boxBottom)
                continue;
            const int from = std::max(penX + run.dx, boxLeft);
            const int to = std::min(penX + run.dx + run.length - 1, boxRight);
            auto *row = reinterpret_cast<QRgb *>(bits + stride * y);
            for (int x = from; x <= to; ++x)
                row[x] = colour;
        }
    }
    if (inkLeft > inkRight)
        return true;
    if (!written.isNull()) {
        inkLeft = std::min(inkLeft, written.left());
        inkTop = std::min(inkTop, written.top());
        inkRight = std::max(inkRight, written.right());
        inkBottom = std::max(inkBottom, written.bottom());
    }
    written.setCoords(inkLeft, inkTop, inkRight, inkBottom);
    return true;
}

} // namespace canvas
