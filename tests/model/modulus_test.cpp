// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/modulus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

using model::Modulus;

// Checks modular arithmetic against a table of worked results. Each row pairs a modulus with a
// small function that calls one operation; the test builds a Modulus from the row, passes it to
// that function and compares the residue. The expected values lie from 0 to the modulus less one,
// for negative arguments too: -181 modulo 180 gives 179.
struct ModulusCase {
    std::string name;
    std::int32_t modulus;
    // Holding the call as a function lets reduce, residue, add, multiply and power share one table
    // although their arguments differ.
    std::function<std::int32_t(const Modulus &)> operation;
    std::int32_t expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ModulusCase &c, std::ostream *os)
{
    *os << c.name;
}

class ModulusArithmetic : public testing::TestWithParam<ModulusCase>
{};

TEST_P(ModulusArithmetic, GivesTheExpectedResidue)
{
    const ModulusCase &c = GetParam();
    // The temporary Modulus lives until the comparison is done, so an operation may use its
    // reference but must not keep it.
    EXPECT_EQ(c.operation(Modulus(c.modulus)), c.expected);
}

// The 1 is widened before the shift, since shifting an int by 64 is undefined. 2^64 ends in 616,
// hence 616 modulo 1000, and 1000 - 616 = 384 for its negative.
constexpr __int128 kTwoTo64 = static_cast<__int128>(1) << 64;
// Inverting the unsigned top bit leaves the 127 lower bits set, 2^127 - 1, without overflowing a
// signed shift.
constexpr __int128 kInt128Max = ~(static_cast<unsigned __int128>(1) << 127);
// Written as -max - 1 because +2^127 has no signed 128-bit form to negate. The two extremes agree:
// 2^127 - 1 leaves 26779 modulo 32749, so 2^127 leaves 26780 and -2^127 leaves 32749 - 26780 =
// 5969.
constexpr __int128 kInt128Min = -kInt128Max - 1;

// Expected values worked out apart from the code (2^15 is 1 modulo 32767).
INSTANTIATE_TEST_SUITE_P(
    Table, ModulusArithmetic,
    testing::Values(
        ModulusCase{"ReduceLargestArgument", 32767,
                    [](const Modulus &m) { return m.reduce(std::numeric_limits<std::int32_t>::max()); }, 1},
        ModulusCase{"ReduceBelowModulus", 180, [](const Modulus &m) { return m.reduce(179); }, 179},
        ModulusCase{"ResidueOfZero", 180, [](const Modulus &m) { return m.residue(0); }, 0},
        ModulusCase{"ResidueOfMinusOne", 180, [](const Modulus &m) { return m.residue(-1); }, 179},
        ModulusCase{"ResidueOfNegativeMultiple", 180, [](const Modulus &m) { return m.residue(-180); }, 0},
        ModulusCase{"ResidueJustBelowNegativeMultiple", 180,
                    [](const Modulus &m) { return m.residue(-181); }, 179},
        ModulusCase{"ResidueOfInt64Min", 32749,
                    [](const Modulus &m) { return m.residue(std::numeric_limits<std::int64_t>::min()); },
                    5400},
        ModulusCase{"ResidueBeyond64Bits", 1000, [](const Modulus &m) { return m.residue(kTwoTo64); }, 616},
        ModulusCase{"ResidueBelowMinus64Bits", 1000, [](const Modulus &m) { return m.residue(-kTwoTo64); },
                    384},
        ModulusCase{"ResidueOfInt128Max", 32749, [](const Modulus &m) { return m.residue(kInt128Max); },
                    26779},
        ModulusCase{"ResidueOfInt128Min", 32749, [](const Modulus &m) { return m.residue(kInt128Min); },
                    5969},
        ModulusCase{"ResidueModuloOne", 1, [](const Modulus &m) { return m.residue(-12345); }, 0},
        ModulusCase{"AddWrapsOnce", 32767, [](const Modulus &m) { return m.add(32766, 32766); }, 32765},
        ModulusCase{"AddToExactlyModulus", 180, [](const Modulus &m) { return m.add(100, 80); }, 0},
        ModulusCase{"MultiplyLargestResidues", 32767, [](const Modulus &m) { return m.multiply(32766, 32766); },
                    1},
        ModulusCase{"ZeroToTheZero", 180, [](const Modulus &m) { return m.power(0, 0); }, 1},
        ModulusCase{"ZeroToTheZeroModuloOne", 1, [](const Modulus &m) { return m.power(0, 0); }, 0},
        ModulusCase{"PowerOfZero", 180, [](const Modulus &m) { return m.power(0, 5); }, 0},
        ModulusCase{"PowerOfTwoBeyond64Bits", 180, [](const Modulus &m) { return m.power(2, 100); }, 16},
        ModulusCase{"PowerOfTwoModuloMersenne", 32767, [](const Modulus &m) { return m.power(2, 100); }, 1024},
        ModulusCase{"MinusOneToAnOddPower", 32767, [](const Modulus &m) { return m.power(32766, 32767); },
                    32766},
        ModulusCase{"LargestExponent", 32749, [](const Modulus &m) { return m.power(12345, 32767); }, 19399}),
    [](const testing::TestParamInfo<ModulusCase> &caseInfo) { return caseInfo.param.name; });

} // namespace
