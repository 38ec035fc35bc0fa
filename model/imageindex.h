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
// finite, the result is the exact residue of the true sum: integer-valued
// terms reduced by modular arithmetic, fractional ones (negative exponents)
// summed in binary64. The modulo is floored, so the result is always in 1..t.
//
// nullopt when t <= 0, or when a term has no finite value (0 to a negative
// power).
std::optional<std::int32_t> f(std::span<const Term> terms, std::int16_t inp, std::int16_t t);

} // namespace model
