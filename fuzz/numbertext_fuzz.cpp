// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as typed text: numericPrefix and numberFromText must agree
// with each other, read full-width forms as ASCII, ignore blanks wherever they
// stand, round exactly like the C library's strtod, and read back every
// number text they produce.

#include "fuzz/fuzzcheck.h"
#include "model/numbertext.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What the reading skips; a carriage return is not among them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Bit for bit, so that -0.0 and 0.0 count as different results.
bool sameDouble(double x, double y)
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

std::string withoutBlanks(std::string_view text)
{
    std::string result;
    for (char c : text) {
        if (!isBlank(c))
            result += c;
    }
    return result;
}

// A blank of every kind in turn before, between and after the characters.
std::string withBlanksEverywhere(std::string_view text)
{
    static constexpr char kBlanks[] = {' ', '\t', '\n'};
    std::string result(1, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        result += kBlanks[i % std::size(kBlanks)];
    }
    return result;
}

// strtod knows neither D exponents nor blanks inside numbers, but rounds
// correctly, so on the characters both grammars share it must give the same
// value. Anything else ends the number for numericPrefix anyway.
void checkAgainstStrtod(std::string_view compact, double prefix)
{
    if (!compact.empty() && compact.front() == '&')
        return;
    std::string shared;
    for (char c : compact) {
        if (c == 'd' || c == 'D')
            c = 'e';
        if (!std::strchr("0123456789+-.eE", c) || c == '\0')
            break;
        shared += c;
    }
    const double expected = std::strtod(shared.c_str(), nullptr);
    FUZZ_CHECK(sameDouble(prefix, expected));
}

// "&H"/"&O" digits below 2^52 are exact, so from_chars gives the value.
void checkRadixNumber(std::string_view compact, double prefix)
{
    if (compact.size() < 2 || compact[0] != '&')
        return;
    const char marker = compact[1];
    int radix = 0;
    if (marker == 'H' || marker == 'h')
        radix = 16;
    else if (marker == 'O' || marker == 'o')
        radix = 8;
    if (radix == 0) {
        FUZZ_CHECK(sameDouble(prefix, 0.0));
        return;
    }
    const std::string_view digits = compact.substr(2);
    std::size_t count = 0;
    while (count < digits.size()
           && (radix == 16 ? std::isxdigit(static_cast<unsigned char>(digits[count]))
                           : digits[count] >= '0' && digits[count] <= '7'))
        ++count;
    if (count == 0) {
        FUZZ_CHECK(sameDouble(prefix, 0.0));
        return;
    }
    if (count > (radix == 16 ? 13u : 17u))
        return;
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + count, value, radix);
    double expected = static_cast<double>(value);
    if (value >= 0x8000 && value <= 0xFFFF)
        expected -= 0x10000;
    FUZZ_CHECK(sameDouble(prefix, expected));
}

// Round half to even into the range given by its bounds' halves.
template<typename Rounded>
void checkRounding(double value, const Rounded &rounded, double lowestTie, double highestTie)
{
    const bool inRange = value >= lowestTie && value < highestTie; // false for NaN
    FUZZ_CHECK(rounded.has_value() == inRange);
    if (!rounded)
        return;
    const double distance = std::fabs(value - static_cast<double>(*rounded));
    FUZZ_CHECK(distance <= 0.5);
    if (distance == 0.5)
        FUZZ_CHECK(*rounded % 2 == 0);
}

void checkRoundTrip(std::int64_t value)
{
    const bool fits = value >= INT16_MIN && value <= INT16_MAX;
    for (const std::string &text : {model::signedNumberText(value), model::plainNumberText(value)}) {
        const auto read = model::numberFromText(text);
        FUZZ_CHECK(read.has_value() == fits);
        if (read)
            FUZZ_CHECK(*read == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const double prefix = model::numericPrefix(text);
    FUZZ_CHECK(!std::isnan(prefix));

    // Blanks put between the bytes of a full-width form would break it, so
    // the grammar is checked on the ASCII forms.
    const std::string ascii = model::toHalfWidth(text);
    FUZZ_CHECK(model::toHalfWidth(ascii) == ascii);
    FUZZ_CHECK(sameDouble(model::numericPrefix(ascii), prefix));
    const std::string compact = withoutBlanks(ascii);
    // Unless taking blanks out joined stray bytes (not UTF-8) into a new full-width form.
    if (model::toHalfWidth(compact) == compact)
        FUZZ_CHECK(sameDouble(model::numericPrefix(compact), prefix));
    FUZZ_CHECK(sameDouble(model::numericPrefix(withBlanksEverywhere(ascii)), prefix));
    checkAgainstStrtod(compact, prefix);
    checkRadixNumber(compact, prefix);

    const auto number = model::numberFromText(text);
    FUZZ_CHECK(number == model::roundTo16(prefix));
    checkRounding(prefix, number, -32768.5, 32767.5);
    // Coordinates are held to the 32-bit range rather than refused.
    const std::int32_t coordinate = model::roundClampedTo32(prefix);
    if (prefix >= -2147483648.5 && prefix < 2147483647.5)
        checkRounding(prefix, std::optional<std::int32_t>(coordinate), -2147483648.5, 2147483647.5);
    else
        FUZZ_CHECK(coordinate == (prefix < 0 ? INT32_MIN : INT32_MAX));

    const auto floored = model::floorIn32BitRange(prefix);
    FUZZ_CHECK(floored.has_value()
               == (std::isfinite(prefix) && std::floor(prefix) >= -0x1p31 && std::floor(prefix) < 0x1p31));
    if (floored)
        FUZZ_CHECK(static_cast<double>(*floored) == std::floor(prefix));

    if (number)
        checkRoundTrip(*number);
    if (size >= sizeof(std::int64_t)) {
        std::int64_t raw;
        std::memcpy(&raw, data, sizeof raw);
        checkRoundTrip(raw);
        checkRoundTrip(static_cast<std::int16_t>(raw));
    }
    return 0;
}
