// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "support/chordgeometry.h"

namespace support {

// What counts as ink in a picture.
class Ink
{
public:
    // Darker than mid-grey: drawn ink, smoothed or not.
    static Ink dark() { return Ink(Kind::Dark, 0); }
    // Near black in every channel: ink on a screenshot.
    static Ink nearBlack() { return Ink(Kind::NearBlack, 0); }
    // Exactly `colour`: the canvas's own pixels.
    static Ink exactly(QColor colour) { return Ink(Kind::Exactly, colour.rgb()); }

    bool operator()(QRgb pixel) const;

private:
    enum class Kind { Dark, NearBlack, Exactly };
    Ink(Kind kind, QRgb colour) : m_kind(kind), m_colour(colour) {}

    Kind m_kind;
    QRgb m_colour;
};

// Ink pixels in `area` (the part inside the image).
int inkIn(const QImage &image, const QRect &area, const Ink &ink);
// Ink within one pixel of `p`.
bool inkNear(const QImage &image, QPoint p, const Ink &ink);
// The image as one bit a pixel: ink or not.
QImage inkMask(const QImage &image, const Ink &ink);
// The share of `a`'s ink pixels, outside `outside`, with ink of `b` within
// one pixel; 1 when `a` has none.
double coveredShare(const QImage &a, const QImage &b, const Ink &ink, const QRect &outside = {});

// The smallest rectangle holding every ink pixel; empty when there is none.
QRect inkBounds(const QImage &image, const Ink &ink);
// The most common length, in pixels, of the horizontal runs of ink in
// `area`: the width of the strokes there, for strokes closer to upright
// than to level (a level stroke gives long runs, a slanted one a little
// longer ones). 0 when there is no ink.
int commonRunLength(const QImage &image, const QRect &area, const Ink &ink);

// The smallest rectangle holding every pixel in which `after` differs from
// `before` (images of one size); empty when none does.
QRect changedArea(const QImage &before, const QImage &after);

// Whether the chord from point i to point j of `geometry` is inked along its
// length in `image`, a picture of the window's client area at 96 dpi:
// sampled at more than three places inside the image, clear of both ends.
bool chordInked(const QImage &image, const ChordGeometry &geometry, int i, int j, const Ink &ink);

} // namespace support
