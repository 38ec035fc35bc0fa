// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/saveas.h"

#include <gtest/gtest.h>

#include "drawing/save.h"
#include "support/fakes.h"

namespace drawing::testing {
namespace {

using Kind = CanvasCall::Kind;

// One row of the naming table: the formula and the point count as raw text, and the whole file
// name they must give, suffix included. The first member becomes part of the gtest name, so it has
// to be unique in the table and made of letters and digits.
struct NameCase {
    const char *name;
    std::string formula;
    std::string pointCount;
    std::string expected;
};

class ProposedName : public ::testing::TestWithParam<NameCase>
{};

// Each row runs as a test of its own, so a wrong name in one doesn't hide the others.
TEST_P(ProposedName, IsFormulaAndCountInAnAcceptableName)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(proposedPictureName(c.formula, c.pointCount), c.expected);
}

// Blanks go and "*" becomes "×", so "y= 2x^ 3+ 3* 2^x-5" gives "y=2x^3+3×2^x-5". The count is read
// as a number, not copied: " 1 8e1abc" loses its blanks, 18e1 is 180 and the letters after it are
// ignored. A count out of range takes its comma with it, giving "y=x.png". Each refused character
// becomes one "_", while text in other scripts stays as it is.
INSTANTIATE_TEST_SUITE_P(
    SaveAs, ProposedName,
    ::testing::Values(
        NameCase{"Doubling", "y= 2x", "180", "y=2x, 180.png"},
        NameCase{"AllTermKinds", "y= 2x^ 3+ 3* 2^x-5", "7", "y=2x^3+3×2^x-5, 7.png"},
        NameCase{"NoFunctionYet", "y=", "180", "y=, 180.png"},
        NameCase{"CountAsTheBoxReadsIt", "y= 2x", " 1 8e1abc", "y=2x, 180.png"},
        NameCase{"NegativeCount", "y= x", "-1", "y=x, -1.png"},
        NameCase{"CountOutOfRangeIsLeftOut", "y= x", "99999", "y=x.png"},
        // Only '/' and NUL are refused on Linux, but pictures go to USB sticks too.
        NameCase{"CharactersOtherSystemsRefuse", "a/b\\c:d?e\"f<g>h|i\tj\x7fk", "3",
                 "a_b_c_d_e_f_g_h_i_j_k, 3.png"},
        NameCase{"OtherTextKept", "标号=é", "1", "标号=é, 1.png"}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(SaveAs, ALongFormulaIsCutToFitANameWithoutSplittingACharacter)
{
    // The name starts with the three bytes "y=x", and each round adds seven, so forty rounds make
    // 283 bytes, well over the limit.
    std::string formula = "y= x";
    for (int i = 0; i < 40; ++i)
        formula += "+ 3* 2^x"; // "+3×2^x" in the name, "×" taking two bytes
    // ", 32767.png" takes 11 bytes and must survive, which leaves 244 of 255 for the formula.
    // "y=x" and 34 rounds fill 241; "+" and "3" make 243, and the two-byte "×" no longer fits. So
    // the formula stops at 243 and the name has 254 bytes.
    const std::string name = proposedPictureName(formula, "32767");
    // 255 bytes would end in the middle of a "×"; the cut moves before it.
    ASSERT_EQ(name.size(), 254u);
    // Ten bytes, not ten characters: "y=x" is three and the first round is seven.
    EXPECT_EQ(name.substr(0, 10), "y=x+3×2^x");
    // The last 13 bytes are the "+3" left of the cut round and the untouched count and suffix.
    EXPECT_EQ(name.substr(name.size() - 13), "+3, 32767.png");
}

// A path as the dialog returns it and the index of the chosen type, with the path and format that
// must come out. The index counts from 0 in the order of kPictureFileTypes: png, svg, pdf, bmp,
// jpg.
struct TargetCase {
    const char *name;
    std::string path;
    int fileType;
    std::string expectedPath;
    PictureFormat expectedFormat;
};

class Target : public ::testing::TestWithParam<TargetCase>
{};

// Path and format are checked together, because a file whose suffix and contents disagree would be
// the result if only one followed the typed suffix.
TEST_P(Target, FollowsTheTypedSuffixElseTheChosenType)
{
    const TargetCase &c = GetParam();
    const PictureTarget target = pictureTarget(c.path, c.fileType);
    EXPECT_EQ(target.path, c.expectedPath);
    EXPECT_EQ(target.format, c.expectedFormat);
}

// Only a known suffix overrides the type, in either case of letters: ".5x" in "y=0.5x" is none, so
// type 2 adds ".pdf". A suffix to be added counts toward the 255 bytes of the name, leaving 251
// for the rest. After 249 letters the three-byte "标" would reach 252, so both characters go; after
// 248 it ends exactly at 251 and stays. A typed suffix needs no cut at 251 + 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    SaveAs, Target,
    ::testing::Values(
        TargetCase{"TypedSvgUnderPng", "/home/u/y=2x, 180.svg", 0, "/home/u/y=2x, 180.svg", PictureFormat::Svg},
        TargetCase{"TypedPdf", "/home/u/p.pdf", 3, "/home/u/p.pdf", PictureFormat::Pdf},
        TargetCase{"TypedSuffixInCapitals", "/home/u/P.BMP", 1, "/home/u/P.BMP", PictureFormat::Bmp},
        TargetCase{"TypedPng", "/home/u/p.png", 2, "/home/u/p.png", PictureFormat::Png},
        TargetCase{"NoSuffixTakesTheType", "/home/u/p", 1, "/home/u/p.svg", PictureFormat::Svg},
        TargetCase{"OtherSuffixTakesTheType", "/home/u/y=0.5x", 2, "/home/u/y=0.5x.pdf", PictureFormat::Pdf},
        TargetCase{"DotInTheFolderOnly", "/home/u/a.svg/p", 0, "/home/u/a.svg/p.png", PictureFormat::Png},
        TargetCase{"HiddenNameIsNoSuffix", "/home/u/.png", 3, "/home/u/.png.bmp", PictureFormat::Bmp},
        TargetCase{"UnknownTypeIsPng", "/home/u/p", 9, "/home/u/p.png", PictureFormat::Png},
        // "photo.jpg" was written as "photo.jpg.png".
        TargetCase{"TypedJpg", "/home/u/photo.jpg", 0, "/home/u/photo.jpg", PictureFormat::Jpeg},
        TargetCase{"TypedJpegInCapitals", "/home/u/P.JPEG", 2, "/home/u/P.JPEG", PictureFormat::Jpeg},
        TargetCase{"JpegChosen", "/home/u/p", 4, "/home/u/p.jpg", PictureFormat::Jpeg},
        // A 252-byte name got ".png" and was then refused for its length.
        TargetCase{"LongNameCutForTheSuffix", "/home/u/" + std::string(252, 'n'), 0,
                   "/home/u/" + std::string(251, 'n') + ".png", PictureFormat::Png},
        TargetCase{"LongNameCutBeforeACharacter", "/home/u/" + std::string(249, 'n') + "标号", 1,
                   "/home/u/" + std::string(249, 'n') + ".svg", PictureFormat::Svg},
        TargetCase{"LongNameCutAfterACharacter", "/home/u/" + std::string(248, 'n') + "标号", 1,
                   "/home/u/" + std::string(248, 'n') + "标.svg", PictureFormat::Svg},
        TargetCase{"LongNameWithItsSuffixKept", "/home/u/" + std::string(251, 'n') + ".pdf", 0,
                   "/home/u/" + std::string(251, 'n') + ".pdf", PictureFormat::Pdf}),
    [](const ::testing::TestParamInfo<TargetCase> &info) { return std::string(info.param.name); });

// The order is part of the contract: the dialog's answer is an index into this table, so moving an
// entry would write another format than the one chosen.
TEST(SaveAs, ListsTheFiveTypesPngFirst)
{
    // ASSERT, not EXPECT: a shorter table must end the test before the indexing below runs past
    // its end.
    ASSERT_EQ(kPictureFileTypes.size(), 5u);
    EXPECT_EQ(kPictureFileTypes[0].format, PictureFormat::Png);
    EXPECT_EQ(kPictureFileTypes[0].suffix, "png");
    EXPECT_EQ(kPictureFileTypes[1].format, PictureFormat::Svg);
    EXPECT_EQ(kPictureFileTypes[1].suffix, "svg");
    EXPECT_EQ(kPictureFileTypes[2].format, PictureFormat::Pdf);
    EXPECT_EQ(kPictureFileTypes[2].suffix, "pdf");
    EXPECT_EQ(kPictureFileTypes[3].format, PictureFormat::Bmp);
    EXPECT_EQ(kPictureFileTypes[3].suffix, "bmp");
    EXPECT_EQ(kPictureFileTypes[4].format, PictureFormat::Jpeg);
    EXPECT_EQ(kPictureFileTypes[4].suffix, "jpg");
}

TEST(SaveAs, WritesTheStampedPictureWithoutTouchingTheCanvasAndReports)
{
    CommandFixture t;
    // No suffix is typed and type 1 is SVG, so the path written has to end in ".svg".
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/Pictures/heart", 1, {}});
    savePictureAs(t.context, t.exportOptions);

    EXPECT_EQ(t.dialogs.proposedNames, std::vector<std::string>{"y=2x, 180.png"});
    // An accepted save makes exactly one canvas call, where a cancelled one makes none. ASSERT
    // stops here before the exports are looked at.
    ASSERT_EQ(t.canvas.calls.size(), 1u) << "no clear, no redraw, no font change";
    ASSERT_EQ(t.pictures.exports.size(), 1u);
    const auto &written = t.pictures.exports[0];
    EXPECT_EQ(written.path, "/home/user/Pictures/heart.svg");
    EXPECT_EQ(written.format, PictureFormat::Svg);
    // The stamp keeps the formula as typed, with its blank, unlike the file name proposed above.
    EXPECT_EQ(written.stamp.text, "y= 2x");
    EXPECT_EQ(written.stamp.x, 20);
    EXPECT_EQ(written.stamp.y, 20);
    EXPECT_EQ(written.stamp.points, 20);
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{"图片已保存在/home/user/Pictures/heart.svg"});
}

// With no answer queued, the dialog counts as cancelled. It was shown once, and neither the canvas
// nor the user hears of it.
TEST(SaveAs, CancelDoesNothing)
{
    CommandFixture t;
    savePictureAs(t.context, t.exportOptions);
    EXPECT_EQ(t.dialogs.proposedNames.size(), 1u);
    EXPECT_TRUE(t.canvas.calls.empty());
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST(SaveAs, AFailureNamesThePathAndTheReasonAndAsksAgain)
{
    CommandFixture t;
    // The directory is refused at the write, so the failure comes after the dialog has been
    // accepted.
    t.pictures.unwritableDirectories.insert("/media/stick");
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/media/stick/heart", 0, {}});
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart.png", 0, {}});
    savePictureAs(t.context, t.exportOptions);
    // The failed path carries the ".png" that type 0 added, so the message names the file that was
    // really tried. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(t.dialogs.messages, (std::vector<std::string>{"图片没有保存：/media/stick/heart.png：没有写入权限",
                                                            "图片已保存在/home/user/heart.png"}));
    // Opened again on the name that failed (the dialog keeps its folder).
    EXPECT_EQ(t.dialogs.proposedNames, (std::vector<std::string>{"y=2x, 180.png", "heart.png"}));
}

// Only one answer is queued, so the second dialog is cancelled and that ends the loop: two
// proposals, but just the one message about the failure.
TEST(SaveAs, CancelAfterAFailureEndsIt)
{
    CommandFixture t;
    t.pictures.unwritableDirectories.insert("/media/stick");
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/media/stick/heart.png", 0, {}});
    savePictureAs(t.context, t.exportOptions);
    EXPECT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.proposedNames.size(), 2u);
    // The failed attempt is recorded as an export too, so 1 means that nothing was tried after the
    // cancel.
    EXPECT_EQ(t.pictures.exports.size(), 1u);
}

// A name pasted with a line break in it was saved so.
TEST(SaveAs, ANameWithControlCharactersIsRefusedAndProposedWithoutThem)
{
    CommandFixture t;
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart\n.png", 0, {}});
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart.png", 0, {}});
    savePictureAs(t.context, t.exportOptions);
    // This message leaves out the path, unlike the other failures, and says which characters are
    // not allowed.
    EXPECT_EQ(t.dialogs.messages, (std::vector<std::string>{"图片没有保存：文件名里不能有换行符、制表符等控制字符",
                                                            "图片已保存在/home/user/heart.png"}));
    EXPECT_EQ(t.dialogs.proposedNames, (std::vector<std::string>{"y=2x, 180.png", "heart.png"}));
    // One export for two answers: the first name was refused before any write was tried.
    ASSERT_EQ(t.pictures.exports.size(), 1u);
    EXPECT_EQ(t.pictures.exports[0].path, "/home/user/heart.png");
}

// Only the part after the last "/" is examined, so a line break in a folder's name passes. DEL
// (0x7f) counts as a control character; the bytes of UTF-8 text, all 0x80 or above, do not.
TEST(SaveAs, ControlCharactersCountOnlyInTheName)
{
    EXPECT_TRUE(hasControlCharacters("/home/u/a\tb.png"));
    EXPECT_TRUE(hasControlCharacters("/home/u/ab\x7f"));
    EXPECT_TRUE(hasControlCharacters("a\rb"));
    EXPECT_FALSE(hasControlCharacters("/home/u\n/ab.png"));
    EXPECT_FALSE(hasControlCharacters("/home/u/标号 é.png"));
}

TEST(SaveAs, RunningOutOfMemoryKeepsThePictureAndSaysWhy)
{
    CommandFixture t;
    t.pictures.outOfMemory = true;
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/Pictures/heart.svg", 1, {}});
    savePictureAs(t.context, t.exportOptions);
    // A single message, the failure: the second dialog has no answer and ends the command.
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{"图片没有保存：/home/user/Pictures/heart.svg：内存不足"});
    EXPECT_EQ(t.canvas.calls.size(), 1u) << "the picture as it was";
}

TEST(SaveAs, CancelledWhileWritingSaysNothing)
{
    CommandFixture t;
    t.pictures.cancelled = true;
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/Pictures/heart.svg", 1, {}});
    savePictureAs(t.context, t.exportOptions);
    // The write was begun, so the silence comes from its cancelled result and not from a cancelled
    // dialog.
    EXPECT_EQ(t.pictures.exports.size(), 1u);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// A taken name is asked about once, before the write, and the answer goes
// with it: what the question saw is all the write may replace.
struct QuestionCase {
    const char *name;
    // What looking at the name finds, and also what must arrive unchanged with the write.
    ReplaceConsent consent;
    bool yes;
    const char *question;
    std::vector<std::string> messages;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuestionCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const QuestionCase &c, std::ostream *os) { *os << c.name; }

class ATakenName : public ::testing::TestWithParam<QuestionCase>
{};

// The entry gets a fixed pair of numbers, so that the test can compare what reaches the write with
// what the look returned.
ReplaceConsent consentOf(ReplaceConsent::Kind kind, std::string target = {})
{
    ReplaceConsent consent;
    consent.kind = kind;
    consent.entry = {1, 2};
    consent.target = std::move(target);
    return consent;
}

TEST_P(ATakenName, IsAskedAboutOnceAndTheAnswerCarriedToTheWrite)
{
    const QuestionCase &c = GetParam();
    CommandFixture t;
    // The key is the final path. The answer below says "heart", and ".png" must be added before
    // the name is looked up, or no question would be asked.
    t.pictures.lookedAt["/home/user/heart.png"] = c.consent;
    t.dialogs.questionAnswers.push_back(c.yes);
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart", 0});
    savePictureAs(t.context, t.exportOptions);
    // Comparing the whole list also proves that the question came only once.
    EXPECT_EQ(t.dialogs.questions, std::vector<std::string>{c.question});
    EXPECT_EQ(t.dialogs.messages, c.messages);
    if (c.yes) {
        ASSERT_EQ(t.pictures.consents.size(), 1u);
        EXPECT_EQ(t.pictures.consents[0].kind, c.consent.kind);
        EXPECT_EQ(t.pictures.consents[0].entry, c.consent.entry);
        EXPECT_EQ(t.pictures.consents[0].target, c.consent.target);
    } else {
        // Nothing written; the dialog opens again on the name.
        EXPECT_TRUE(t.pictures.exports.empty());
        // The second dialog finds no answer queued, which ends the loop after the "no".
        EXPECT_EQ(t.dialogs.proposedNames, (std::vector<std::string>{"y=2x, 180.png", "heart.png"}));
    }
}

// A target is shortened to its bare name when it lies in the folder typed, as "real.png", and
// given as a full path elsewhere. After a link is followed, the success message names its target;
// a dangling link is itself replaced, so there the typed path is reported.
INSTANTIATE_TEST_SUITE_P(
    SaveAs, ATakenName,
    ::testing::Values(
        QuestionCase{"AFile", consentOf(ReplaceConsent::Kind::File), true, "heart.png 已存在。\n您想要替换它吗？",
                     {"图片已保存在/home/user/heart.png"}},
        QuestionCase{"AFileKept", consentOf(ReplaceConsent::Kind::File, "/home/user/heart.png"), false,
                     "heart.png 已存在。\n您想要替换它吗？", {}},
        // The folder typed runs through a link: the question says where the file is.
        QuestionCase{"AFileInAFolderReachedThroughALink", consentOf(ReplaceConsent::Kind::File, "/data/heart.png"),
                     false, "/data/heart.png 已存在。\n您想要替换它吗？", {}},
        // The question and the message name the file that is overwritten.
        QuestionCase{"ALinkToAFileElsewhere", consentOf(ReplaceConsent::Kind::Link, "/etc/profile.d/x.png"), true,
                     "heart.png 是指向 /etc/profile.d/x.png 的符号链接。\n您想要替换 /etc/profile.d/x.png 吗？",
                     {"图片已保存在/etc/profile.d/x.png"}},
        QuestionCase{"ALinkBesideIt", consentOf(ReplaceConsent::Kind::Link, "/home/user/real.png"), false,
                     "heart.png 是指向 real.png 的符号链接。\n您想要替换 real.png 吗？", {}},
        QuestionCase{"ALinkLeadingNowhere", consentOf(ReplaceConsent::Kind::DanglingLink), true,
                     "heart.png 是一个指向不存在文件的符号链接。\n您想要用图片替换这个链接吗？",
                     {"图片已保存在/home/user/heart.png"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SaveAs, WhatMayNotBeReplacedIsRefusedBeforeAnyQuestion)
{
    CommandFixture t;
    ReplaceConsent folder;
    // Only the refusal is set. It must win before a question is put, since a yes could not be
    // honoured.
    folder.refusal = SaveFailure::IsFolder;
    t.pictures.lookedAt["/home/user/heart.png"] = folder;
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart.png", 0});
    savePictureAs(t.context, t.exportOptions);
    EXPECT_TRUE(t.dialogs.questions.empty());
    EXPECT_TRUE(t.pictures.exports.empty());
    EXPECT_EQ(t.dialogs.messages,
              std::vector<std::string>{"图片没有保存：/home/user/heart.png：这是一个文件夹，不能替换"});
    EXPECT_EQ(t.dialogs.proposedNames.size(), 2u);
}

TEST(SaveAs, ANameChangedAfterTheQuestionIsNotWrittenAndSaysSo)
{
    CommandFixture t;
    // The refusal comes from the write itself, so it is reported as a failure and the dialog opens
    // again, as the two proposals show.
    t.pictures.consentRefused = true;
    t.dialogs.saveAnswers.push_back(SaveFileAnswer{"/home/user/heart.png", 0});
    savePictureAs(t.context, t.exportOptions);
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{
                                      "图片没有保存：/home/user/heart.png：保存期间文件夹或文件被其他程序改动"});
    EXPECT_EQ(t.dialogs.proposedNames.size(), 2u);
}

} // namespace
} // namespace drawing::testing
