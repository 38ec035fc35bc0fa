// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/diagramregion.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "fonts/utf8.h"
#include "picture/vectorpicture.h"

namespace picture {

namespace {

// A few per cent of the diagram's size, and never less than a few pixels, so
// the outermost numbers do not touch the edge.
constexpr double kMarginShare = 0.03;
constexpr double kMinimumMargin = 4;

// The union of the ink of what the canvas drew, in canvas pixels.
class InkBounds
{
public:
    explicit InkBounds(const VectorPicture &picture)
        : m_picture(picture)
    {
    }

    void line(const QLineF &line)
    {
        // The aliased pen covers each end's pixel, right of and below it.
        add(QRectF(QPointF(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                   QPointF(std::max(line.x1(), line.x2()) + 1, std::max(line.y1(), line.y2()) + 1)));
    }

    void circle(QPointF centre, double rx, double ry)
    {
        add(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx + 1, 2 * ry + 1));
    }

    void text(const canvas::Recording::Text &text)
    {
        if (text.points != m_points) {
            m_points = text.points;
            m_metrics.emplace(canvasMetrics(m_picture, text.points));
            m_glyphs.clear();
        }
        // Glyph by glyph from a small table: a point number's blanks hold no
        // ink, and shaping each of thousands of numbers would cost more
        // than drawing them.
        double x = text.topLeft.x();
        const double baseline = text.topLeft.y() + m_metrics->ascent();
        for (const char32_t c : fonts::fromUtf8(text.text).toUcs4()) {
            const Glyph &glyph = glyphOf(c);
            if (!glyph.ink.isEmpty())
                add(glyph.ink.translated(x, baseline));
            x += glyph.advance;
        }
    }

    QRectF bounds() const { return m_bounds; }

private:
    struct Glyph {
        QRectF ink; // from the pen position on the baseline
        double advance = 0;
    };

    const Glyph &glyphOf(char32_t c)
    {
        auto found = m_glyphs.find(c);
        if (found == m_glyphs.end()) {
            const QString character = QString::fromUcs4(&c, 1);
            found = m_glyphs.insert(
                c, {m_metrics->tightBoundingRect(character), m_metrics->horizontalAdvance(character)});
        }
        return *found;
    }

    void add(const QRectF &ink) { m_bounds = m_bounds.isNull() ? ink : m_bounds.united(ink); }

    const VectorPicture &m_picture;
    QRectF m_bounds;
    double m_points = -1;
    std::optional<QFontMetricsF> m_metrics;
    QHash<char32_t, Glyph> m_glyphs;
};

} // namespace

QRectF diagramRegion(const VectorPicture &picture)
{
    InkBounds ink(picture);
    picture.commands.replay(ink);
    const QRectF bounds = ink.bounds();
    if (bounds.isNull())
        return QRectF(picture.origin, QSizeF(picture.size));
    const double margin =
        std::max(kMinimumMargin, std::round(kMarginShare * std::max(bounds.width(), bounds.height())));
    // Outward to whole pixels first, so each side gets the same margin.
    const QRectF whole(QPointF(std::floor(bounds.left()), std::floor(bounds.top())),
                       QPointF(std::ceil(bounds.right()), std::ceil(bounds.bottom())));
    return whole.adjusted(-margin, -margin, margin, margin);
}

VectorPicture cutTo(const VectorPicture &picture, const QRectF &region)
{
    VectorPicture cut = picture;
    cut.stamp.topLeft = picture.stamp.topLeft - picture.origin + region.topLeft();
    cut.origin = region.topLeft();
    cut.size = region.size().toSize();
    return cut;
}

} // namespace picture
