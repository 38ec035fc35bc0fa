// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/chordgeometry.h"

#include <cmath>

namespace support {

namespace {

// Computes the expected circle and its points in twips, with y growing downwards. A height of
// 11100 gives a radius of 5000 and a centre at (7500, 5270).
constexpr double kPi = 3.1415926;
constexpr double kLeft = 2500;
constexpr double kTop = 270;
constexpr double kBelowTheCircle = 1100;

} // namespace

ChordGeometry::ChordGeometry(double outerHeight, int pointCount)
    : m_r(static_cast<float>((outerHeight - kBelowTheCircle) / 2))
    , m_pointCount(pointCount)
{
}

ChordGeometry::Point ChordGeometry::point(int i) const
{
    const float cx = m_r + static_cast<float>(kLeft);
    const float cy = m_r + static_cast<float>(kTop);
    // Angles start at the left and run counterclockwise on screen: with four points, point 1 is at
    // the bottom, 2 at the right, 3 at the top and 4 back at the left.
    const double theta = ((i * 2) * kPi) / m_pointCount;
    return {std::nearbyint(cx - m_r * std::cos(theta)), std::nearbyint(cy + m_r * std::sin(theta))};
}

ChordGeometry::Point ChordGeometry::onCircle(double degrees) const
{
    const double a = degrees * kPi / 180;
    return {m_r + kLeft + m_r * std::cos(a), m_r + kTop + m_r * std::sin(a)};
}

ChordGeometry::Point ChordGeometry::centre() const
{
    return {m_r + kLeft, m_r + kTop};
}

double ChordGeometry::radius() const
{
    return m_r;
}

} // namespace support
