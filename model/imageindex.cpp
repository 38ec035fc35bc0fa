// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/imageindex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/modulus.h"
#include "model/numbertext.h"
#include "model/powertable.h"

namespace model {

namespace {

struct Operands {
    std::int32_t base;
    std::int32_t exponent;
};

// Power: inp^b; Exponential: b^inp. Only for those two kinds.
Operands operandsOf(const Term &term, std::int16_t inp)
{
    if (term.kind == TermKind::Power)
        return {inp, term.b};
    return {term.b, inp};
}

// 0 to a negative power.
bool hasNoValue(const Term &term, std::int16_t inp)
{
    if (term.kind == TermKind::Constant)
        return false;
    const Operands operands = operandsOf(term, inp);
    return operands.base == 0 && operands.exponent < 0;
}

// Negative exponents give fractions, except on the bases 1 and -1.
bool isIntegerValued(Operands operands)
{
    return operands.exponent >= 0 || operands.base == 1 || operands.base == -1;
}

// base^exponent for exponent >= 0 where pow's result is known without it:
// by integer multiplication while the power stays below 2^53 in magnitude,
// where binary64 holds it exactly and pow, within one ulp, returns that very
// value; and infinite (signed as the power) from 2^1024 on, where pow
// overflows. nullopt in between. Most terms typed (x, 2x, x^2) take the
// first way, and the powers beyond the 32-bit range mostly the second, both
// several times cheaper than pow.
std::optional<double> knownIntegerPower(std::int32_t base, std::int32_t exponent)
{
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (base == 0)
        return exponent == 0 ? 1.0 : 0.0;
    if (base == 1 || base == -1)
        return base == -1 && (exponent & 1) ? -1.0 : 1.0;
    if (exponent >= 1024) // a magnitude of at least 2 each time
        return base < 0 && (exponent & 1) ? -HUGE_VAL : HUGE_VAL;
    if (exponent > 53)
        return std::nullopt;
    __int128 power = 1; // below 2^53 * 2^15 in magnitude, beyond 64 bits
    for (std::int32_t k = 0; k < exponent; ++k) {
        power *= base;
        if (power >= kExact || power <= -kExact)
            return std::nullopt;
    }
    return double(power);
}

// a * base^exponent in binary64, the power taken as a real power.
double binary64Value(const Term &term, std::int16_t inp)
{
    const Operands operands = operandsOf(term, inp);
    if (operands.exponent >= 0) {
        if (const std::optional<double> power = knownIntegerPower(operands.base, operands.exponent))
            return term.a * *power;
    }
    return term.a * std::pow(double(operands.base), double(operands.exponent));
}

// The sum as the arithmetic defines it: an exact integer while only constants
// have been added, binary64 from the first other term on. (The integer is
// exact in binary64 too: it would take 2^38 constants to reach 2^53.)
double binary64Sum(std::span<const Term> terms, std::int16_t inp)
{
    std::int64_t constants = 0;
    std::optional<double> sum;
    for (const Term &term : terms) {
        if (term.kind == TermKind::Constant && !sum) {
            constants += term.a;
            continue;
        }
        const double value = term.kind == TermKind::Constant ? term.a : binary64Value(term, inp);
        sum = sum.value_or(double(constants)) + value;
    }
    return sum.value_or(double(constants));
}

// base^exponent modulo m for an integer-valued term. A negative exponent
// only comes with the base 1 or -1, whose powers depend on its parity alone.
//
// An exponential term has the same base at every point of a diagram, so its
// powers come from a table, one multiplication each instead of up to 30. That
// saves about 9 ms, close to 30 %, of a whole Draw of 2^x + 3^x + x^32767 at
// N = 32767 (31 -> 22 ms, BM_DrawHugeTerms/32767, in alternating runs) and
// about 4.5 of the 6.8 ms that the 32767 points of BM_ImageIndex take. A
// function without an exponential term, such as 2x, gains nothing from them.
std::int32_t exactPower(const Term &term, Operands operands, const Modulus &m)
{
    const std::int32_t base = m.residue(operands.base);
    if (term.kind == TermKind::Exponential && operands.exponent >= 0)
        return powerTableFor(base, m).power(operands.exponent);
    return m.power(base, std::abs(operands.exponent));
}

// The floored residue of the true sum: integer-valued terms exactly, the
// fractional ones summed in binary64 and added to the residue of the others.
std::int32_t exactResidue(std::span<const Term> terms, std::int16_t inp, const Modulus &m)
{
    std::int32_t integers = 0;
    double fractions = 0;
    for (const Term &term : terms) {
        if (term.kind == TermKind::Constant) {
            integers = m.add(integers, m.residue(term.a));
            continue;
        }
        const Operands operands = operandsOf(term, inp);
        if (isIntegerValued(operands))
            integers = m.add(integers, m.multiply(m.residue(term.a), exactPower(term, operands, m)));
        else
            fractions += binary64Value(term, inp);
    }
    // floor(I + F) is I + floor(F) for an integer I. Adding the residue to F
    // in binary64 first would round away a fraction too small for its
    // magnitude (3^x - x^-10 is just below an integer). Far inside the
    // 128-bit range: each fraction is at most 32768 in magnitude.
    return m.residue(integers + static_cast<__int128>(std::floor(fractions)));
}

} // namespace

// The binary64 sum alone decides which of the two arithmetics gives the
// point: while its floor lies in the 32-bit range, the floored remainder of
// that floor is the image; beyond it, and for a sum that is not finite, the
// exact residue of the true sum is.
std::optional<std::int32_t> f(std::span<const Term> terms, std::int16_t inp, std::int16_t t)
{
    if (t <= 0 || std::ranges::any_of(terms, [inp](const Term &term) { return hasNoValue(term, inp); }))
        return std::nullopt;
    const Modulus modulus(t);
    if (const std::optional<std::int32_t> floor = floorIn32BitRange(binary64Sum(terms, inp)))
        return modulus.residue(*floor) + 1;
    return exactResidue(terms, inp, modulus) + 1;
}

} // namespace model
