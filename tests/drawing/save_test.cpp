// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/save.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>

#include "drawing/chorddiagram.h"
#include "drawing/texts.h"
#include "support/fakes.h"

namespace drawing::testing {
namespace {

using Kind = CanvasCall::Kind;

// Follows Save from the stamped formula through choosing a name and folder to the redraw and the
// closing message. The file number is a random fraction times the seconds since midnight, rounded
// down, so the fixture fixes both: 0.5 x 9042 gives 4521, and the next draw, 0.25, gives 2260. A
// taken name leads to another number, an unusable folder to another folder. Each attempt is
// recorded as a save call on the canvas, so tests can count failed attempts as well as the one
// that succeeded.
struct Fixture : CommandFixture {
    Fixture()
    {
        window.pointCount = "6";
        services.seconds = 9042.0f;
        services.fractions = {0.5f, 0.25f};
    }
};

TEST(Save, PathAndNumberRules)
{
    EXPECT_EQ(picturePath("/home/user/zelvorin", 4521), "/home/user/zelvorin/Zelvorin 4521.bmp");
    // The folder and name are joined with a slash whatever the folder ends in, hence the doubled
    // slash.
    EXPECT_EQ(picturePath("/", 0), "//Zelvorin 0.bmp");
    EXPECT_EQ(pictureNumber(0.5f, 9042.0f), 4521);
    // The product is exact in double: 0.99999994 x 86399.99 lies just below 86400.
    EXPECT_EQ(pictureNumber(0.99999994f, 86399.99f), 86399);
    EXPECT_EQ(pictureNumber(0.0f, 86399.0f), 0);
}

// The order matters: the stamp must be on the canvas before the save, and the clear after it
// removes the stamp before the diagram is drawn again.
TEST(Save, StampsSavesRedrawsAndReports)
{
    Fixture t;
    savePicture(t.context);

    const auto &calls = t.canvas.calls;
    // The checks below index the first seven calls directly, so a shorter list has to stop the
    // test here.
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, Kind::FontSize);
    EXPECT_EQ(calls[0].x1, 20);
    EXPECT_EQ(calls[1].kind, Kind::MoveTo);
    EXPECT_EQ(calls[1].x1, 20);
    EXPECT_EQ(calls[1].y1, 20);
    EXPECT_EQ(calls[2].kind, Kind::Print);
    EXPECT_EQ(calls[2].text, "y= 2x");
    EXPECT_EQ(calls[3].kind, Kind::Save);
    EXPECT_EQ(calls[3].text, "/home/user/zelvorin/Zelvorin 4521.bmp");
    // The size goes back from 20 to 8 before the redraw, since the stamp's size would otherwise
    // still be set.
    EXPECT_EQ(calls[4].kind, Kind::FontSize);
    EXPECT_EQ(calls[4].x1, 8);
    EXPECT_EQ(calls[5].kind, Kind::MoveTo);
    EXPECT_EQ(calls[6].kind, Kind::Clear);
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 6u);
    EXPECT_EQ(t.canvas.ofKind(Kind::Print).size(), 7u) << "the stamp, then six point numbers";
    EXPECT_EQ(t.dialogs.messages,
              std::vector<std::string>{"图片已保存在/home/user/zelvorin/Zelvorin 4521.bmp"});
}

// The save does not need a valid formula, but the redraw does. It clears the canvas and then
// refuses, so its message comes before the report of the saved path.
TEST(Save, WithAnEmptyFormulaSavesTheStampAndReportsAfterTheRefusal)
{
    Fixture t;
    t.window.formula = "y=";
    savePicture(t.context);

    EXPECT_EQ(t.canvas.ofKind(Kind::Print).front().text, "y=");
    EXPECT_EQ(t.canvas.ofKind(Kind::Save).size(), 1u);
    EXPECT_TRUE(t.canvas.ofKind(Kind::Line).empty());
    EXPECT_EQ(t.canvas.calls.back().kind, Kind::Clear) << "the canvas is left clear";
    const std::vector<std::string> expected{std::string(kNoFunction),
                                            "图片已保存在/home/user/zelvorin/Zelvorin 4521.bmp"};
    EXPECT_EQ(t.dialogs.messages, expected);
}

TEST(Save, ATakenNameDrawsAnotherNumber)
{
    Fixture t;
    t.pictures.existing.insert("/home/user/zelvorin/Zelvorin 4521.bmp");
    savePicture(t.context);

    const auto saves = t.canvas.ofKind(Kind::Save);
    // The first attempt, 4521, meets the existing file and is recorded too.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[1].text, "/home/user/zelvorin/Zelvorin 2260.bmp"); // 0.25 x 9042
    EXPECT_EQ(t.dialogs.messages.back(), "图片已保存在/home/user/zelvorin/Zelvorin 2260.bmp");
}

// In the first seconds after midnight the rule gives only 0, 1, 2...
TEST(Save, WhenDrawsKeepMeetingTakenNamesCountsUpToAFreeOne)
{
    Fixture t;
    t.services.seconds = 2.5f;
    // Times 2.5 and rounded down, these give 1, 2, 0 and 1. The first three saves find free names;
    // from the fourth on the draws give only taken numbers, and counting up from 1 finds 3, then
    // 4, then 5.
    t.services.fractions = {0.5f, 0.9f, 0.1f, 0.5f};
    std::vector<std::string> saved;
    for (int save = 0; save < 6; ++save) {
        savePicture(t.context);
        // The path is cut out by the prefix's length, so the prefix is checked first.
        ASSERT_EQ(t.dialogs.messages.back().rfind(std::string(kSavedTo), 0), 0u) << t.dialogs.messages.back();
        saved.push_back(t.dialogs.messages.back().substr(kSavedTo.size()));
    }
    const std::vector<std::string> expected{
        "/home/user/zelvorin/Zelvorin 1.bmp", "/home/user/zelvorin/Zelvorin 2.bmp",
        "/home/user/zelvorin/Zelvorin 0.bmp", "/home/user/zelvorin/Zelvorin 3.bmp",
        "/home/user/zelvorin/Zelvorin 4.bmp", "/home/user/zelvorin/Zelvorin 5.bmp"};
    EXPECT_EQ(saved, expected);

    // The first number (1), twenty fresh draws (all 1), then counting on
    // from the first number: 2 to 5 are taken, 6 is free.
    const std::size_t before = t.canvas.ofKind(Kind::Save).size();
    savePicture(t.context);
    const auto saves = t.canvas.ofKind(Kind::Save);
    // The five counted attempts are 2, 3, 4, 5 and the free 6.
    ASSERT_EQ(saves.size() - before, 1u + 20u + 5u);
    EXPECT_EQ(saves.back().text, "/home/user/zelvorin/Zelvorin 6.bmp");
}

TEST(Save, AFolderHoldingEveryNumberStillGetsAName)
{
    Fixture t;
    // These are all the numbers the rule can give, 0 to 86399. Counting up from 4521 is not held
    // to that range, so it ends at 86400.
    for (int n = 0; n < 86400; ++n)
        t.pictures.existing.insert(picturePath("/home/user/zelvorin", n));
    savePicture(t.context);
    EXPECT_EQ(t.dialogs.messages.back(), "图片已保存在/home/user/zelvorin/Zelvorin 86400.bmp");
}

TEST(Save, FallsBackToThePicturesFolderAndNamesTheRealPath)
{
    Fixture t;
    t.pictures.unwritableDirectories.insert("/home/user/zelvorin");
    savePicture(t.context);

    // The number stays 4521: a folder that cannot be written changes the folder only, without
    // drawing the next fraction, which would give 2260.
    EXPECT_EQ(t.dialogs.messages.back(), "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp");
}

TEST(Save, ReportsFailureWhenNoPlaceCanBeWrittenAndStillRedraws)
{
    Fixture t;
    // The home folder is not tried here, because it stands in only when the pictures folder cannot
    // be made, not when writing into it fails.
    t.pictures.unwritableDirectories = {"/home/user/zelvorin", "/home/user/Pictures"};
    savePicture(t.context);

    // A line for every folder tried, with its reason.
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{"图片没有保存：\n"
                                                           "/home/user/zelvorin/Zelvorin 4521.bmp：没有写入权限\n"
                                                           "/home/user/Pictures/Zelvorin 4521.bmp：没有写入权限"});
    EXPECT_EQ(t.canvas.ofKind(Kind::Clear).size(), 1u);
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 6u);
}

// A folder can fail in two ways: an unwritable one refuses the file, while an unmakeable one fails
// before a file is tried, with the reason given in the map.
struct FolderCase {
    const char *name;
    std::string program;
    std::set<std::string> unwritable;
    std::map<std::string, SaveFailure> unmakeable;
    std::string message;
};

void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class WhereSaveGoes : public ::testing::TestWithParam<FolderCase>
{};

TEST_P(WhereSaveGoes, BesideTheProgramElseThePicturesElseTheHomeFolder)
{
    const FolderCase &c = GetParam();
    Fixture t;
    t.services.program = c.program;
    t.pictures.unwritableDirectories = c.unwritable;
    t.pictures.unmakeableFolders = c.unmakeable;
    savePicture(t.context);

    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{c.message});
    // This covers failed attempts as well as the successful one, so even trying a system folder
    // fails the test.
    for (const CanvasCall &save : t.canvas.ofKind(Kind::Save)) {
        // Never into a system folder, never a name joined to an empty folder.
        EXPECT_NE(save.text.substr(0, 5), "/usr/");
        EXPECT_NE(save.text.substr(0, 5), "/opt/");
        EXPECT_NE(save.text.substr(0, 10), "/Zelvorin ");
    }
}

// System folders are matched by whole path components, so /optional is not taken for /opt. In the
// case where nothing works, the pictures folder is listed without a file name, because it could
// not be made and no file was tried there.
INSTANTIATE_TEST_SUITE_P(
    Save, WhereSaveGoes,
    ::testing::Values(
        FolderCase{"ACopyInAHomeFolderSavesBesideItself", "/home/user/zelvorin", {}, {},
                   "图片已保存在/home/user/zelvorin/Zelvorin 4521.bmp"},
        // Run as root from the package, it wrote into /usr/bin, where no
        // package owns the picture and it stays after removal.
        FolderCase{"InstalledUnderUsr", "/usr/bin", {}, {}, "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"InstalledUnderUsrLocal", "/usr/local/bin", {}, {},
                   "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"InstalledUnderBin", "/bin", {}, {}, "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"InstalledUnderSbin", "/sbin", {}, {}, "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"InstalledUnderOpt", "/opt/zelvorin/bin", {}, {},
                   "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"InstalledAsASnap", "/snap/zelvorin/12/bin", {}, {},
                   "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"AFolderThatOnlyStartsLikeASystemOne", "/optional/zelvorin", {}, {},
                   "图片已保存在/optional/zelvorin/Zelvorin 4521.bmp"},
        // It joined the name to an empty folder and wrote into "/".
        FolderCase{"AProgramFolderThatCannotBeKnown", "", {}, {},
                   "图片已保存在/home/user/Pictures/Zelvorin 4521.bmp"},
        FolderCase{"APicturesFolderThatCannotBeMadeLeavesTheHomeFolder", "/usr/bin", {},
                   {{"/home/user/Pictures", SaveFailure::ReadOnly}}, "图片已保存在/home/user/Zelvorin 4521.bmp"},
        FolderCase{"NowhereNamesEveryFolderTriedWithItsReason", "/home/user/zelvorin",
                   {"/home/user/zelvorin", "/home/user"}, {{"/home/user/Pictures", SaveFailure::DiskFull}},
                   "图片没有保存：\n"
                   "/home/user/zelvorin/Zelvorin 4521.bmp：没有写入权限\n"
                   "/home/user/Pictures：磁盘已满\n"
                   "/home/user/Zelvorin 4521.bmp：没有写入权限"},
        // Latin-1 "café": the bytes that are not UTF-8 are shown, not dropped.
        FolderCase{"AFolderNameThatIsNotUtf8IsShownEscaped", "/home/user/caf\xe9", {}, {},
                   "图片已保存在/home/user/caf\\xE9/Zelvorin 4521.bmp"}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

// Running out of memory is handled like any other failed attempt: the pictures folder is still
// tried, each line gives the reason, and the diagram is redrawn.
TEST(Save, RunningOutOfMemoryKeepsThePictureAndSaysWhy)
{
    Fixture t;
    t.pictures.outOfMemory = true;
    savePicture(t.context);

    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{"图片没有保存：\n"
                                                           "/home/user/zelvorin/Zelvorin 4521.bmp：内存不足\n"
                                                           "/home/user/Pictures/Zelvorin 4521.bmp：内存不足"});
    // The program goes on: the redraw is made as after any save.
    EXPECT_EQ(t.canvas.ofKind(Kind::Line).size(), 6u);
}

TEST(Save, DisplayedPathsEscapeOnlyWhatIsNotUtf8)
{
    EXPECT_EQ(displayedPath("/home/用户/标号 é"), "/home/用户/标号 é");
    // The literal is split because a hex escape takes in all the hex digits that follow, and b is
    // one.
    EXPECT_EQ(displayedPath("/a\xe9" "b"), "/a\\xE9b");
    // Cut short, overlong and surrogate forms are not UTF-8 either.
    EXPECT_EQ(displayedPath("\xe6\xa0"), "\\xE6\\xA0");
    // Each byte of an invalid sequence is escaped on its own, in upper-case hex. C0 AF is an
    // overlong slash, ED A0 80 encodes a surrogate, and the valid four-byte sequence below passes
    // unchanged.
    EXPECT_EQ(displayedPath("\xc0\xaf"), "\\xC0\\xAF");
    EXPECT_EQ(displayedPath("\xed\xa0\x80"), "\\xED\\xA0\\x80");
    EXPECT_EQ(displayedPath("\xf0\x9f\x98\x80"), "\xf0\x9f\x98\x80");
}

} // namespace
} // namespace drawing::testing
