// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/print.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace drawing::testing {
namespace {

TEST(Print, PrintsTheStampedPictureWithoutTouchingTheCanvas)
{
    CommandFixture t;
    printPicture(t.context);
    ASSERT_EQ(t.pictures.prints.size(), 1u);
    EXPECT_EQ(t.pictures.prints[0].text, "y= 2x");
    EXPECT_EQ(t.pictures.prints[0].x, 20);
    EXPECT_EQ(t.pictures.prints[0].y, 20);
    EXPECT_EQ(t.pictures.prints[0].points, 20);
    EXPECT_TRUE(t.canvas.calls.empty());
    EXPECT_TRUE(t.dialogs.messages.empty());
}

struct PrintCase {
    const char *name;
    PrintResult answer;
    std::vector<std::string> messages;
};

void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintOutcome : public ::testing::TestWithParam<PrintCase>
{};

TEST_P(PrintOutcome, SaysWhyOnlyWhenItFailed)
{
    CommandFixture t;
    t.pictures.printAnswer = GetParam().answer;
    printPicture(t.context);
    EXPECT_EQ(t.dialogs.messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintOutcome,
    ::testing::Values(
        PrintCase{"Printed", {PrintResult::Status::Printed}, {}},
        PrintCase{"Cancelled", {PrintResult::Status::Cancelled}, {}},
        PrintCase{"CannotStart", {PrintResult::Status::Failed, PrintFailure::CannotStart},
                  {"图片没有打印：打印机无法开始打印"}},
        PrintCase{"Aborted", {PrintResult::Status::Failed, PrintFailure::Aborted},
                  {"图片没有打印：打印中途出错，打印机没有完成"}},
        PrintCase{"NoPicture", {PrintResult::Status::Failed, PrintFailure::NoPicture}, {"图片没有打印：还没有画图"}}),
    [](const ::testing::TestParamInfo<PrintCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace drawing::testing
