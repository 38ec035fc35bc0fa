// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ink.h"

#include <algorithm>
#include <map>
#include <vector>

namespace support {

// Decides whether a single pixel is ink, and builds the picture measurements on that test.
// Counting, bounds, runs and masks scan pixels directly; inkNear() asks inkIn() about a small
// square, and coveredShare() and chordInked() use inkNear() to tolerate a shift of one pixel. Only
// changedArea() compares two images without an Ink.
bool Ink::operator()(QRgb pixel) const
{
    switch (m_kind) {
    case Kind::Dark:
        return qGray(pixel) < 128;
    case Kind::NearBlack:
        return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
    case Kind::Exactly:
        // The mask drops the alpha byte, so only red, green and blue have to match.
        return (pixel & RGB_MASK) == (m_colour & RGB_MASK);
    }
    return false;
}

int inkIn(const QImage &image, const QRect &area, const Ink &ink)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.valid(x, y) && ink(image.pixel(x, y));
    return count;
}

QRect inkBounds(const QImage &image, const Ink &ink)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int commonRunLength(const QImage &image, const QRect &area, const Ink &ink)
{
    std::map<int, int> runs; // length, how often
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int run = 0;
        // Goes one step past the right edge, where the bounds check fails before pixel() is
        // called, so that a run touching the edge is still recorded.
        for (int x = inside.left(); x <= inside.right() + 1; ++x) {
            if (x <= inside.right() && ink(image.pixel(x, y))) {
                ++run;
            } else if (run > 0) {
                ++runs[run];
                run = 0;
            }
        }
    }
    // The map is ordered by length and max_element returns the first maximum, so on a tie the
    // shorter run wins: three runs of 2 and three of 5 give 2.
    const auto common = std::max_element(runs.begin(), runs.end(),
                                         [](const auto &a, const auto &b) { return a.second < b.second; });
    return common == runs.end() ? 0 : common->first;
}

bool inkNear(const QImage &image, QPoint p, const Ink &ink)
{
    return inkIn(image, QRect(p - QPoint(1, 1), QSize(3, 3)), ink) > 0;
}

QImage inkMask(const QImage &image, const Ink &ink)
{
    QImage mask(image.size(), QImage::Format_Mono);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, ink(image.pixel(x, y)) ? 1 : 0);
    return mask;
}

double coveredShare(const QImage &a, const QImage &b, const Ink &ink, const QRect &outside)
{
    int inked = 0;
    int covered = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!ink(a.pixel(x, y)) || outside.contains(x, y))
                continue;
            ++inked;
            covered += inkNear(b, {x, y}, ink);
        }
    return inked ? double(covered) / inked : 1;
}

// Loops over the size of `after`, so `before` must be at least as large.
QRect changedArea(const QImage &before, const QImage &after)
{
    QRect box;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool chordInked(const QImage &image, const ChordGeometry &geometry, int i, int j, const Ink &ink)
{
    const ChordGeometry::Point a = inPixels(geometry.point(i));
    const ChordGeometry::Point b = inPixels(geometry.point(j));
    std::vector<QPoint> samples;
    // Takes nine samples, from 0.1 to about 0.9; the limit of 0.95 leaves room for the rounding
    // error that repeated adding builds up.
    for (double t = 0.1; t < 0.95; t += 0.1) {
        const QPoint p = QPointF(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t).toPoint();
        if (image.rect().contains(p))
            samples.push_back(p);
    }
    for (const QPoint &p : samples)
        if (!inkNear(image, p, ink))
            return false;
    // Needs at least four of the nine samples inside the image, so a chord lying mostly outside
    // does not pass on too little evidence.
    return samples.size() > 3;
}

} // namespace support
