// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/print.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace drawing::testing {
namespace {

// Checks printing from the dialog and from the preview, with a fake printer and scripted answers.
// Both ways prepare a page stamped with the formula and name the job after the formula and point
// count. They differ in who paints: the dialog's way calls print() on the printer, while the
// preview returns its own result, or nothing when it was closed without printing. A message
// appears only when there is no picture or the print failed.
TEST(Print, PrintsTheStampedPictureWithoutTouchingTheCanvas)
{
    CommandFixture t;
    printPicture(t.context);
    ASSERT_EQ(t.printer.prints.size(), 1u);
    EXPECT_EQ(t.printer.prints[0].text, "y= 2x");
    // The same place and size as the stamp of Save, but handed to the printer instead of being
    // drawn on the canvas.
    EXPECT_EQ(t.printer.prints[0].x, 20);
    EXPECT_EQ(t.printer.prints[0].y, 20);
    EXPECT_EQ(t.printer.prints[0].points, 20);
    ASSERT_EQ(t.printer.prepared.size(), 1u);
    EXPECT_EQ(t.printer.prepared[0].text, "y= 2x");
    // Named as Save As names the picture, so a print to a file matches it.
    EXPECT_EQ(t.printer.jobNames, std::vector<std::string>{"y=2x, 180"});
    EXPECT_EQ(t.dialogs.printerDialogs, 1);
    EXPECT_TRUE(t.canvas.calls.empty());
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// The last three fields are expectations: the messages, how often the dialog was shown, and how
// often print() was called.
struct PrintCase {
    const char *name;
    bool hasPicture;
    bool dialogAnswer;
    PrintResult answer;
    std::vector<std::string> messages;
    int dialogs;
    std::size_t prints;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintOutcome : public ::testing::TestWithParam<PrintCase>
{};

TEST_P(PrintOutcome, SaysWhyOnlyWhenItFailed)
{
    CommandFixture t;
    t.printer.hasPicture = GetParam().hasPicture;
    t.dialogs.printerAnswer = GetParam().dialogAnswer;
    t.printer.printAnswer = GetParam().answer;
    printPicture(t.context);
    EXPECT_EQ(t.dialogs.messages, GetParam().messages);
    EXPECT_EQ(t.dialogs.printerDialogs, GetParam().dialogs);
    EXPECT_EQ(t.printer.prints.size(), GetParam().prints);
}

// In the cancelled case the printer would answer Printed, but it is never asked, hence 0 prints. A
// failed print still counts as 1, because the failure is what print() returned.
INSTANTIATE_TEST_SUITE_P(
    Print, PrintOutcome,
    ::testing::Values(
        PrintCase{"Printed", true, true, {PrintResult::Status::Printed}, {}, 1, 1},
        PrintCase{"Cancelled", true, false, {PrintResult::Status::Printed}, {}, 1, 0},
        PrintCase{"CannotStart", true, true, {PrintResult::Status::Failed, PrintFailure::CannotStart},
                  {"图片没有打印：打印机无法开始打印"}, 1, 1},
        PrintCase{"Aborted", true, true, {PrintResult::Status::Failed, PrintFailure::Aborted},
                  {"图片没有打印：打印中途出错，打印机没有完成"}, 1, 1},
        // Nothing to print: no dialog to answer first.
        PrintCase{"NoPicture", false, true, {PrintResult::Status::Printed}, {"图片没有打印：还没有画图"}, 0, 0}),
    [](const ::testing::TestParamInfo<PrintCase> &info) { return std::string(info.param.name); });

TEST(PrintJobName, IsTheProposedPictureNameWithoutItsSuffix)
{
    // Blanks go and the asterisk becomes a multiplication sign. A count that is not a number is
    // named as 0, the value it has for drawing.
    EXPECT_EQ(printJobName("y= 1.5x+ 3* 2^x", "200"), "y=1.5x+3×2^x, 200");
    EXPECT_EQ(printJobName("y=", "abc"), "y=, 0");
}

struct PreviewCase {
    const char *name;
    bool hasPicture;
    // Empty means the preview was closed without printing, which is neither a success nor a
    // failure and gives no message.
    std::optional<PrintResult> answer;
    std::vector<std::string> messages;
    int previews;
};

void PrintTo(const PreviewCase &c, std::ostream *os)
{
    *os << c.name;
}

class PreviewOutcome : public ::testing::TestWithParam<PreviewCase>
{};

TEST_P(PreviewOutcome, PreparesThePageAndSaysWhyOnlyWhenThePrintFailed)
{
    CommandFixture t;
    t.printer.hasPicture = GetParam().hasPicture;
    t.dialogs.previewAnswer = GetParam().answer;
    previewPrint(t.context);
    EXPECT_EQ(t.dialogs.messages, GetParam().messages);
    EXPECT_EQ(t.dialogs.previews, GetParam().previews);
    // This holds for the case without a picture too: the page is prepared once there, yet no
    // preview opens.
    ASSERT_EQ(t.printer.prepared.size(), 1u);
    EXPECT_EQ(t.printer.prepared[0].text, "y= 2x");
    EXPECT_EQ(t.printer.jobNames, std::vector<std::string>{"y=2x, 180"});
    // The preview's own print paints the page; print() is for the print dialog's way.
    EXPECT_TRUE(t.printer.prints.empty());
    EXPECT_TRUE(t.canvas.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewOutcome,
    ::testing::Values(
        PreviewCase{"ClosedWithoutPrinting", true, std::nullopt, {}, 1},
        PreviewCase{"Printed", true, PrintResult{PrintResult::Status::Printed}, {}, 1},
        PreviewCase{"PrintAborted", true, PrintResult{PrintResult::Status::Failed, PrintFailure::Aborted},
                    {"图片没有打印：打印中途出错，打印机没有完成"}, 1},
        PreviewCase{"NoPicture", false, std::nullopt, {"图片没有打印：还没有画图"}, 0}),
    [](const ::testing::TestParamInfo<PreviewCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace drawing::testing
