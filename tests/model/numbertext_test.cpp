// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using model::numericPrefix;

// Checks how typed text becomes numbers and how numbers become text again. The tables follow the
// path of an input: full-width characters turn into ASCII, the longest number at the start is read
// as a double, and that double is rounded to 16 bits or refused. Separate tables cover rounding
// held to 32 bits, flooring within that range, and printing. The tests share no state, so each can
// run alone.
struct PrefixCase {
    std::string text;
    double expected;
};

TEST(NumericPrefix, ReadsTheLongestNumberAtTheStart)
{
    // A text without a number gives 0, not an error, so "abc" and "0" cannot be told apart by the
    // result. Literals such as "5\xC2\xA0" "5" are split because a hex escape takes in every hex
    // digit that follows it.
    const PrefixCase cases[] = {
        {"", 0},
        {"42", 42},
        {"+7", 7},
        {"-3.25", -3.25},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"007", 7},
        {"0.000125", 0.000125},
        // Blanks, tabs and line feeds are skipped, also between digits.
        {"1 2", 12},
        {" 4 2 ", 42},
        {"\t-\n1\t.5", -1.5},
        {"1 e 3", 1000},
        // A carriage return is no blank: it ends the number.
        {"1\r2", 1},
        {"\t-\r1\n.5", 0},
        {"\r5", 0},
        {"1.5\r\n", 1.5},
        {"1e\r3", 1},
        {"&H1\rF", 1},
        // Exponents in both letters and cases.
        {"1e3", 1000},
        {"1E3", 1000},
        {"1d3", 1000},
        {"1D-2", 0.01},
        {"2.5e+1", 25},
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        // Reading stops at the first character that cannot continue.
        {"12abc", 12},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"3+4", 3},
        {"1e3e4", 1000},
        {"5\xC2\xA0" "5", 5}, // a non-breaking space is not a blank
        {"7\xE2\x80\x8B" "1", 7},
        // No numeric prefix at all.
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"e5", 0},
        {"abc", 0},
        {"+-1", 0},
        // Hexadecimal and octal, 16-bit two's complement up to 0xFFFF.
        {"&H10", 16},
        {"&h10", 16},
        {"&O10", 8},
        {"&o17", 15},
        {"& H 1 F", 31},
        {"&Hff", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H7FFF", 32767},
        {"&O177777", -1},
        {"&H10000", 65536},
        {"&H100000000", 4294967296.0},
        {"&H1G", 1},
        {"&O19", 1},
        {"&H", 0},
        {"&X10", 0},
        {"&", 0},
        {"-&H10", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        // The comparison is exact, with no tolerance, so 0.000125 must come out as the very double
        // the compiler makes of it. It does not see the sign of a zero, as -0.0 equals 0.
        EXPECT_EQ(numericPrefix(c.text), c.expected);
    }
}

// Chinese input methods type full-width forms; they read as the ASCII ones.
TEST(NumericPrefix, ReadsFullWidthFormsAsAscii)
{
    // The bytes EF BC 91 are U+FF11; less 0xFEE0 that is 0x31, the ASCII '1'. The last rows probe
    // the edges of the mapped range and a sequence whose third byte is not a continuation byte.
    const PrefixCase cases[] = {
        {"\xEF\xBC\x91", 1},                                      // １
        {"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x90", 200},          // ２００: drew an empty circle
        {"\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", -1.5}, // －１．５
        {"\xEF\xBC\x8B\xEF\xBC\x93", 3},                          // ＋３
        {"\xEF\xBC\x86\xEF\xBC\xA8\xEF\xBC\x91\xEF\xBC\x90", 16}, // ＆Ｈ１０
        {"\xEF\xBC\x86\xEF\xBD\x88\xEF\xBD\x86\xEF\xBD\x86", 255}, // ＆ｈｆｆ, lower-case forms
        {"\xEF\xBC\x86\xEF\xBC\xAF\xEF\xBC\x91\xEF\xBC\x97", 15}, // ＆Ｏ１７
        {"\xEF\xBC\x91\xEF\xBD\x85\xEF\xBC\x93", 1000},          // １ｅ３
        {"\xEF\xBC\x91\xEF\xBC\xA4\xEF\xBC\x92", 100},           // １Ｄ２
        {"1\xEF\xBC\x92" "3", 123},                                // mixed forms
        {"\xE3\x80\x80" "4\xE3\x80\x80" "2", 42},                   // ideographic spaces are blanks
        {"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x95", 1},             // １，５: a full-width comma stops, as ',' does
        {"\xEF\xBC\x91\xEF\xBD\x9E" "2", 1},                       // '～' (U+FF5E, the last) is '~'
        {"\xEF\xBC\x81" "1", 0},                                   // '！' (U+FF01, the first) is '!'
        {"\xEF\xBC\x90\xEF\xBD\x9F" "1", 0},                       // U+FF5F lies beyond the range and stops
        {"\xE2\x80\x80" "1", 0},                                   // U+2000 is no ideographic space
        {"\xEF\xBC" "1", 0},                                       // a cut sequence is kept as it is
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        EXPECT_EQ(numericPrefix(c.text), c.expected);
    }
}

TEST(ToHalfWidth, MapsEveryFullWidthFormAndKeepsTheRest)
{
    std::string fullWidth, ascii;
    // The range holds 94 characters, the counterparts of the printable ASCII ones from '!' to '~'.
    for (char32_t code = 0xFF01; code <= 0xFF5E; ++code) {
        // Encodes the code point as three UTF-8 bytes holding 4, 6 and 6 bits. U+FF01 gives EF BC
        // 81; from U+FF40 on the middle byte becomes BD, so a mapping that knew just the BC block
        // would fail here.
        fullWidth += static_cast<char>(0xE0 | (code >> 12));
        fullWidth += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        fullWidth += static_cast<char>(0x80 | (code & 0x3F));
        // The two blocks lie a fixed 0xFEE0 apart: 0xFF01 becomes 0x21 and 0xFF5E becomes 0x7E.
        ascii += static_cast<char>(code - 0xFEE0);
    }
    EXPECT_EQ(model::toHalfWidth(fullWidth), ascii);
    // The ideographic space, U+3000, lies outside that block and does not follow its offset, so it
    // needs a check of its own.
    EXPECT_EQ(model::toHalfWidth("\xE3\x80\x80"), " ");
    // Other text, and bytes that are not UTF-8, pass through.
    const std::string kept = "y=2x \xE4\xB8\xAD\xC2\xA0\xFF\xEF\xBC\xEF\xBD\x9F\xEF\xBC";
    // The cut sequence EF BC stands once before another lead byte, where decoding must pick up
    // again at once, and once at the very end, where there is no third byte to read.
    EXPECT_EQ(model::toHalfWidth(kept), kept);
}

TEST(NumericPrefix, ConvertsDecimalTextCorrectlyRounded)
{
    // The compiler rounds its literal to the nearest double, so a result even one unit off in the
    // last place fails.
    EXPECT_EQ(numericPrefix("0.1"), 0.1);
    EXPECT_EQ(numericPrefix("1.7976931348623157e308"), std::numeric_limits<double>::max());
    // The smallest subnormal must survive and not underflow to zero.
    EXPECT_EQ(numericPrefix("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
    // Halfway between 1 and the next double, decided by a digit far beyond
    // what any binary64 needs.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    // The text is exactly 1 + 2^-53, a tie between 1 and 1 + 2^-52, and ties go to the even
    // significand, which is that of 1.
    EXPECT_EQ(numericPrefix(halfway), 1.0);
    // The final 1 after 2000 zeros lifts the value just above the tie, so it must round up. A
    // reader that dropped digits past some limit would still answer 1.
    EXPECT_EQ(numericPrefix(halfway + std::string(2000, '0') + "1"), std::nextafter(1.0, 2.0));
}

TEST(NumericPrefix, SurvivesAbsurdInput)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Overflow is expected to give a signed infinity and underflow 0. Digits and exponent have to
    // be weighed together: 100000 zeros after the point and then 1e100001 make 10^-100001 *
    // 10^100001 = 1, though neither factor fits a double.
    const struct {
        std::string name;
        std::string text;
        double expected;
    } cases[] = {
        {"huge exponent", "1e999999999999", inf},
        {"huge negative", "-1e999999999999", -inf},
        {"exponent with many digits", "1e" + std::string(100000, '9'), inf},
        {"tiny exponent", "1e-999999999999", 0},
        {"many integer digits", std::string(100000, '9'), inf},
        {"many zeros then an exponent", "0." + std::string(100000, '0') + "1e100001", 1},
        {"many leading zeros", std::string(100000, '0') + "12", 12},
        {"huge digits, huge negative exponent", std::string(1000, '1') + "e-999999999999", 0},
        {"long hexadecimal", "&H" + std::string(10000, 'F'), inf},
    };
    for (const auto &c : cases) {
        // Traces the name, as the texts run to 100000 characters.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numericPrefix(c.text), c.expected);
    }
}

TEST(Rounding, TiesGoToEvenAndRangesAreCheckedOrHeld)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The range is judged after rounding. 32767.5 ties to the even 32768 and no longer fits 16
    // bits, while -32768.5 ties to the even -32768 and does.
    const struct {
        double value;
        std::optional<std::int16_t> to16;
        std::int32_t to32; // held to the range
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {-0.5, 0, 0},
        {2.4999999999999996, 2, 2},
        {-3.7, -4, -4},
        {-1.5, -2, -2},
        {4.5, 4, 4},
        {-0.0, 0, 0},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.5, -32768, -32768},
        {-32768.6, std::nullopt, -32769},
        {2147483647.4, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, INT32_MAX},
        {-2147483648.5, std::nullopt, -2147483647 - 1},
        {-2147483649.0, std::nullopt, INT32_MIN},
        {0x1p62, std::nullopt, INT32_MAX},
        {-0x1p62, std::nullopt, INT32_MIN},
        {1e300, std::nullopt, INT32_MAX},
        {inf, std::nullopt, INT32_MAX},
        {-inf, std::nullopt, INT32_MIN},
        {nan, std::nullopt, INT32_MAX},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(model::roundTo16(c.value), c.to16);
        // The 32-bit form has no empty result: values beyond the range stop at its nearer end, and
        // NaN gives the maximum.
        EXPECT_EQ(model::roundClampedTo32(c.value), c.to32);
    }
}

TEST(NumberFromText, RoundsTheNumericPrefixTo16Bits)
{
    // Empty means out of range, not unreadable: "abc" is 0. The hexadecimal wrap comes before the
    // range check, so "&HFFFF" is -1 and fits, while "&H10000" is 65536 and does not.
    const struct {
        std::string text;
        std::optional<std::int16_t> expected;
    } cases[] = {
        {"3.7", 4},      {"-1.5", -2},           {"2.5", 2},          {"abc", 0},
        {"", 0},         {"32767.4", 32767},     {"32767.5", std::nullopt},
        {"-32768.5", -32768}, {"99999", std::nullopt}, {"1e5", std::nullopt},
        {"&HFFFF", -1},  {"&H10000", std::nullopt}, {"1e999999999999", std::nullopt},
        {"\xEF\xBC\x93\xEF\xBC\x92\xEF\xBC\x97\xEF\xBC\x96\xEF\xBC\x98", std::nullopt}, // ３２７６８
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        EXPECT_EQ(model::numberFromText(c.text), c.expected);
    }
}

TEST(NumberText, SignedAndPlainForms)
{
    // The minimum is the awkward value: its magnitude, 9223372036854775808, does not fit an int64,
    // so it cannot be printed by negating it first.
    const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t value;
        std::string signedText;
        std::string plainText;
    } cases[] = {
        {5, " 5", "5"},
        {0, " 0", "0"},
        {-5, "-5", "-5"},
        {1, " 1", "1"},
        {-1, "-1", "-1"},
        {180, " 180", "180"},
        {12345, " 12345", "12345"},
        {min64, "-9223372036854775808", "-9223372036854775808"},
        {max64, " 9223372036854775807", "9223372036854775807"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The signed form puts a blank where the minus would stand, for zero as well, while the
        // plain form leaves it out.
        EXPECT_EQ(model::signedNumberText(c.value), c.signedText);
        EXPECT_EQ(model::plainNumberText(c.value), c.plainText);
    }
}

TEST(FloorIn32BitRange, FloorsWithinTheInt32Range)
{
    // Here too the range applies to the result: 2147483647.9 floors to the maximum and passes,
    // while -2147483648.5 floors to one below the minimum and is refused. Flooring goes towards
    // minus infinity, so even -1e-300 gives -1.
    const struct {
        double value;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {2.7, 2},
        {-2.5, -3},
        {-0.0, 0},
        {-1e-300, -1},
        {5, 5},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {-2147483648.5, std::nullopt}, // floors below the range
        {2147483647.9, std::numeric_limits<std::int32_t>::max()},
        {2147483648.0, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        // Comparing optionals keeps a refused value distinct from a floor of 0.
        EXPECT_EQ(model::floorIn32BitRange(c.value), c.expected);
    }
}

} // namespace
