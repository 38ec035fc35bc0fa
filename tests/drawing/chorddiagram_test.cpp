// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/chorddiagram.h"

#include <gtest/gtest.h>

#include "drawing/texts.h"
#include "support/fakes.h"

namespace drawing::testing {
namespace {

using Kind = CanvasCall::Kind;

using Fixture = CommandFixture;

// Runs the draw and show-function commands against a fake window, canvas and dialogs, then reads
// back the recorded canvas calls. A test sets the window's fields first, because the command takes
// the height, point count, formula and options from there. The circle follows from the height: r =
// (height - 1100) / 2, with its centre at (r + 2500, r + 270). Points count from 1, so the chord
// of point i is at index i - 1. Each run gets its own fixture, so no calls or messages carry over.
struct Pt {
    double x, y;
};

// Numbering starts just after the leftmost position, which belongs to the last point, and y grows
// downward. With four points the steps are 90 degrees: point 1 is at the bottom (7500, 5270 +
// 5000) and point 4 at the left (7500 - 5000, 5270).
TEST(ChordDiagram, FourPointsTheirLabelsAndChords)
{
    Fixture t;
    t.window.height = 11100; // r = 5000
    t.window.pointCount = "4";
    drawDiagram(t.context);

    const Pt points[] = {{7500, 10270}, {12500, 5270}, {7500, 270}, {2500, 5270}};
    // Labels sit on a slightly larger ellipse, shifted 200 to the left: point 2 gives 7500 + 5200
    // - 200 = 12500, and point 4 gives 7500 - 5200 - 200 = 2100. Vertically the radius grows by
    // 180, so point 1 is at 5270 + 5180 = 10450.
    const Pt labels[] = {{7300, 10450}, {12500, 5270}, {7300, 90}, {2100, 5270}};
    const auto moves = t.canvas.ofKind(Kind::MoveTo);
    const auto prints = t.canvas.ofKind(Kind::Print);
    ASSERT_EQ(moves.size(), 4u);
    ASSERT_EQ(prints.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        // Label positions get a tolerance, while the chord ends below must match whole numbers
        // exactly.
        EXPECT_NEAR(moves[i].x1, labels[i].x, 1e-3);
        EXPECT_NEAR(moves[i].y1, labels[i].y, 1e-3);
        EXPECT_EQ(prints[i].text, " " + std::to_string(i + 1) + " ");
    }

    // f(x) = 2x on 4 points: 1->3, 2->1, 3->3, 4->1.
    const int images[] = {3, 1, 3, 1};
    // An image is f(x) modulo the point count, plus 1. For point 3 that is 6 mod 4 + 1 = 3, a
    // chord from the point to itself; for point 4 it is 8 mod 4 + 1 = 1.
    const auto lines = t.canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lines[i].x1, points[i].x);
        EXPECT_EQ(lines[i].y1, points[i].y);
        EXPECT_EQ(lines[i].x2, points[images[i] - 1].x);
        EXPECT_EQ(lines[i].y2, points[images[i] - 1].y);
    }

    const auto circles = t.canvas.ofKind(Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x1, 7500);
    EXPECT_EQ(circles[0].y1, 5270);
    // A recorded circle carries its radius in x2.
    EXPECT_EQ(circles[0].x2, 5000);
    EXPECT_TRUE(t.window.drawn);
    EXPECT_TRUE(t.window.saveEnabled);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST(ChordDiagram, CardioidOn180PointsInAWindow15000TwipsHigh)
{
    Fixture t;
    t.window.height = 15000; // r = 6950
    drawDiagram(t.context);

    const auto lines = t.canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 180u);
    // Chord ends are rounded to whole units. Point 1 lies 2 degrees past the leftmost position:
    // 9450 - 6950 cos 2° = 2504.23 becomes 2504, and 7220 + 6950 sin 2° = 7462.55 becomes 7463.
    const std::pair<int, Pt> points[] = {
        {1, {2504, 7463}}, {45, {9450, 14170}}, {90, {16400, 7220}}, {180, {2500, 7220}}};
    for (const auto &[i, p] : points) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i - 1].x1, p.x);
        EXPECT_EQ(lines[i - 1].y1, p.y);
    }
    // Point 1 joins point 3, and point 90 joins point 1.
    EXPECT_EQ(lines[0].x2, lines[2].x1);
    EXPECT_EQ(lines[0].y2, lines[2].y1);
    EXPECT_EQ(lines[89].x2, 2504);
    EXPECT_EQ(lines[89].y2, 7463);
}

TEST(ChordDiagram, NumbersThenChordsInOrderThenTheCircle)
{
    Fixture t;
    t.window.pointCount = "12";
    drawDiagram(t.context);

    std::string order;
    for (const auto &call : t.canvas.calls) {
        const char letter = call.kind == Kind::Print ? 'p'
            : call.kind == Kind::Line                ? 'l'
            : call.kind == Kind::Circle              ? 'c'
                                                     : 0;
        // Runs of the same letter collapse into one, and other kinds of call are skipped, so "plc"
        // holds only if no number comes after the first chord and no chord after the circle.
        if (letter && (order.empty() || order.back() != letter))
            order += letter;
    }
    EXPECT_EQ(order, "plc");
    EXPECT_TRUE(t.canvas.ofKind(Kind::Clear).empty()) << "Draw paints over what is there";
}

TEST(ChordDiagram, OptionsLeaveOutNumbersAndCircleAndSlowPausesBeforeEachChord)
{
    Fixture t;
    t.window.pointCount = "7";
    t.window.numbering = false;
    t.window.circle = false;
    t.window.slow = true;
    drawDiagram(t.context);

    EXPECT_TRUE(t.canvas.ofKind(Kind::Print).empty());
    EXPECT_TRUE(t.canvas.ofKind(Kind::Circle).empty());
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 7u);
    // One pause of 100 per chord, seven in all, even with numbers and circle off.
    EXPECT_EQ(t.services.pauses, std::vector<int>(7, 100));
}

// With one point, 2 mod 1 + 1 = 1, so the chord has no length but is still drawn.
TEST(ChordDiagram, OnePointJoinsItself)
{
    Fixture t;
    t.window.height = 11100;
    t.window.pointCount = "1";
    drawDiagram(t.context);

    const auto lines = t.canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 2500);
    EXPECT_EQ(lines[0].y1, 5270);
    EXPECT_EQ(lines[0].x2, 2500);
    EXPECT_EQ(lines[0].y2, 5270);
}

// Text that is not a number counts as 0. These counts are accepted, down to -32768, so the command
// completes and enables saving although it draws no points.
TEST(ChordDiagram, NoPointsForCountsOfZeroOrLessButTheCircleAndTheFlag)
{
    for (const char *count : {"0", "abc", "", "-1", "-32768"}) {
        SCOPED_TRACE(count);
        Fixture t;
        t.window.pointCount = count;
        drawDiagram(t.context);
        EXPECT_TRUE(t.canvas.ofKind(Kind::Print).empty());
        EXPECT_TRUE(t.canvas.ofKind(Kind::Line).empty());
        EXPECT_EQ(t.canvas.ofKind(Kind::Circle).size(), 1u);
        EXPECT_TRUE(t.window.drawn);
        EXPECT_TRUE(t.window.saveEnabled);
    }
}

// Each case breaks a single condition. The accepted counts are those of a signed 16-bit number, so
// 32768 and -32769 are the nearest values refused, and the check comes before the first canvas
// call.
TEST(ChordDiagram, RefusesAnEmptyFormulaOrAnOutOfRangeCountAndChangesNothing)
{
    struct Case {
        const char *name;
        const char *formula;
        const char *count;
        std::string_view message;
    };
    const Case cases[] = {
        {"empty formula", "y=", "180", kNoFunction},
        {"count too large", "y= 2x", "32768", kPointCountOutOfRange},
        {"count in exponent form", "y= 2x", "1e9", kPointCountOutOfRange},
        {"count too small", "y= 2x", "-32769", kPointCountOutOfRange},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t;
        t.window.formula = c.formula;
        t.window.pointCount = c.count;
        drawDiagram(t.context);
        EXPECT_TRUE(t.canvas.calls.empty());
        EXPECT_FALSE(t.window.drawn);
        EXPECT_FALSE(t.window.saveEnabled);
        EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{std::string(c.message)});
    }
}

TEST(ChordDiagram, TallWindowCoordinatesDoNotWrap)
{
    Fixture t;
    t.window.height = 40000; // beyond what 16-bit coordinates can hold
    t.window.pointCount = "4";
    drawDiagram(t.context);
    const auto lines = t.canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // r = 19450 here, and the rightmost x is 2r + 2500 = 41400, above the 16-bit limit of 32767.
    EXPECT_EQ(lines[1].x1, 41400); // point 2, the rightmost: height + 1400
}

TEST(ChordDiagram, LargestCountDrawsEveryChord)
{
    Fixture t;
    t.window.pointCount = "32767";
    t.window.numbering = false;
    drawDiagram(t.context);
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 32767u);
}

TEST(ShowFunction, TogglesAndRedrawsOnlyADrawnDiagram)
{
    Fixture t;
    t.window.pointCount = "5";
    showFunction(t.context);
    EXPECT_EQ(t.window.toggles, 1);
    EXPECT_TRUE(t.canvas.calls.empty());

    // The flag alone decides on the redraw: the canvas is still empty here. The clear has to come
    // from this command, as drawing by itself does not clear.
    t.window.drawn = true;
    showFunction(t.context);
    EXPECT_EQ(t.window.toggles, 2);
    ASSERT_FALSE(t.canvas.calls.empty());
    EXPECT_EQ(t.canvas.calls.front().kind, Kind::Clear);
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 5u);
}

} // namespace
} // namespace drawing::testing
