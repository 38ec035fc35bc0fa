// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Random term lists through model::f, compared with the arithmetic written out
// the slow way: the binary64 sum term by term through pow, and, when that
// leaves the 32-bit range, the exact residue of the integer-valued terms plus
// the floor of the fractional ones' binary64 sum.
//
// Input: inp and t (two little-endian int16 each), then up to eight terms of
// five bytes: kind (modulo 3), a, b.

#include "fuzz/fuzzcheck.h"
#include "model/imageindex.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using model::Term;
using model::TermKind;

constexpr std::size_t kMaxTerms = 8;

struct Input {
    std::int16_t inp = 0;
    std::int16_t t = 0;
    std::vector<Term> terms;
};

std::int16_t read16(const std::uint8_t *data)
{
    return static_cast<std::int16_t>(data[0] | data[1] << 8);
}

std::optional<Input> decode(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return std::nullopt;
    Input input;
    input.inp = read16(data);
    input.t = read16(data + 2);
    for (std::size_t at = 4; at + 5 <= size && input.terms.size() < kMaxTerms; at += 5) {
        Term term;
        term.kind = static_cast<TermKind>(data[at] % 3);
        term.a = read16(data + at + 1);
        term.b = read16(data + at + 3);
        input.terms.push_back(term);
    }
    return input;
}

struct Operands {
    std::int64_t base;
    std::int64_t exponent;
};

Operands operandsOf(const Term &term, std::int16_t inp)
{
    return term.kind == TermKind::Power ? Operands{inp, term.b} : Operands{term.b, inp};
}

bool hasNoFiniteValue(const Term &term, std::int16_t inp)
{
    const auto [base, exponent] = operandsOf(term, inp);
    return term.kind != TermKind::Constant && base == 0 && exponent < 0;
}

bool isIntegerValued(const Term &term, std::int16_t inp)
{
    const auto [base, exponent] = operandsOf(term, inp);
    return term.kind == TermKind::Constant || exponent >= 0 || base == 1 || base == -1;
}

// Constants add up exactly until the first other term; from then on
// everything is binary64, each term a * pow(base, exponent).
double binary64Sum(const std::vector<Term> &terms, std::int16_t inp)
{
    std::int64_t constants = 0;
    std::optional<double> sum;
    for (const Term &term : terms) {
        double value;
        if (term.kind == TermKind::Constant) {
            if (!sum) {
                constants += term.a;
                continue;
            }
            value = term.a;
        } else {
            const auto [base, exponent] = operandsOf(term, inp);
            value = term.a * std::pow(double(base), double(exponent));
        }
        sum = sum ? *sum + value : double(constants) + value;
    }
    return sum ? *sum : double(constants);
}

std::int64_t floorMod(std::int64_t x, std::int64_t m)
{
    const std::int64_t r = x % m;
    return r < 0 ? r + m : r;
}

// The binary64 sum of the terms that are not integer-valued, in list order.
double fractionSum(const std::vector<Term> &terms, std::int16_t inp)
{
    double sum = 0;
    for (const Term &term : terms) {
        if (isIntegerValued(term, inp))
            continue;
        const auto [base, exponent] = operandsOf(term, inp);
        sum += term.a * std::pow(double(base), double(exponent));
    }
    return sum;
}

// The integer-valued terms' true sum modulo t; the others are left out.
std::int64_t exactResidue(const std::vector<Term> &terms, std::int16_t inp, std::int64_t t)
{
    std::int64_t residue = 0;
    for (const Term &term : terms) {
        if (!isIntegerValued(term, inp))
            continue;
        std::int64_t value = floorMod(term.a, t);
        if (term.kind != TermKind::Constant) {
            auto [base, exponent] = operandsOf(term, inp);
            if (exponent < 0) // base 1 or -1
                exponent = -exponent;
            std::int64_t power = 1 % t;
            for (std::int64_t square = floorMod(base, t); exponent != 0; exponent >>= 1) {
                if (exponent & 1)
                    power = power * square % t;
                square = square * square % t;
            }
            value = value * power % t;
        }
        residue = (residue + value) % t;
    }
    return residue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto input = decode(data, size);
    if (!input)
        return 0;
    const auto &[inp, t, terms] = *input;

    const auto result = model::f(terms, inp, t);
    FUZZ_CHECK(model::f(terms, inp, t) == result);

    bool undefined = t <= 0;
    bool integerValued = true;
    for (const Term &term : terms) {
        undefined = undefined || hasNoFiniteValue(term, inp);
        integerValued = integerValued && isIntegerValued(term, inp);
    }
    FUZZ_CHECK(result.has_value() == !undefined);
    if (!result)
        return 0;
    FUZZ_CHECK(*result >= 1 && *result <= t);

    // Beyond the 32-bit range: the integer part exactly, plus the floor of
    // the fractions' binary64 sum (floor(I + F) is I + floor(F)).
    const double sum = binary64Sum(terms, inp);
    if (sum >= -0x1p31 && sum < 0x1p31)
        FUZZ_CHECK(*result == floorMod(static_cast<std::int64_t>(std::floor(sum)), t) + 1);
    else if (integerValued)
        FUZZ_CHECK(*result == exactResidue(terms, inp, t) + 1);
    else
        FUZZ_CHECK(*result == floorMod(exactResidue(terms, inp, t)
                                           + static_cast<std::int64_t>(std::floor(fractionSum(terms, inp))),
                                       t) + 1);
    return 0;
}
