// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/imageindex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using model::f;
using model::Term;
using model::TermKind;

Term power(std::int16_t a, std::int16_t b)
{
    return {TermKind::Power, a, b};
}

Term exponential(std::int16_t a, std::int16_t b)
{
    return {TermKind::Exponential, a, b};
}

Term constant(std::int16_t a)
{
    return {TermKind::Constant, a, 1};
}

std::int64_t floorMod(std::int64_t x, std::int64_t m)
{
    const std::int64_t r = x % m;
    return r < 0 ? r + m : r;
}

// a * base^exponent mod m by plain repeated multiplication.
std::int64_t slowResidue(std::int64_t a, std::int64_t base, std::int64_t exponent, std::int64_t m)
{
    std::int64_t r = floorMod(a, m);
    for (std::int64_t i = 0; i < exponent; ++i)
        r = r * floorMod(base, m) % m;
    return r;
}

struct ImageCase {
    std::string name;
    std::vector<Term> terms;
    std::int16_t inp;
    std::int16_t t;
    std::optional<std::int32_t> expected;
};

void PrintTo(const ImageCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImageIndex : public testing::TestWithParam<ImageCase>
{};

TEST_P(ImageIndex, GivesTheExpectedPoint)
{
    const ImageCase &c = GetParam();
    EXPECT_EQ(f(c.terms, c.inp, c.t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ImageIndex,
    testing::Values(
        ImageCase{"DoubleAtOne", {power(2, 1)}, 1, 180, 3},
        ImageCase{"DoubleWrapsToOne", {power(2, 1)}, 90, 180, 1},
        ImageCase{"DoubleWrapsPastN", {power(2, 1)}, 100, 180, 21},
        ImageCase{"ConstantOnly", {constant(7)}, 3, 5, 3},
        ImageCase{"FractionIsFloored", {power(5, -1)}, 4, 180, 2},
        // 49 * pow(49, -1) is 0.99999999999999989 in binary64, and 8 * 2^-3 is 1.
        ImageCase{"FractionJustBelowOne", {power(49, -1)}, 49, 180, 1},
        ImageCase{"FractionExactlyOne", {power(8, -3)}, 2, 180, 2},
        ImageCase{"NegativeFractionIsFloored", {power(-5, -1)}, 4, 180, 179},
        ImageCase{"ExponentialInRange", {exponential(1, 2)}, 10, 180, 125},
        ImageCase{"NegativeConstantFlooredMod", {constant(-7)}, 0, 5, 4},
        ImageCase{"NegativeMultipleOfN", {constant(-10)}, 0, 5, 1},
        ImageCase{"ZeroToTheZero", {power(1, 0)}, 0, 180, 2},
        ImageCase{"ZeroBaseToTheZero", {exponential(1, 0)}, 0, 180, 2},
        ImageCase{"NegativeBaseFractionalPower", {exponential(1, -2)}, -3, 180, 180},
        ImageCase{"OneToNegativePowers", {exponential(3, -1), exponential(2, 1)}, -3, 180, 180},
        ImageCase{"SingletonCircle", {power(7, 3)}, 9, 1, 1},
        ImageCase{"SumOfAllKinds", {power(2, 1), exponential(3, 2), constant(-5), power(1, 3)},
                  4, 180, 116},
        // Beyond 2^53 the exact residue counts, not the rounded binary64 sum.
        ImageCase{"HugePowerOfTwo", {exponential(1, 2)}, 100,
                  180, slowResidue(1, 2, 100, 180) + 1},
        ImageCase{"HugePowerOfThree", {exponential(1, 3)}, 40, 7, slowResidue(1, 3, 40, 7) + 1},
        ImageCase{"HugeNegativeCoefficientNegativeBase", {exponential(-1, -3)}, 41,
                  1000, slowResidue(-1, -3, 41, 1000) + 1},
        ImageCase{"HugePowerTerm", {power(3, 41)}, -7, 999, slowResidue(3, -7, 41, 999) + 1},
        // The residue of 2^100 less a twentieth floors to one below it.
        ImageCase{"HugeMinusFraction", {exponential(1, 2), power(-5, -1)}, 100, 180,
                  floorMod(slowResidue(1, 2, 100, 180) - 1, 180) + 1},
        ImageCase{"OverflowingBinary64", {exponential(1, 2), exponential(1, 3)}, 2000, 32767,
                  (slowResidue(1, 2, 2000, 32767) + slowResidue(1, 3, 2000, 32767)) % 32767 + 1},
        // The fraction 0.99999999999999989 floors to 0 on its own, whatever
        // the residue it is added to.
        ImageCase{"HugeWithFractionJustBelowOne", {exponential(1, 2), power(49, -1)}, 49, 180,
                  slowResidue(1, 2, 49, 180) + 1},
        // 3^100 - 100^-10 lies just below 3^100; the fraction, 1e-20, is far
        // below what binary64 keeps beside a residue near 1000.
        ImageCase{"HugeMinusTinyFraction", {exponential(1, 3), power(-1, -10)}, 100, 1000,
                  floorMod(slowResidue(1, 3, 100, 1000) - 1, 1000) + 1},
        // 8192^4 is 2^52, still exact; the next factor takes the power past
        // 64 bits, where a 64-bit product once wrapped to 0.
        ImageCase{"PowerPast64Bits", {exponential(1, 8192)}, 5, 180, slowResidue(1, 8192, 5, 180) + 1},
        ImageCase{"JustOutside32Bits", {exponential(1, 2)}, 31, 1000, 2147483648 % 1000 + 1},
        ImageCase{"JustBelow32BitMinimum", {exponential(-1, 2), power(-3, -1)}, 31, 1000,
                  floorMod(-2147483648 - 1, 1000) + 1},
        // While the binary64 sum stays in the 32-bit range it is taken as it
        // is, rounding included: 2^60 + 1 is 2^60 there.
        ImageCase{"RoundingKeptInRange", {exponential(1, 2), constant(1), exponential(-1, 2)}, 60,
                  180, 1},
        ImageCase{"HugeTermsCancel", {exponential(1, 2), exponential(-1, 2), constant(5)}, 60, 180,
                  6},
        ImageCase{"EvenPowerOfNegativeBaseCancels",
                  {exponential(1, -2), constant(1), exponential(-1, 2)}, 60, 180, 1},
        // 2^64 + 1 - 4 * 2^62 with terms of 2^62 that are exact small integers.
        ImageCase{"HugeTermCancelledBySmallOnes",
                  {exponential(1, 2), constant(1), power(-16384, 8), power(-16384, 8),
                   power(-16384, 8), power(-16384, 8)},
                  64, 180, 1},
        // 0 * 2^2000 is NaN in binary64 but the term is truly 0.
        ImageCase{"ZeroCoefficientOnOverflow", {exponential(0, 2), constant(5)}, 2000, 180, 6},
        ImageCase{"ZeroToNegativePower", {power(1, -1)}, 0, 180, std::nullopt},
        ImageCase{"ZeroBaseNegativeExponent", {constant(3), exponential(2, 0)}, -1, 180,
                  std::nullopt},
        ImageCase{"ZeroPoints", {power(2, 1)}, 5, 0, std::nullopt},
        ImageCase{"NegativePoints", {}, 5, -3, std::nullopt}),
    [](const testing::TestParamInfo<ImageCase> &caseInfo) { return caseInfo.param.name; });

TEST(ImageIndexRules, EmptyFunctionMapsEveryPointToOne)
{
    for (const std::int16_t t : {1, 2, 180, 32767}) {
        for (const std::int16_t inp : {-32768, -1, 0, 1, 90, 32767}) {
            SCOPED_TRACE(testing::Message() << "t " << t << " inp " << inp);
            EXPECT_EQ(f({}, inp, t), 1);
        }
    }
}

TEST(ImageIndexRules, DoublingFollowsTheFlooredModulo)
{
    const Term doubling[] = {power(2, 1)};
    for (std::int16_t inp = -400; inp <= 400; ++inp) {
        SCOPED_TRACE(inp);
        EXPECT_EQ(f(doubling, inp, 180), floorMod(2 * inp, 180) + 1);
    }
}

// Every x up to the largest point, with residues kept by one multiplication a step.
TEST(ImageIndexRules, ExponentialsStayExactForEveryPoint)
{
    constexpr std::int16_t t = 32767;
    const struct {
        std::int16_t a, base;
    } cases[] = {{1, 2}, {1, 3}, {-1, -3}, {-7, -2}, {5, 32767}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.base << "^x");
        const Term terms[] = {exponential(c.a, c.base)};
        std::int64_t residue = floorMod(c.a, t);
        for (std::int32_t x = 0; x <= 32767; ++x) {
            ASSERT_EQ(f(terms, static_cast<std::int16_t>(x), t), residue + 1) << "x " << x;
            residue = residue * floorMod(c.base, t) % t;
        }
    }
}

// More huge exponentials than the evaluation keeps tables for, so that
// tables are refilled within one call and between calls.
TEST(ImageIndexRules, ManyHugeExponentialsAtOnce)
{
    constexpr std::int16_t t = 32749;
    std::vector<Term> terms;
    for (std::int16_t base = 2; base <= 13; ++base)
        terms.push_back(exponential(base % 2 ? -1 : 1, base));
    for (const std::int16_t inp : {100, 5000, 32767, 100}) {
        std::int64_t expected = 0;
        for (const Term &term : terms)
            expected += slowResidue(term.a, term.b, inp, t);
        SCOPED_TRACE(inp);
        EXPECT_EQ(f(terms, inp, t), expected % t + 1);
        EXPECT_EQ(f(std::span(terms).first(1), inp, t), slowResidue(1, 2, inp, t) + 1);
    }
}

// Each thread cycles through more huge exponentials than there are tables,
// so that tables are refilled all the time: one shared between threads would
// be overwritten under another thread's feet.
TEST(ImageIndexRules, ConcurrentCallsDoNotInterfere)
{
    constexpr std::int16_t t = 32749;
    constexpr int kBases = 9;
    auto sweep = [](int firstBase, int &mismatches) {
        std::int64_t residues[kBases];
        for (int k = 0; k < kBases; ++k)
            residues[k] = slowResidue(1, firstBase + 4 * k, 40, t);
        for (std::int16_t x = 40; x <= 600; ++x) {
            for (int k = 0; k < kBases; ++k) {
                const auto base = static_cast<std::int16_t>(firstBase + 4 * k);
                const Term terms[] = {exponential(1, base)};
                if (f(terms, x, t) != residues[k] + 1)
                    ++mismatches;
                residues[k] = residues[k] * base % t;
            }
        }
    };
    int mismatches[4] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(sweep, 3 + i, std::ref(mismatches[i]));
    for (std::thread &thread : threads)
        thread.join();
    for (const int count : mismatches)
        EXPECT_EQ(count, 0);
}

TEST(ImageIndexRules, LargeFixedExponentsStayExact)
{
    constexpr std::int16_t t = 32749;
    const Term terms[] = {power(-3, 32767)};
    for (const std::int16_t inp : {-32768, -2, 2, 3, 181, 32767}) {
        SCOPED_TRACE(inp);
        EXPECT_EQ(f(terms, inp, t), slowResidue(-3, inp, 32767, t) + 1);
    }
}

// 3^x - x^-10 at N = 1000 lies just below the integer 3^x at every point
// beyond 2^31 (from x = 20 on); it once floored to 3^x at 979 of them.
TEST(ImageIndexRules, TinyNegativeFractionFloorsBelowHugeIntegers)
{
    constexpr std::int16_t t = 1000;
    const Term terms[] = {exponential(1, 3), power(-1, -10)};
    for (std::int16_t inp = 20; inp <= t; ++inp) {
        SCOPED_TRACE(inp);
        EXPECT_EQ(f(terms, inp, t), floorMod(slowResidue(1, 3, inp, t) - 1, t) + 1);
    }
}

// The arithmetic followed literally: pow for every power, a binary64 sum,
// and exact residues by repeated multiplication once that sum leaves the
// 32-bit range.
struct Reference {
    std::optional<std::int32_t> value;
    bool binary64InRange = false;
};

Reference referenceImage(const std::vector<Term> &terms, std::int16_t inp, std::int16_t t)
{
    if (t <= 0)
        return {};
    bool integerSoFar = true;
    std::int64_t integerPart = 0;
    double sum = 0;
    for (const Term &term : terms) {
        if (term.kind == TermKind::Constant) {
            if (integerSoFar)
                integerPart += term.a;
            else
                sum += term.a;
            continue;
        }
        const double base = term.kind == TermKind::Power ? inp : term.b;
        const double exponent = term.kind == TermKind::Power ? term.b : inp;
        if (base == 0 && exponent < 0)
            return {};
        const double value = term.a * std::pow(base, exponent);
        if (integerSoFar)
            sum = static_cast<double>(integerPart) + value;
        else
            sum += value;
        integerSoFar = false;
    }
    if (integerSoFar)
        sum = static_cast<double>(integerPart);
    if (std::isfinite(sum) && std::floor(sum) >= std::numeric_limits<std::int32_t>::min()
        && std::floor(sum) <= std::numeric_limits<std::int32_t>::max()) {
        return {static_cast<std::int32_t>(floorMod(static_cast<std::int64_t>(std::floor(sum)), t) + 1),
                true};
    }

    std::int64_t residue = 0;
    double fractions = 0;
    for (const Term &term : terms) {
        const std::int64_t base = term.kind == TermKind::Power ? inp : term.b;
        const std::int64_t exponent =
            term.kind == TermKind::Constant ? 0 : term.kind == TermKind::Power ? term.b : inp;
        if (exponent >= 0)
            residue += slowResidue(term.a, base, exponent, t);
        else if (base == 1 || base == -1)
            residue += floorMod(term.a * (base == 1 || exponent % 2 == 0 ? 1 : -1), t);
        else
            fractions += term.a * std::pow(double(base), double(exponent));
    }
    // floor(I + F) with I an integer is I + floor(F).
    const std::int64_t total = residue % t + static_cast<std::int64_t>(std::floor(fractions));
    return {static_cast<std::int32_t>(floorMod(total, t) + 1), false};
}

TEST(ImageIndexRules, AgreesWithTheLiteralArithmetic)
{
    std::mt19937 random(20240611);
    auto uniform = [&](int low, int high) {
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    // Mostly small numbers, so that many sums stay in the 32-bit range, some
    // near 2^31, and now and then anything at all.
    auto coefficient = [&] {
        switch (uniform(0, 3)) {
        case 0: return uniform(-32768, 32767);
        case 1: return uniform(-1, 1);
        default: return uniform(-6, 6);
        }
    };
    auto exponent = [&] {
        switch (uniform(0, 5)) {
        case 0: return uniform(-32768, 32767);
        case 1: return uniform(-70, 70);
        case 2: return uniform(28, 34);
        default: return uniform(-4, 6);
        }
    };
    auto point = [&] {
        switch (uniform(0, 3)) {
        case 0: return uniform(-32768, 32767);
        case 1: return uniform(28, 70);
        default: return uniform(-12, 12);
        }
    };
    // a multiple of inp^k over inp^k: whole numbers, or binary64 values
    // just below them, which decide the floor.
    auto nearWholeFraction = [&](std::int16_t inp) {
        const std::int16_t k = uniform(1, 3);
        const double divisor = std::pow(std::abs(double(inp)), k);
        const double multiple = uniform(-40, 40) * divisor;
        if (inp == 0 || std::abs(multiple) > 32767)
            return power(uniform(-49, 49), -k);
        return power(static_cast<std::int16_t>(multiple), static_cast<std::int16_t>(-k));
    };
    auto term = [&](std::int16_t inp) {
        switch (uniform(0, 6)) {
        case 0:
        case 1: return power(coefficient(), exponent());
        case 2:
        case 3: return exponential(coefficient(), point());
        case 4: return nearWholeFraction(inp);
        default: return constant(coefficient());
        }
    };

    int inRange = 0;
    int outOfRange = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::int16_t inp = i % 2 ? point() : exponent();
        std::vector<Term> terms(uniform(0, 6));
        for (Term &entry : terms)
            entry = term(inp);
        const std::int16_t t = i % 3 ? uniform(1, 32767) : uniform(1, 200);

        const Reference expected = referenceImage(terms, inp, t);
        ASSERT_EQ(f(terms, inp, t), expected.value) << [&] {
            std::string text = "inp " + std::to_string(inp) + " t " + std::to_string(t) + ":";
            for (const Term &entry : terms)
                text += " (" + std::to_string(int(entry.kind)) + ", " + std::to_string(entry.a)
                        + ", " + std::to_string(entry.b) + ")";
            return text;
        }();
        if (expected.value)
            ++(expected.binary64InRange ? inRange : outOfRange);
    }
    // Both arithmetics must really have been exercised.
    EXPECT_GT(inRange, 4000);
    EXPECT_GT(outOfRange, 4000);
}

} // namespace
