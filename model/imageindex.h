// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/termlist.h"

namespace model {

// The image index: the number of the point that the chord from point `inp`
// goes to, for a circle of `t` points, under the sum of `terms`.
//
// The sum is taken in binary64 (an exact integer while only constants have
// been added) and floored. While that floor lies in the 32-bit signed range,
// the result is (floor mod t) + 1. Beyond it, or when the binary64 sum is not
// finite, the result is (I + floor(F)) mod t + 1: I the exact sum of the
// integer-valued terms, reduced by modular arithmetic, and F the binary64 sum
// of the fractional ones (negative exponents), which is floor(I + F) taken
// exactly. The modulo is floored, so the result is always in 1..t.
//
// nullopt when t <= 0, or when a term has no finite value (0 to a negative
// power).
std::optional<std::int32_t> f(std::span<const Term> terms, std::int16_t inp, std::int16_t t);

} // namespace model
