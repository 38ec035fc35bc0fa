// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks pictures that the end-to-end run produced: the saved BMP, and
// screenshots of the whole screen with the window at a known origin.
//
//   picturecheck saved  <bmp> <clientWidth> <clientHeight> <frameHeight>
//   picturecheck screen <png> <originX> <originY> <frameHeight>
//   picturecheck same   <png> <png> <originX> <originY> <clientWidth> <clientHeight>
//   picturecheck region <png> <png> <left> <top> <width> <height>
//   picturecheck stopped <image> <originX> <originY> <frameHeight>
//
// `region` wants the two screenshots alike inside the rectangle; `stopped`
// wants a drawing of f(x) = 2x ended early: the point numbers, the first
// chords but not all of them, and the circle (a BMP takes origin 0 0).
//
// Positions follow the diagram's own rules, worked out independently of the
// program (support::ChordGeometry); 15 twips make a pixel.
// Exit status 0 when every check holds; each failed check is printed.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/chordgeometry.h"
#include "support/ink.h"

namespace {

constexpr double kTwipsPerPixel = 15;
constexpr int kPointCount = 180;

int g_failures = 0;

void fail(const std::string &what)
{
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++g_failures;
}

using PointF = support::ChordGeometry::Point;

// The diagram's geometry in pixels for a window `frameHeight` pixels tall.
class Geometry
{
public:
    explicit Geometry(int frameHeight)
        : m_twips(frameHeight * kTwipsPerPixel, kPointCount)
    {}

    PointF point(int i) const { return support::inPixels(m_twips.point(i), kTwipsPerPixel); }
    PointF onCircle(double degrees) const { return support::inPixels(m_twips.onCircle(degrees), kTwipsPerPixel); }
    PointF centre() const { return support::inPixels(m_twips.centre(), kTwipsPerPixel); }
    double radiusPixels() const { return m_twips.radius() / kTwipsPerPixel; }

private:
    support::ChordGeometry m_twips;
};

const support::Ink kInk = support::Ink::nearBlack();

// Ink within one pixel of (x, y), the picture's origin at (ox, oy).
bool inkNear(const QImage &image, PointF p, int ox = 0, int oy = 0)
{
    return support::inkNear(
        image, QPoint(static_cast<int>(std::lround(p.x)) + ox, static_cast<int>(std::lround(p.y)) + oy), kInk);
}

int inkCount(const QImage &image, int left, int top, int right, int bottom)
{
    return support::inkIn(image, QRect(QPoint(left, top), QPoint(right, bottom)), kInk);
}

std::string at(PointF p)
{
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

// Interior points of the chords i -> f(i) for f(x) = 2x on 180 points.
void checkChords(const QImage &image, const Geometry &g, int ox, int oy, const char *where)
{
    const int chords[][2] = {{1, 3}, {90, 1}, {45, 91}, {30, 61}};
    for (const auto &chord : chords) {
        const PointF a = g.point(chord[0]);
        const PointF b = g.point(chord[1]);
        for (const double t : {0.2, 0.4, 0.5, 0.6, 0.8}) {
            const PointF p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            if (!inkNear(image, p, ox, oy))
                fail(std::string(where) + ": no ink on chord " + std::to_string(chord[0]) + "->" +
                     std::to_string(chord[1]) + " at " + at(p));
        }
    }
}

QImage load(const char *path)
{
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "FAIL: cannot read %s\n", path);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

int checkSaved(char **argv)
{
    const QImage image = load(argv[0]);
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const Geometry g(std::atoi(argv[3]));

    if (image.width() != width || image.height() != height)
        fail("picture is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
             ", the client area " + std::to_string(width) + "x" + std::to_string(height));

    for (int degrees = 0; degrees < 360; degrees += 15) {
        const PointF p = g.onCircle(degrees + 1.0); // between two points' chords
        if (!inkNear(image, p))
            fail("no circle at " + std::to_string(degrees + 1) + " degrees, " + at(p));
    }
    checkChords(image, g, 0, 0, "picture");

    const PointF c = g.centre();
    const double r = g.radiusPixels();
    // Right of the circle and its numbers the picture is empty.
    if (inkCount(image, static_cast<int>(c.x + r + 60), static_cast<int>(c.y - 20),
                 static_cast<int>(c.x + r + 200), static_cast<int>(c.y + 20)) != 0)
        fail("ink right of the circle, where nothing is drawn");

    // The formula stamped at (20, 20) twips in 20-point type.
    const int stamp = inkCount(image, 1, 1, 140, 40);
    if (stamp < 60)
        fail("only " + std::to_string(stamp) + " ink pixels where the formula is stamped");
    if (inkCount(image, 1, 1, 100, 14) == 0)
        fail("the stamp's tallest glyphs are missing from the top strip");
    if (inkCount(image, 141, 1, 160, 40) != 0)
        fail("ink right of the stamp 'y= 2x'");
    std::printf("saved picture %dx%d: stamp %d ink pixels\n", image.width(), image.height(), stamp);
    return g_failures == 0 ? 0 : 1;
}

int checkScreen(char **argv)
{
    const QImage image = load(argv[0]);
    const int ox = std::atoi(argv[1]);
    const int oy = std::atoi(argv[2]);
    const Geometry g(std::atoi(argv[3]));

    checkChords(image, g, ox, oy, "screen");
    // The window shows the diagram without the stamp; this strip lies above
    // every control.
    if (const int ink = inkCount(image, ox + 1, oy + 1, ox + 100, oy + 14); ink != 0)
        fail(std::to_string(ink) + " ink pixels on screen where only the saved picture has its stamp");
    return g_failures == 0 ? 0 : 1;
}

int checkSame(char **argv)
{
    const QImage a = load(argv[0]);
    const QImage b = load(argv[1]);
    const int ox = std::atoi(argv[2]);
    const int oy = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    // Below the formula and right of the controls: only the canvas shows there.
    int differing = 0;
    for (int y = oy + 120; y < oy + height; ++y)
        for (int x = ox + 140; x < ox + width; ++x)
            if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y))
                ++differing;
    if (differing != 0)
        fail(std::to_string(differing) + " canvas pixels changed");
    return g_failures == 0 ? 0 : 1;
}

int checkRegion(char **argv)
{
    const QImage a = load(argv[0]);
    const QImage b = load(argv[1]);
    const QRect area(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (a.copy(area) != b.copy(area))
        fail("the two pictures differ in the rectangle at (" + std::to_string(area.x()) + ", " +
             std::to_string(area.y()) + ")");
    return g_failures == 0 ? 0 : 1;
}

// Where chord i -> f(i) of f(x) = 2x on 180 points is sampled.
std::vector<PointF> chordSamples(const Geometry &g, int i)
{
    const PointF a = g.point(i);
    const PointF b = g.point((2 * i) % kPointCount + 1);
    std::vector<PointF> samples;
    for (const double t : {0.3, 0.5, 0.7})
        samples.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    return samples;
}

// A chord that never comes within two pixels of the circle, so that the
// circle cannot pass for it.
bool clearOfCircle(const Geometry &g, const std::vector<PointF> &samples)
{
    const PointF c = g.centre();
    for (const PointF &p : samples)
        if (g.radiusPixels() - std::hypot(p.x - c.x, p.y - c.y) < 2)
            return false;
    return true;
}

int checkStopped(char **argv)
{
    const QImage image = load(argv[0]);
    const int ox = std::atoi(argv[1]);
    const int oy = std::atoi(argv[2]);
    const Geometry g(std::atoi(argv[3]));

    for (int degrees = 0; degrees < 360; degrees += 15) {
        const PointF p = g.onCircle(degrees + 1.0);
        if (!inkNear(image, p, ox, oy))
            fail("no circle at " + std::to_string(degrees + 1) + " degrees, " + at(p));
    }

    // The point numbers, printed before any chord, lie just outside the
    // circle; the part left of it is under the controls.
    const PointF c = g.centre();
    const double r = g.radiusPixels();
    int numberInk = 0;
    for (int y = static_cast<int>(c.y - r - 30); y <= static_cast<int>(c.y + r + 30); ++y)
        for (int x = static_cast<int>(c.x - r - 20); x <= static_cast<int>(c.x + r + 40); ++x) {
            const double d = std::hypot(x - c.x, y - c.y);
            if (d > r + 4 && d < r + 30 && image.valid(x + ox, y + oy) && kInk(image.pixel(x + ox, y + oy)))
                ++numberInk;
        }
    if (numberInk < 500)
        fail("only " + std::to_string(numberInk) + " ink pixels where the point numbers are");

    // The chords drawn are the first ones, and not all of them.
    int drawn = 0;
    int lastDrawn = 0;
    int firstMissing = 0;
    for (int i = 1; i <= kPointCount; ++i) {
        const std::vector<PointF> samples = chordSamples(g, i);
        if (!clearOfCircle(g, samples))
            continue;
        bool inked = true;
        for (const PointF &p : samples)
            inked = inked && inkNear(image, p, ox, oy);
        if (inked) {
            ++drawn;
            lastDrawn = i;
        } else if (firstMissing == 0) {
            firstMissing = i;
        }
    }
    if (drawn == 0)
        fail("no chord is drawn");
    if (firstMissing == 0)
        fail("all chords are drawn");
    else if (lastDrawn > firstMissing)
        fail("chord " + std::to_string(firstMissing) + " is missing, but chord " + std::to_string(lastDrawn) +
             " is drawn");
    std::printf("chords drawn up to %d, %d numbers' ink pixels\n", lastDrawn, numberInk);
    return g_failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "saved" && argc == 6)
        return checkSaved(argv + 2);
    if (command == "screen" && argc == 6)
        return checkScreen(argv + 2);
    if (command == "same" && argc == 8)
        return checkSame(argv + 2);
    if (command == "region" && argc == 8)
        return checkRegion(argv + 2);
    if (command == "stopped" && argc == 6)
        return checkStopped(argv + 2);
    std::fprintf(stderr, "usage: picturecheck saved|screen|same|region|stopped ...\n");
    return 2;
}
