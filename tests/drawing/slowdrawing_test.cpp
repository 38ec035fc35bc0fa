// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <ostream>

#include "drawing/chorddiagram.h"
#include "drawing/save.h"
#include "support/fakes.h"

namespace drawing::testing {
namespace {

using Kind = CanvasCall::Kind;

// Each value stands for one of the three commands that can draw slowly; run() maps it to the call.
enum class Command { Draw, Save, ShowFunction };

// One interruption scenario. The interruption matters only when the pause number is not 0.
struct Case {
    const char *name;
    Command command;
    Interruption interruption;
    int at;      // the pause during which the user acts; 0 for never
    bool circle; // "显示圆"
};

// Names the case in a failure instead of dumping its bytes; gtest finds it through the namespace
// of Case.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Twelve points, f(x) = 2x, drawn slowly.
struct Fixture : CommandFixture {
    // Copies what it needs out of the case and keeps no reference to it, so a temporary may be
    // passed, as the tests at the end do.
    Fixture(const Case &c)
    {
        window.pointCount = "12";
        window.slow = true;
        window.circle = c.circle;
        // Show function redraws only a drawn diagram.
        window.drawn = c.command == Command::ShowFunction;
        services.interruptAt = c.at;
        services.interruptWith = c.interruption;
    }

    // There is no default label, so a compiler that checks switches can point out a command added
    // without a call here. The return after the switch serves only values outside the enum.
    Interruption run(Command command)
    {
        switch (command) {
        case Command::Draw:
            return drawDiagram(context);
        case Command::Save:
            return savePicture(context);
        case Command::ShowFunction:
            return showFunction(context);
        }
        return Interruption::None;
    }
};

class SlowDrawing : public ::testing::TestWithParam<Case>
{
};

// Escape stops the chords after the current one and the rest of the drawing
// and of the command follows; a close leaves the command at once.
TEST_P(SlowDrawing, AnInterruptionEndsTheChordsAfterTheCurrentOne)
{
    const Case &c = GetParam();
    Fixture t(c);
    // Read before the command runs, because the command may change it.
    const bool wasDrawn = t.window.drawn;
    const Interruption result = t.run(c.command);

    // A chord is drawn before its pause, so acting in pause 5 leaves five chords, and in pause 12
    // all of them.
    const int chords = c.at == 0 ? 12 : c.at;
    EXPECT_EQ(result, c.at == 0 ? Interruption::None : c.interruption);
    // Round parentheses on purpose: they make that many pauses of 100 each, where braces would
    // make a list of two numbers.
    EXPECT_EQ(t.services.pauses, std::vector<int>(chords, 100));
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), static_cast<size_t>(chords));
    // Begin and end must pair up on every way out, a close included.
    EXPECT_EQ(t.services.slowDrawingsBegun, 1);
    EXPECT_EQ(t.services.slowDrawingsEnded, 1);
    EXPECT_FALSE(t.services.misused);

    const bool quit = c.at != 0 && c.interruption == Interruption::Quit;
    const bool circleDrawn = !quit && c.circle;
    EXPECT_EQ(t.canvas.ofKind(Kind::Circle).size(), circleDrawn ? 1u : 0u);
    if (circleDrawn) {
        EXPECT_EQ(t.canvas.calls.back().kind, Kind::Circle) << "the circle comes last";
    }
    // After a close the flag keeps its old value: false for Draw and Save, true for Show function,
    // which started from a drawn diagram.
    EXPECT_EQ(t.window.drawn, quit ? wasDrawn : true);
    EXPECT_EQ(t.window.saveEnabled, !quit);

    if (c.command == Command::Save) {
        // The file was written before the redraw began.
        EXPECT_EQ(t.canvas.ofKind(Kind::Save).size(), 1u);
        const std::vector<std::string> report{"图片已保存在/home/user/zelvorin/Zelvorin 22648.bmp"};
        // After a close the report is dropped, though the file has been written.
        EXPECT_EQ(t.dialogs.messages, quit ? std::vector<std::string>{} : report);
    } else {
        EXPECT_TRUE(t.dialogs.messages.empty());
    }
    // The switch happens once even when the redraw is closed halfway.
    if (c.command == Command::ShowFunction) {
        EXPECT_EQ(t.window.toggles, 1);
    }
}

// The edges are the first and the last pause. A stop in pause 12 still returns Stop, although no
// chord is missing.
const Case kCases[] = {
    {"DrawRunsToTheEnd", Command::Draw, Interruption::None, 0, true},
    {"DrawStopped", Command::Draw, Interruption::Stop, 5, true},
    {"DrawStoppedWithoutCircle", Command::Draw, Interruption::Stop, 5, false},
    {"DrawStoppedAtTheFirstChord", Command::Draw, Interruption::Stop, 1, true},
    {"DrawStoppedAtTheLastChord", Command::Draw, Interruption::Stop, 12, true},
    {"DrawClosed", Command::Draw, Interruption::Quit, 5, true},
    {"DrawClosedAtTheLastChord", Command::Draw, Interruption::Quit, 12, true},
    {"SaveStopped", Command::Save, Interruption::Stop, 5, true},
    {"SaveClosed", Command::Save, Interruption::Quit, 5, true},
    {"ShowFunctionStopped", Command::ShowFunction, Interruption::Stop, 5, true},
    {"ShowFunctionClosed", Command::ShowFunction, Interruption::Quit, 5, true},
};

INSTANTIATE_TEST_SUITE_P(Interruptions, SlowDrawing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(SlowDrawing, OnlyASlowDrawNeedsTheWindowKeptAlive)
{
    Fixture fast({"fast", Command::Draw, Interruption::None, 0, true});
    // Changed after construction, since the fixture makes every drawing slow.
    fast.window.slow = false;
    EXPECT_EQ(drawDiagram(fast.context), Interruption::None);
    EXPECT_EQ(fast.services.slowDrawingsBegun, 0);
    EXPECT_TRUE(fast.services.pauses.empty());

    // A refused Draw never starts one either.
    Fixture refused({"refused", Command::Draw, Interruption::Stop, 1, true});
    // A formula without a function is refused, so the Stop set for pause 1 never comes and the
    // result is None.
    refused.window.formula = "y=";
    EXPECT_EQ(drawDiagram(refused.context), Interruption::None);
    EXPECT_EQ(refused.services.slowDrawingsBegun, 0);
}

TEST(SlowDrawing, AStopForgottenByTheNextDrawing)
{
    Fixture t({"twice", Command::Draw, Interruption::Stop, 2, true});
    EXPECT_EQ(drawDiagram(t.context), Interruption::Stop);
    EXPECT_EQ(drawDiagram(t.context), Interruption::None);
    // The canvas record spans both drawings: two chords up to the stop, then all twelve, so the
    // stop did not carry over.
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 2u + 12u);
    EXPECT_EQ(t.services.slowDrawingsEnded, 2);
}

} // namespace
} // namespace drawing::testing
