// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/exportoptions.h"

#include <gtest/gtest.h>

#include "drawing/saveas.h"
#include "support/fakes.h"

namespace drawing::testing {
namespace {

using Problem = ExportWidth::Problem;

// Checks how a typed export width is read and how the chosen export options travel through Save
// As. The first half is a table of typed texts with the width or problem expected for each. The
// second half scripts the dialog's answers and looks at what reached the picture, what the dialog
// showed and what stayed in the fixture's options. Those options are passed to the command by
// reference to state shared between calls, so one save's choice is the next dialog's starting
// point.
struct WidthCase {
    const char *name;
    std::string typed;
    ExportWidth expected;
};

class TypedWidth : public ::testing::TestWithParam<WidthCase>
{};

// A refused text has width 0 along with its problem, so both fields are compared in each case.
TEST_P(TypedWidth, IsAWholeNumberOfPixelsInRange)
{
    const WidthCase &c = GetParam();
    const ExportWidth read = readExportWidth(c.typed);
    EXPECT_EQ(read.problem, c.expected.problem);
    EXPECT_EQ(read.width, c.expected.width);
}

// The accepted range is 1 to 16384. A minus sign makes the text not a number rather than too
// small, while a run of digits too long for any integer type is still too large. The names become
// test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    SaveAs, TypedWidth,
    ::testing::Values(WidthCase{"Plain", "3000", {3000, Problem::None}},
                      WidthCase{"BlanksAround", " 1920 ", {1920, Problem::None}},
                      WidthCase{"FullWidthDigits", "２０００", {2000, Problem::None}},
                      WidthCase{"One", "1", {1, Problem::None}},
                      WidthCase{"Largest", "16384", {16384, Problem::None}},
                      WidthCase{"Empty", "", {0, Problem::NotANumber}},
                      WidthCase{"Letters", "abc", {0, Problem::NotANumber}},
                      WidthCase{"DigitsThenLetters", "300px", {0, Problem::NotANumber}},
                      WidthCase{"Fraction", "1.5", {0, Problem::NotANumber}},
                      WidthCase{"Negative", "-5", {0, Problem::NotANumber}},
                      WidthCase{"BlankInside", "1 000", {0, Problem::NotANumber}},
                      WidthCase{"Zero", "0", {0, Problem::TooSmall}},
                      WidthCase{"Zeros", "000", {0, Problem::TooSmall}},
                      WidthCase{"OneTooMany", "16385", {0, Problem::TooLarge}},
                      // Digits enough to overflow a 64-bit number.
                      WidthCase{"Huge", "99999999999999999999999", {0, Problem::TooLarge}}),
    [](const ::testing::TestParamInfo<WidthCase> &info) { return std::string(info.param.name); });

// It has to differ from ExportOptions{}, or the checks on the first and second dialog could not
// tell a kept choice from the defaults.
const ExportOptions kChosen{ExportRegion::Diagram, ExportBackground::White, 4, 0};

TEST(SaveAs, TheChosenOptionsReachThePictureAndAreShownNextTime)
{
    CommandFixture t;
    // A single answer is queued for two calls; with the queue empty, the second dialog counts as
    // cancelled and exports nothing.
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/Pictures/heart.png", 0, kChosen});
    savePictureAs(t.context, t.exportOptions);
    savePictureAs(t.context, t.exportOptions); // cancelled

    ASSERT_EQ(t.pictures.exports.size(), 1u);
    EXPECT_EQ(t.pictures.exports[0].options, kChosen);
    ASSERT_EQ(t.dialogs.shownOptions.size(), 2u);
    EXPECT_EQ(t.dialogs.shownOptions[0], ExportOptions{}) << "the whole picture at 1x before any choice";
    EXPECT_EQ(t.dialogs.shownOptions[1], kChosen);
    EXPECT_EQ(t.exportOptions, kChosen) << "kept for Copy";
}

TEST(SaveAs, APictureTooLargeSaysSoAndAsksAgain)
{
    CommandFixture t;
    t.pictures.saveAsFailure = SaveFailure::TooLarge;
    // The failure brings the dialog up a second time, and the empty queue then cancels it, which
    // ends the asking.
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart.png", 0, {ExportRegion::WholePicture,
                                                                              ExportBackground::Window, 1, 16384}});
    savePictureAs(t.context, t.exportOptions);

    EXPECT_EQ(t.dialogs.messages,
              std::vector<std::string>{"图片没有保存：/home/user/heart.png：图片太大，宽和高最多 16384 像素"});
    EXPECT_EQ(t.dialogs.proposedNames.size(), 2u);
    EXPECT_EQ(t.dialogs.shownOptions.back().width, 16384) << "the same options, to change";
}

} // namespace
} // namespace drawing::testing
