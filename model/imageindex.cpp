#include "model/imageindex.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace model {

namespace {

// Integers below this magnitude are exact in binary64, and pow returns them
// exactly, so below it integer multiplication gives the very same value as
// pow without its cost.
constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;

// What exactPower() returns for a power of magnitude 2^53 or more. Not an
// optional: GCC 12 returns an optional through memory and reads it back in
// one wider load, a store-forwarding stall that cost more than the power.
constexpr std::int64_t kTooLarge = std::numeric_limits<std::int64_t>::max();

// base^exponent when its magnitude is below 2^53, kTooLarge otherwise.
// `exponent` must be >= 0 unless `base` is 1 or -1.
std::int64_t exactPower(std::int32_t base, std::int32_t exponent)
{
    if (base == 0)
        return exponent == 0 ? 1 : 0;
    if (base == 1)
        return 1;
    if (base == -1)
        return (exponent & 1) ? -1 : 1;

    // 2^(bits-1) <= magnitude < 2^bits bounds the power from both sides, which
    // settles most cases before multiplying anything.
    const auto magnitude = static_cast<std::uint32_t>(std::abs(base));
    const std::int64_t bits = std::bit_width(magnitude);
    const std::int64_t e = exponent;
    if (e * (bits - 1) >= 53)
        return kTooLarge;

    std::uint64_t result = 1;
    if (e * bits <= 53) {
        // Below 2^53 at every step, so nothing can overflow.
        std::uint64_t square = magnitude;
        for (std::uint32_t rest = exponent;;) {
            if (rest & 1)
                result *= square;
            rest >>= 1;
            if (rest == 0)
                break;
            square *= square;
        }
    } else {
        // Borderline: both factors of each product stay below 2^53, so the
        // product fits in 128 bits and can be checked.
        unsigned __int128 square = magnitude;
        unsigned __int128 wide = 1;
        for (std::uint32_t rest = exponent;;) {
            if (rest & 1) {
                wide *= square;
                if (wide >= kExactLimit)
                    return kTooLarge;
            }
            rest >>= 1;
            if (rest == 0)
                break;
            square *= square;
            // A remaining exponent bit will multiply this square into the result.
            if (square >= kExactLimit)
                return kTooLarge;
        }
        result = static_cast<std::uint64_t>(wide);
    }
    const auto value = static_cast<std::int64_t>(result);
    return base < 0 && (exponent & 1) ? -value : value;
}

// Arithmetic modulo t (1..32767). Every residue is below 2^15, so products
// fit in 32 bits and can be reduced without a division instruction (Lemire,
// Kaser and Kurz, "Faster remainder by direct computation"): a division per
// step would dominate modular exponentiation.
class Modulus
{
public:
    explicit Modulus(std::uint32_t modulus)
        : m_modulus(modulus), m_magic(~std::uint64_t{0} / modulus + 1)
    {}

    std::uint32_t reduce(std::uint32_t x) const
    {
        const std::uint64_t low = m_magic * x;
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(low) * m_modulus) >> 64);
    }

    // Floored residue. Near zero, the usual case, adding a multiple of the
    // modulus makes the value a non-negative 32-bit one with the same
    // residue, and no division is needed.
    std::uint32_t residue(__int128 x) const
    {
        const std::int64_t offset = std::int64_t{m_modulus} << 16;
        if (x >= -offset && x < (std::int64_t{1} << 31))
            return reduce(static_cast<std::uint32_t>(static_cast<std::int64_t>(x) + offset));
        const auto m = static_cast<std::int64_t>(m_modulus);
        std::int64_t r;
        if (x >= std::numeric_limits<std::int64_t>::min() && x <= std::numeric_limits<std::int64_t>::max())
            r = static_cast<std::int64_t>(x) % m;
        else
            r = static_cast<std::int64_t>(x % m);
        return static_cast<std::uint32_t>(r < 0 ? r + m : r);
    }

    std::uint32_t multiply(std::uint32_t x, std::uint32_t y) const { return reduce(x * y); }

    std::uint32_t add(std::uint32_t x, std::uint32_t y) const
    {
        const std::uint32_t sum = x + y;
        return sum >= m_modulus ? sum - m_modulus : sum;
    }

    // Square and multiply; `base` is a residue. 0^0 is 1.
    std::uint32_t power(std::uint32_t base, std::uint32_t exponent) const
    {
        std::uint32_t result = reduce(1);
        for (; exponent != 0; exponent >>= 1) {
            if (exponent & 1)
                result = multiply(result, base);
            base = multiply(base, base);
        }
        return result;
    }

    std::uint32_t value() const { return m_modulus; }

private:
    std::uint32_t m_modulus;
    std::uint64_t m_magic;
};

// base^e modulo one t for every exponent e of an exponential term (the point,
// 0..32767), as base^(e mod 256) times base^(256 * (e / 256)). A diagram
// evaluates the same terms at every point, so this turns a modular
// exponentiation per point into one multiplication.
class PowerTable
{
public:
    bool holds(std::uint32_t base, const Modulus &modulus) const
    {
        return m_modulus == modulus.value() && m_base == base;
    }

    void fill(std::uint32_t base, const Modulus &modulus)
    {
        m_base = base;
        m_modulus = modulus.value();
        m_low[0] = static_cast<std::uint16_t>(modulus.reduce(1));
        for (std::size_t i = 1; i < m_low.size(); ++i)
            m_low[i] = static_cast<std::uint16_t>(modulus.multiply(m_low[i - 1], base));
        const std::uint32_t step = modulus.multiply(m_low.back(), base);
        m_high[0] = m_low[0];
        for (std::size_t i = 1; i < m_high.size(); ++i)
            m_high[i] = static_cast<std::uint16_t>(modulus.multiply(m_high[i - 1], step));
    }

    std::uint32_t power(std::uint32_t exponent, const Modulus &modulus) const
    {
        return modulus.multiply(m_low[exponent & 0xFF], m_high[exponent >> 8]);
    }

private:
    std::uint32_t m_base = 0;
    std::uint32_t m_modulus = 0; // 0: not filled yet
    std::array<std::uint16_t, 256> m_low{};
    std::array<std::uint16_t, 128> m_high{};
};

// base^exponent modulo t for an exponential term, exponent 0..32767.
std::uint32_t exponentialResidue(std::uint32_t base, std::uint32_t exponent, const Modulus &modulus)
{
    // Per thread, so concurrent drawings never share a table. A handful of
    // tables covers every huge exponential of any function typed by hand;
    // beyond that they are refilled in turn, which costs time, not results.
    thread_local std::array<PowerTable, 8> tables;
    thread_local std::size_t nextToFill = 0;
    for (const PowerTable &table : tables) {
        if (table.holds(base, modulus))
            return table.power(exponent, modulus);
    }
    PowerTable &table = tables[nextToFill];
    nextToFill = (nextToFill + 1) % tables.size();
    table.fill(base, modulus);
    return table.power(exponent, modulus);
}

struct PowerOperands {
    std::int32_t base;
    std::int32_t exponent;
};

PowerOperands operandsOf(const Term &term, std::int16_t inp)
{
    if (term.kind == TermKind::Power)
        return {inp, term.b};
    return {term.b, inp};
}

// Negative exponents give fractions, except on the bases 1 and -1.
bool isIntegerValued(PowerOperands operands)
{
    return operands.exponent >= 0 || operands.base == 1 || operands.base == -1;
}

// floor() for |x| < 2^63. std::floor is a library call on baseline x86-64,
// and this runs for every point; a truncated double is exact.
std::int64_t floorOf(double x)
{
    const auto truncated = static_cast<std::int64_t>(x);
    return static_cast<double>(truncated) > x ? truncated - 1 : truncated;
}

constexpr double kMin32 = -2147483648.0;
constexpr double kLimit32 = 2147483648.0;

// The sum as the arithmetic defines it: an exact integer while only
// constants have been added, binary64 from the first other value on.
class DefinedSum
{
public:
    void addConstant(std::int16_t a)
    {
        if (m_integer)
            m_integerPart += a;
        else
            m_real += a;
    }

    void addReal(double value)
    {
        if (m_integer) {
            m_real = static_cast<double>(m_integerPart) + value;
            m_integer = false;
        } else {
            m_real += value;
        }
    }

    bool isInteger() const { return m_integer; }
    std::int64_t integerPart() const { return m_integerPart; }
    double value() const { return m_integer ? static_cast<double>(m_integerPart) : m_real; }

private:
    bool m_integer = true;
    std::int64_t m_integerPart = 0;
    double m_real = 0;
};

// The sum exactly as the arithmetic is defined, every power through pow.
// Only needed when huge terms might cancel each other.
double literalSum(std::span<const Term> terms, std::int16_t inp)
{
    DefinedSum sum;
    for (const Term &term : terms) {
        if (term.kind == TermKind::Constant) {
            sum.addConstant(term.a);
            continue;
        }
        const auto [base, exponent] = operandsOf(term, inp);
        sum.addReal(term.a * std::pow(double(base), double(exponent)));
    }
    return sum.value();
}

// The point for a sum with this floor: floored modulo, so that negative sums
// still give 1..t.
std::int32_t pointFor(std::int32_t floor, std::int16_t t)
{
    std::int32_t r = floor % t;
    if (r < 0)
        r += t;
    return r + 1;
}

} // namespace

std::optional<std::int32_t> f(std::span<const Term> terms, std::int16_t inp, std::int16_t t)
{
    if (t <= 0)
        return std::nullopt;

    // One pass gathers both the binary64 sum (valid while no term reaches
    // 2^53) and what the exact residue needs, so that no term has to be
    // evaluated twice in the common cases.
    DefinedSum sum;

    __int128 exactSmall = 0; // integer-valued terms below 2^53: below 2^68 each
    double fractionalSum = 0;
    double smallMagnitude = 0; // of all terms but the huge ones
    // The signs of the terms of magnitude 2^53 and more.
    constexpr unsigned kHugePositive = 1;
    constexpr unsigned kHugeNegative = 2;
    unsigned hugeSigns = 0;
    std::uint32_t hugeResidue = 0;
    // Its set-up costs a division, which calls without huge terms or an
    // out-of-range sum never need.
    std::optional<Modulus> modulus;
    auto modulo = [&]() -> const Modulus & {
        if (!modulus)
            modulus.emplace(static_cast<std::uint32_t>(t));
        return *modulus;
    };

    for (const Term &term : terms) {
        if (term.kind == TermKind::Constant) {
            sum.addConstant(term.a);
            exactSmall += term.a;
            smallMagnitude += std::abs(term.a);
            continue;
        }

        const PowerOperands operands = operandsOf(term, inp);
        if (!isIntegerValued(operands)) {
            if (operands.base == 0)
                return std::nullopt; // 0 to a negative power
            const double value =
                term.a * std::pow(double(operands.base), double(operands.exponent));
            sum.addReal(value);
            fractionalSum += value;
            smallMagnitude += std::abs(value);
            continue;
        }

        if (const std::int64_t power = exactPower(operands.base, operands.exponent);
            power != kTooLarge) {
            const double value = term.a * static_cast<double>(power);
            sum.addReal(value);
            exactSmall += static_cast<__int128>(term.a) * power;
            smallMagnitude += std::abs(value);
            continue;
        }

        if (term.a == 0) {
            // Truly zero, but 0 times an overflowed pow is NaN in binary64,
            // and that NaN decides which arithmetic applies.
            sum.addReal(0.0 * std::pow(double(operands.base), double(operands.exponent)));
            continue;
        }

        const bool negative = (term.a < 0) != (operands.base < 0 && (operands.exponent & 1));
        hugeSigns |= negative ? kHugeNegative : kHugePositive;
        const Modulus &m = modulo();
        const std::uint32_t base = m.residue(operands.base);
        const auto exponent = static_cast<std::uint32_t>(operands.exponent);
        const std::uint32_t power = term.kind == TermKind::Exponential
                                        ? exponentialResidue(base, exponent, m)
                                        : m.power(base, exponent);
        hugeResidue = m.add(hugeResidue, m.multiply(m.residue(term.a), power));
    }

    // Which arithmetic applies depends on the binary64 sum. Huge terms of
    // one sign, each at least 2^53, that the others together cannot pull back
    // by 2^52 keep it far outside the 32-bit range (rounding is monotonic),
    // which settles it without evaluating them in binary64. Otherwise they
    // might cancel, and only the literal sum can tell.
    if (hugeSigns == 0) {
        if (sum.isInteger()) {
            if (sum.integerPart() >= std::numeric_limits<std::int32_t>::min()
                && sum.integerPart() <= std::numeric_limits<std::int32_t>::max())
                return pointFor(static_cast<std::int32_t>(sum.integerPart()), t);
        } else if (sum.value() >= kMin32 && sum.value() < kLimit32) { // NaN is outside
            return pointFor(static_cast<std::int32_t>(floorOf(sum.value())), t);
        }
    } else if (hugeSigns == (kHugePositive | kHugeNegative) || !(smallMagnitude < 0x1p52)) {
        const double literal = literalSum(terms, inp);
        if (literal >= kMin32 && literal < kLimit32)
            return pointFor(static_cast<std::int32_t>(floorOf(literal)), t);
    }

    const Modulus &m = modulo();
    const std::uint32_t integerResidue = m.add(m.residue(exactSmall), hugeResidue);
    if (fractionalSum == 0) // no fractions, or ones that cancel: nothing to floor
        return static_cast<std::int32_t>(integerResidue) + 1;
    const double total = static_cast<double>(integerResidue) + fractionalSum;
    if (total > -0x1p62 && total < 0x1p62)
        return static_cast<std::int32_t>(m.residue(floorOf(total))) + 1;
    // Only absurdly many fractional terms get here; fmod is exact for integers.
    double r = std::fmod(std::floor(total), static_cast<double>(t));
    if (r < 0)
        r += t;
    return static_cast<std::int32_t>(r) + 1;
}

} // namespace model
