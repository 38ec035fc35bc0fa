// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/powertable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using model::Modulus;
using model::PowerTable;

// Every exponent, against powers kept by one multiplication a step.
TEST(PowerTable, GivesEveryPowerUpToTheLargestPoint)
{
    const struct {
        std::int32_t modulus, base;
    } cases[] = {{32767, 2}, {32767, 32766}, {32749, 12345}, {180, 0}, {1, 0}, {2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << "^e mod " << c.modulus);
        const PowerTable table(c.base, Modulus(c.modulus));
        std::int64_t expected = 1 % c.modulus;
        for (std::int32_t e = 0; e <= 32767; ++e) {
            ASSERT_EQ(table.power(e), expected) << "e " << e;
            expected = expected * c.base % c.modulus;
        }
    }
}

// More bases than a thread keeps tables for, visited twice, each under two
// moduli in turn: every answer must come from the table of its own base and
// modulus.
TEST(PowerTable, KeptTablesAnswerForTheirOwnBaseAndModulus)
{
    for (int round = 0; round < 2; ++round) {
        for (std::int32_t base = 2; base <= 13; ++base) {
            for (const std::int32_t m : {32749, 1000}) {
                SCOPED_TRACE(testing::Message() << "round " << round << " base " << base << " mod " << m);
                const Modulus modulus(m);
                const PowerTable &table = model::powerTableFor(base, modulus);
                EXPECT_TRUE(table.holds(base, modulus));
                EXPECT_EQ(table.power(300), modulus.power(base, 300));
            }
        }
    }
}

} // namespace
