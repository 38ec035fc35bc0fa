// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <memory>
#include <string_view>

#include "canvas/recording.h"
#include "drawing/canvas.h"
#include "fonts/fonts.h"

class QPainter;

namespace canvas {

class GlyphCache;

// What the picture is shown on, as values: by default a 96 dpi screen in
// the toolkit's standard colours, with the window font.
struct Surface {
    QSize size;                // logical pixels to cover at once; none when empty
    double logicalDpiX = 96;
    double logicalDpiY = 96;
    qreal devicePixelRatio = 1;
    QColor foreground = Qt::black;
    QColor background = QColor(0xef, 0xef, 0xef);
    QFont font = fonts::windowFont(); // the canvas prints in it, crisp
};

// The canvas on a persistent QImage at device resolution, for `surface`.
// - The image only grows, so nothing drawn is lost when the window shrinks
//   and grows again.
// - Beside the image it keeps its Recording since the last clear, from which
//   the vector pictures are made.
// - It only paints: storing the picture is the picture library's job.
class ImageCanvas : public drawing::Canvas
{
public:
    explicit ImageCanvas(const Surface &surface = {});
    ~ImageCanvas() override;

    void clear() override;
    void moveTo(double x, double y) override;
    void print(std::string_view text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void circle(double x, double y, double r) override;
    void setFontSize(double points) override;

    // Makes the picture cover `logicalSize` (widget pixels), keeping its content.
    void ensureSize(QSize logicalSize);
    // Draws the part of the picture under `exposed` (widget pixels).
    void paint(QPainter &painter, const QRect &exposed) const;
    // The area changed since the last call, in widget pixels.
    QRect takeDamage();
    // A copy of the picture with `text` printed on it as print() prints, at
    // `points` (the current size when not positive), its top-left corner at
    // (x, y) twips. The canvas stays as it is.
    QImage imageWithText(double x, double y, double points, std::string_view text) const;
    // Twips to the image's device pixels.
    QPointF toDevice(double x, double y) const;

    const QImage &image() const { return m_image; }
    const Recording &recording() const { return m_recording; }
    // The recording with its repeats dropped as it is replayed, the canvas
    // left as it is; valid until the canvas next draws or clears.
    RecordingView withoutRepeats() const { return RecordingView(m_recording); }
    const QFont &font() const { return m_font; }
    QColor foreground() const { return m_foreground; }
    QColor background() const { return m_background; }
    // Device pixels per twip, horizontally and vertically.
    double pixelsPerTwipX() const { return m_pixelsPerTwipX; }
    double pixelsPerTwipY() const { return m_pixelsPerTwipY; }

private:
    void addDamage(const QRect &deviceRect);
    // Prints `text` onto `image` from `glyphs`, or with QPainter where they
    // cannot; returns the device pixels it may have changed.
    QRect printOnto(QImage &image, GlyphCache &glyphs, QPointF topLeft, std::string_view text) const;

    double m_dpiX = 96;
    double m_dpiY = 96;
    qreal m_ratio = 1;
    double m_pixelsPerTwipX = 1;
    double m_pixelsPerTwipY = 1;
    QImage m_image;
    QFont m_font;
    QColor m_foreground;
    QColor m_background;
    QPointF m_position; // twips
    QRect m_damage;     // device pixels
    std::unique_ptr<GlyphCache> m_glyphs; // for m_font, made on first use
    Recording m_recording;
    // Every other chord is walked from its far end, where the one before
    // usually ended: its first pixels are then still in the cache.
    bool m_walkBackwards = false;
};

} // namespace canvas
