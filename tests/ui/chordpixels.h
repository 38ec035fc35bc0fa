#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <cmath>
#include <vector>

#include "ui/form1.h"

namespace ui::testing {

// Where point i of n lies, in pixels at 96 dpi, for the window's current height.
inline QPointF pointPixel(const Form1 &form, int i, int n)
{
    const double height = form.frameGeometry().height() * 15.0;
    const float r = static_cast<float>((height - 1100) / 2);
    const double theta = ((i * 2) * 3.1415926) / n;
    const double x = std::nearbyint((r + 2500.0f) - r * std::cos(theta));
    const double y = std::nearbyint((r + 270.0f) + r * std::sin(theta));
    return {x / 15, y / 15};
}

// Points along the chord from point i to point j of 180 that lie inside
// `image`, clear of both ends.
inline std::vector<QPoint> chordSamples(const QImage &image, const Form1 &form, int i, int j)
{
    const QPointF a = pointPixel(form, i, 180);
    const QPointF b = pointPixel(form, j, 180);
    std::vector<QPoint> samples;
    for (double t = 0.1; t < 0.95; t += 0.1) {
        const QPoint p = (a + (b - a) * t).toPoint();
        if (image.rect().contains(p))
            samples.push_back(p);
    }
    return samples;
}

// Whether `inkNear(image, p)` holds along the chord, sampled at more than three places.
template <typename InkNear>
bool chordInked(const QImage &image, const Form1 &form, int i, int j, InkNear inkNear)
{
    const std::vector<QPoint> samples = chordSamples(image, form, i, j);
    for (const QPoint &p : samples)
        if (!inkNear(image, p))
            return false;
    return samples.size() > 3;
}

} // namespace ui::testing
