// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/texts.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "drawing/pictureresults.h"

namespace drawing {
namespace {

// Looks for any byte outside ASCII, so it would accept "é" as well. The cast is needed where char
// is signed: such bytes would be negative there and never reach 0x80.
bool hasChinese(const std::string &words)
{
    return std::any_of(words.begin(), words.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Every reason between None and Other, a new one included, says why in
// words no other reason uses, and never falls back to the system's words.
TEST(SaveFailureWords, EveryReasonHasWordsOfItsOwn)
{
    std::set<std::string> seen;
    // The loop relies on the enum's order: None below the reasons, Other above them, no gaps
    // between.
    for (int reason = int(SaveFailure::None) + 1; reason < int(SaveFailure::Other); ++reason) {
        SCOPED_TRACE(testing::Message() << "reason " << reason);
        // EIO is passed along so that a reason without words of its own would give itself away by
        // mentioning the system error.
        const std::string words = saveFailureText({SaveResult::Status::Failed, SaveFailure(reason), EIO});
        EXPECT_TRUE(hasChinese(words)) << words;
        EXPECT_EQ(words.find("系统错误"), std::string::npos) << words;
        // insert() reports false when another reason already gave the same words.
        EXPECT_TRUE(seen.insert(words).second) << words << " says why for another reason too";
    }
}

// The numbers and English texts are those of Linux with untranslated system messages.
TEST(SaveFailureWords, OtherGivesTheSystemsWordsAfterChineseOnes)
{
    const struct {
        int errorNumber;
        const char *words;
    } cases[] = {
        {ENOENT, "写入失败，系统错误 2（No such file or directory）"},
        {EOPNOTSUPP, "写入失败，系统错误 95（Operation not supported）"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "errno " << c.errorNumber);
        EXPECT_EQ(saveFailureText({SaveResult::Status::Failed, SaveFailure::Other, c.errorNumber}), c.words);
    }
}

TEST(SaveFailureWords, AFolderLineIsThePathAndWhy)
{
    const SaveResult full{SaveResult::Status::Failed, SaveFailure::DiskFull, 0};
    EXPECT_EQ(failureAt("/tmp/Zelvorin 1.bmp", full), "/tmp/Zelvorin 1.bmp：" + saveFailureText(full));
    // A byte that isn't valid UTF-8 is shown as an escape, so 0xE9 appears as the four characters
    // \xE9.
    EXPECT_EQ(failureAt("/tmp/\xE9t\xE9", full), "/tmp/\\xE9t\\xE9：" + saveFailureText(full));
}

TEST(PrintFailureWords, EveryReasonHasWordsOfItsOwn)
{
    const std::string fallback(printFailureText(PrintFailure::None));
    // Starting with the fallback words makes a reason that merely returns them fail as a
    // duplicate.
    std::set<std::string> seen{fallback};
    // Listed by hand, so a new reason has to be added here to be checked.
    for (const PrintFailure reason : {PrintFailure::NoPicture, PrintFailure::CannotStart, PrintFailure::Aborted}) {
        const std::string words(printFailureText(reason));
        EXPECT_TRUE(hasChinese(words)) << words;
        EXPECT_TRUE(seen.insert(words).second) << words << " says why for another reason too";
    }
}

} // namespace
} // namespace drawing
