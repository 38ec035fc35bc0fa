// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/texts.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "drawing/pictureresults.h"

namespace drawing {
namespace {

// Whether `text` holds a character of the CJK block (three UTF-8 bytes
// from E4 80 80 to E9 BF BF).
bool hasChinese(const std::string &text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xe4 && byte <= 0xe9)
            return true;
    }
    return false;
}

std::string wordsFor(SaveFailure reason, int errorNumber = 0)
{
    return saveFailureText({SaveResult::Status::Failed, reason, errorNumber});
}

const std::string kFallback = "写入失败，系统错误";

// Every reason the writer can give, by walking the enumeration to Other.
TEST(SaveFailureWords, EveryReasonHasChineseWordsOfItsOwn)
{
    std::set<std::string> seen;
    for (int value = static_cast<int>(SaveFailure::None) + 1; value < static_cast<int>(SaveFailure::Other); ++value) {
        const std::string words = wordsFor(static_cast<SaveFailure>(value));
        SCOPED_TRACE("reason " + std::to_string(value) + ": " + words);
        EXPECT_TRUE(hasChinese(words));
        EXPECT_EQ(words.find(kFallback), std::string::npos);
        EXPECT_TRUE(seen.insert(words).second) << "said for another reason too";
    }
    EXPECT_EQ(wordsFor(SaveFailure::Changed), "保存期间文件夹或文件被其他程序改动");
}

// What a typed path commonly meets, beyond the writer's own reasons.
TEST(SaveFailureWords, CommonSystemErrorsHaveChineseWordsOfTheirOwn)
{
    std::set<std::string> reasonWords;
    for (int value = 1; value < static_cast<int>(SaveFailure::Other); ++value)
        reasonWords.insert(wordsFor(static_cast<SaveFailure>(value)));
    std::set<std::string> seen;
    for (const int error : {ENOENT, ENOTDIR, EEXIST, EXDEV, EFBIG, EINVAL, EOPNOTSUPP, ESTALE, ETIMEDOUT, ENOTCONN,
                            ENXIO, EAGAIN, ENOKEY}) {
        const std::string words = wordsFor(SaveFailure::Other, error);
        SCOPED_TRACE("errno " + std::to_string(error) + ": " + words);
        EXPECT_TRUE(hasChinese(words));
        EXPECT_EQ(words.find(kFallback), std::string::npos);
        EXPECT_FALSE(reasonWords.count(words));
        EXPECT_TRUE(seen.insert(words).second);
    }
    EXPECT_EQ(wordsFor(SaveFailure::Other, ENOENT), "路径中的文件夹不存在，或不能在其中新建文件");
}

TEST(SaveFailureWords, AnyOtherErrorGivesTheSystemsOwnTextAfterChineseOnes)
{
    EXPECT_EQ(wordsFor(SaveFailure::Other, EDOM), "写入失败，系统错误 33（Numerical argument out of domain）");
}

TEST(SaveFailureWords, EachFolderTriedIsNamedWithItsReason)
{
    const SaveResult full{SaveResult::Status::Failed, SaveFailure::DiskFull};
    EXPECT_EQ(failureAt("/tmp/Zelvorin 1.bmp", full), "/tmp/Zelvorin 1.bmp：" + saveFailureText(full));
    EXPECT_EQ(failureAt("/tmp/caf\xe9", full), "/tmp/caf\\xE9：" + saveFailureText(full));
}

TEST(PrintFailureWords, EveryReasonHasWordsOfItsOwn)
{
    const std::string fallback(printFailureText(PrintFailure::None));
    std::set<std::string> seen{fallback};
    for (const PrintFailure reason : {PrintFailure::NoPicture, PrintFailure::CannotStart, PrintFailure::Aborted}) {
        const std::string words(printFailureText(reason));
        SCOPED_TRACE(words);
        EXPECT_TRUE(hasChinese(words));
        EXPECT_TRUE(seen.insert(words).second) << "said for another reason too";
    }
}

} // namespace
} // namespace drawing
