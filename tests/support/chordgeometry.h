// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace support {

// Where the diagram's points and circle lie, worked out from the drawing rule
// independently of the program, so that a picture can be checked against
// it: the radius comes from the window's outer height in twips, kept in
// single precision as the program keeps it; points sit at equal angles with
// the program's value of pi, rounded to whole twips (ties to even).
class ChordGeometry
{
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    // For a window `outerHeight` twips tall, title bar included, and
    // `pointCount` points.
    ChordGeometry(double outerHeight, int pointCount);

    // Point i (1..pointCount), in twips.
    Point point(int i) const;
    // The point of the circle at `degrees`, clockwise from the right, in twips.
    Point onCircle(double degrees) const;
    Point centre() const;
    double radius() const; // twips
    int pointCount() const { return m_pointCount; }

private:
    float m_r;
    int m_pointCount;
};

// Twips as pixels at `twipsPerPixel` (15 at 96 dpi).
inline ChordGeometry::Point inPixels(ChordGeometry::Point twips, double twipsPerPixel = 15)
{
    return {twips.x / twipsPerPixel, twips.y / twipsPerPixel};
}

} // namespace support
