// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/rasterline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace canvas {

namespace {

// QPainter's aliased stroker works in 26.6 fixed point for the ends and
// 16.16 for the position across the line; doing the same arithmetic picks
// the same pixel wherever the line passes close to a pixel edge.
constexpr int kSubpixelBits = 6;
constexpr std::int64_t kHalfPixel = 32; // in 26.6
constexpr int kFractionBits = 16;
// Multiplied rather than shifted: the values may be negative.
constexpr std::int64_t kPixel = std::int64_t{1} << kSubpixelBits;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;

std::int64_t floorDiv(std::int64_t n, std::int64_t d) // d > 0
{
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t n, std::int64_t d) // d > 0
{
    return -floorDiv(-n, d);
}

// Cuts the line to [lo, hi] on both axes in double, so any end works, with
// the same operations in the same order as QPainter (its pixels past a cut
// depend on where exactly the cut falls). False when nothing is left.
bool clipRoughly(double &x1, double &y1, double &x2, double &y2, double xLo, double xHi, double yLo, double yHi)
{
    const auto cutStart = [](double &a1, double &b1, double a2, double b2, double lo, double hi) {
        if (a1 < lo) {
            if (a2 <= lo)
                return false;
            b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
            a1 = lo;
        } else if (a1 > hi) {
            if (a2 >= hi)
                return false;
            b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
            a1 = hi;
        }
        return true;
    };
    const auto cutEnd = [](double a1, double b1, double &a2, double &b2, double lo, double hi) {
        if (a2 < lo) {
            b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
            a2 = lo;
        } else if (a2 > hi) {
            b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
            a2 = hi;
        }
    };
    if (!cutStart(x1, y1, x2, y2, xLo, xHi))
        return false;
    cutEnd(x1, y1, x2, y2, xLo, xHi);
    if (!cutStart(y1, x1, y2, x2, yLo, yHi))
        return false;
    cutEnd(y1, x1, y2, x2, yLo, yHi);
    return true;
}

std::int64_t toSubpixels(double value)
{
    return static_cast<std::int64_t>(value * kPixel); // truncates, as QPainter does
}

// A line walked one pixel per step along its major axis, ends in 26.6 with
// major1 <= major2.
struct Walk {
    std::int64_t major1, minor1, major2, minor2;
};

// Pixels k = first..last along the major axis from `origin`, minor pixel
// (start + k * increment) >> 16.
struct Span {
    std::int64_t origin = 0;
    std::int64_t first = 0, last = -1;
    std::int64_t start = 0, increment = 0;
};

Span spanOf(const Walk &walk, std::int64_t majorSize, std::int64_t minorSize)
{
    Span span;
    span.increment = (walk.minor2 - walk.minor1) * kOne / (walk.major2 - walk.major1);
    // Square caps: half a pixel more at both ends.
    const std::int64_t begin = walk.major1 - kHalfPixel;
    const std::int64_t end = walk.major2 + kHalfPixel;
    span.origin = (begin + kHalfPixel) >> kSubpixelBits;
    const std::int64_t stop = (end + kHalfPixel) >> kSubpixelBits; // one past the last pixel
    // Rising lines are sampled half a pixel further on than falling ones.
    const std::int64_t sample = span.origin * kPixel + (span.increment > 0 ? kHalfPixel : 0) - begin;
    span.start = walk.minor1 * (kOne / kPixel) - (span.increment >> 1) +
                 ((sample * span.increment) >> kSubpixelBits);

    span.first = std::max<std::int64_t>(0, -span.origin);
    span.last = std::min(stop - 1, majorSize - 1) - span.origin;
    const std::int64_t top = minorSize * kOne - 1; // the last position inside
    // The minor position moves monotonically, so when both ends of the span
    // are inside, every pixel is: no division needed (the usual chord).
    const std::int64_t firstMinor = span.start + span.first * span.increment;
    const std::int64_t lastMinor = span.start + span.last * span.increment;
    if (firstMinor >= 0 && firstMinor <= top && lastMinor >= 0 && lastMinor <= top)
        return span;
    if (span.increment > 0) {
        span.first = std::max(span.first, ceilDiv(-span.start, span.increment));
        span.last = std::min(span.last, floorDiv(top - span.start, span.increment));
    } else if (span.increment < 0) {
        span.first = std::max(span.first, ceilDiv(span.start - top, -span.increment));
        span.last = std::min(span.last, floorDiv(span.start, -span.increment));
    } else if (span.start < 0 || span.start > top) {
        span.last = span.first - 1;
    }
    return span;
}

// An x-major line: the row from the position at every pixel; a
// multiplication costs less than the mispredicted branch of stepping to the
// next row.
void walkRows(uchar *bits, qsizetype stride, std::int64_t x, std::int64_t step, std::int64_t count,
              std::int64_t position, std::int64_t increment, QRgb colour)
{
    for (std::int64_t i = 0; i < count; ++i, x += step) {
        reinterpret_cast<QRgb *>(bits + stride * (position >> kFractionBits))[x] = colour;
        position += increment;
    }
}

// A y-major line, one row per pixel from `line` on.
void walkColumns(uchar *line, qsizetype stride, std::int64_t count, std::int64_t position, std::int64_t increment,
                 QRgb colour)
{
    for (std::int64_t i = 0; i < count; ++i) {
        reinterpret_cast<QRgb *>(line)[position >> kFractionBits] = colour;
        position += increment;
        line += stride;
    }
}

QRect boundingBox(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

QRect drawSolidLine(QImage &image, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, QRgb colour,
                    WalkOrder order)
{
    if (image.isNull() || image.depth() != 32)
        return {};
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    if (x1 == x2 && y1 == y2) {
        if (x1 < 0 || x1 >= width || y1 < 0 || y1 >= height)
            return {};
        reinterpret_cast<QRgb *>(image.scanLine(int(y1)))[x1] = colour;
        return QRect(int(x1), int(y1), 1, 1);
    }

    double fx1 = double(x1), fy1 = double(y1), fx2 = double(x2), fy2 = double(y2);
    // A pixel's margin around the image, as QPainter clips.
    if (!clipRoughly(fx1, fy1, fx2, fy2, -1, double(width + 1), -1, double(height + 1)))
        return {};
    const std::int64_t sx1 = toSubpixels(fx1), sy1 = toSubpixels(fy1);
    const std::int64_t sx2 = toSubpixels(fx2), sy2 = toSubpixels(fy2);
    const bool xMajor = std::abs(sx2 - sx1) >= std::abs(sy2 - sy1);
    Walk walk = xMajor ? Walk{sx1, sy1, sx2, sy2} : Walk{sy1, sx1, sy2, sx2};
    if (walk.major1 == walk.major2)
        return {}; // cut down to less than a pixel's 64th
    if (walk.major1 > walk.major2)
        walk = {walk.major2, walk.minor2, walk.major1, walk.minor1};
    const Span span = xMajor ? spanOf(walk, width, height) : spanOf(walk, height, width);
    if (span.first > span.last)
        return {};

    uchar *bits = image.bits(); // detaches a shared image before writing
    const qsizetype stride = image.bytesPerLine();
    const auto at = [&](std::int64_t k) {
        const int major = int(span.origin + k);
        const int minor = int((span.start + k * span.increment) >> kFractionBits);
        return xMajor ? QPoint(major, minor) : QPoint(minor, major);
    };
    const QPoint firstPixel = at(span.first);
    const QPoint lastPixel = at(span.last);

    const std::int64_t count = span.last - span.first + 1;
    if (order == WalkOrder::Backwards) {
        // The same pixels from the far end: the minor position as it is there,
        // stepping back.
        const std::int64_t position = span.start + span.last * span.increment;
        if (xMajor)
            walkRows(bits, stride, lastPixel.x(), -1, count, position, -span.increment, colour);
        else
            walkColumns(bits + stride * lastPixel.y(), -stride, count, position, -span.increment, colour);
    } else {
        const std::int64_t position = span.start + span.first * span.increment;
        if (xMajor)
            walkRows(bits, stride, firstPixel.x(), 1, count, position, span.increment, colour);
        else
            walkColumns(bits + stride * firstPixel.y(), stride, count, position, span.increment, colour);
    }
    return boundingBox(firstPixel, lastPixel);
}

} // namespace canvas
