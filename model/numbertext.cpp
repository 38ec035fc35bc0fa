// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace model {

namespace {

// A carriage return is not one: it ends the number like any other character.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of `c` as a digit in `radix` (8 or 16), or -1.
int radixDigit(char c, int radix)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// Walks the text one character at a time with blanks made invisible, so the
// number grammar below never has to think about them.
class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_text(text) { skipBlanks(); }

    // '\0' at the end: it cannot continue any number.
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }

    void advance()
    {
        ++m_pos;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// "&H"/"&O" digits, the cursor standing on the first one.
double radixNumber(Cursor &cursor, int radix)
{
    // Exact while below 2^53; anything that large is out of range for every
    // caller anyway, so the rounding beyond that does not matter.
    double value = 0;
    for (int digit = radixDigit(cursor.peek(), radix); digit >= 0;
         digit = radixDigit(cursor.peek(), radix)) {
        value = value * radix + digit;
        cursor.advance();
    }
    if (value >= 0x8000 && value <= 0xFFFF)
        value -= 0x10000; // 16-bit two's complement
    return value;
}

// More significant digits than any binary64 halfway point has (767), so
// cutting the rest off and keeping only whether it was zero cannot change the
// correctly rounded result, and memory stays bounded for absurd input.
constexpr std::size_t kMaxDigits = 800;

// Far beyond the binary64 range; accumulating stops there so that the
// exponent cannot overflow however many digits it has.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

double decimalNumber(Cursor &cursor)
{
    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.peek() == '-';
        cursor.advance();
    }

    // The value is 0.<digits> x 10^magnitude; leading zeros are not kept.
    std::string digits;
    bool droppedNonZero = false;
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    auto keepDigit = [&](char c) {
        if (digits.size() < kMaxDigits)
            digits += c;
        else if (c != '0')
            droppedNonZero = true;
    };

    for (; isDecimalDigit(cursor.peek()); cursor.advance()) {
        anyDigit = true;
        const char c = cursor.peek();
        if (digits.empty() && c == '0')
            continue;
        keepDigit(c);
        ++magnitude;
    }
    if (cursor.peek() == '.') {
        cursor.advance();
        for (; isDecimalDigit(cursor.peek()); cursor.advance()) {
            anyDigit = true;
            const char c = cursor.peek();
            if (digits.empty() && c == '0')
                --magnitude;
            else
                keepDigit(c);
        }
    }
    if (!anyDigit)
        return 0;

    // An exponent marker without digits ("1e") simply adds nothing.
    const char marker = cursor.peek();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        cursor.advance();
        bool negativeExponent = false;
        if (cursor.peek() == '+' || cursor.peek() == '-') {
            negativeExponent = cursor.peek() == '-';
            cursor.advance();
        }
        std::int64_t exponent = 0;
        for (; isDecimalDigit(cursor.peek()); cursor.advance()) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (cursor.peek() - '0');
        }
        magnitude += negativeExponent ? -exponent : exponent;
    }

    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    if (digits.empty())
        return zero;
    // Decided here so that the text handed to from_chars has a small exponent.
    if (magnitude > 310)
        return infinity;
    if (magnitude < -330)
        return zero;

    std::string normalised = negative ? "-0." : "0.";
    normalised += digits;
    if (droppedNonZero)
        normalised += '1';
    normalised += 'e';
    normalised += std::to_string(magnitude);

    double value = 0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return magnitude > 0 ? infinity : zero;
    return value;
}

// Nearest integer, ties to even, independent of the current rounding mode,
// for |value| < 2^62. Without a branch on the fraction: Draw rounds two
// coordinates a point, and a mispredicted branch there cost more than the
// rest of placing the point.
std::int64_t roundHalfEven(double value)
{
    const auto truncated = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(truncated); // exact, in (-1, 1)
    const std::int64_t odd = truncated & 1;
    const std::int64_t up = (fraction > 0.5) | ((fraction == 0.5) & odd);
    const std::int64_t down = (fraction < -0.5) | ((fraction == -0.5) & odd);
    return truncated + up - down;
}

template<typename Int>
std::optional<Int> roundToInt(double value)
{
    // Beyond 2^62 (or not finite) is beyond every range rounded to here.
    if (!(std::fabs(value) < 0x1p62))
        return std::nullopt;
    const std::int64_t rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

std::string toHalfWidth(std::string_view text)
{
    constexpr char32_t kFullWidthFirst = 0xFF01; // '！', for '!'
    constexpr char32_t kFullWidthLast = 0xFF5E;  // '～', for '~'
    constexpr char32_t kFullWidthOffset = 0xFEE0;
    constexpr char32_t kIdeographicSpace = 0x3000;

    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both ranges are three-byte sequences 1110xxxx 10xxxxxx 10xxxxxx.
        if (i + 2 < text.size()) {
            const auto b0 = static_cast<unsigned char>(text[i]);
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if ((b0 & 0xF0) == 0xE0 && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
                const char32_t code = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
                if (code == kIdeographicSpace || (code >= kFullWidthFirst && code <= kFullWidthLast)) {
                    result += code == kIdeographicSpace ? ' ' : static_cast<char>(code - kFullWidthOffset);
                    i += 2;
                    continue;
                }
            }
        }
        result += text[i];
    }
    return result;
}

double numericPrefix(std::string_view typed)
{
    const std::string text = toHalfWidth(typed);
    Cursor cursor(text);
    if (cursor.peek() == '&') {
        cursor.advance();
        const char prefix = cursor.peek();
        if (prefix != 'H' && prefix != 'h' && prefix != 'O' && prefix != 'o')
            return 0;
        cursor.advance();
        return radixNumber(cursor, prefix == 'H' || prefix == 'h' ? 16 : 8);
    }
    return decimalNumber(cursor);
}

std::optional<std::int16_t> roundTo16(double value)
{
    return roundToInt<std::int16_t>(value);
}

std::int32_t roundClampedTo32(double value)
{
    if (const auto rounded = roundToInt<std::int32_t>(value)) [[likely]]
        return *rounded;
    return value < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

std::optional<std::int16_t> numberFromText(std::string_view text)
{
    return roundTo16(numericPrefix(text));
}

std::string signedNumberText(std::int64_t value)
{
    // std::to_string copes with INT64_MIN, whose magnitude has no int64.
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string plainNumberText(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace model
