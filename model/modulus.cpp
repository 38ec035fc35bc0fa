#include "model/modulus.h"

#include <cassert>

namespace model {

Modulus::Modulus(std::int32_t modulus)
    : m_modulus(modulus)
{
    assert(modulus >= 1 && modulus <= 32767);
}

std::int32_t Modulus::reduce(std::int32_t x) const
{
    assert(x >= 0);
    return x % m_modulus;
}

std::int32_t Modulus::residue(__int128 x) const
{
    // A 128-bit division is a library call several times slower than the
    // 64-bit instruction, and nearly every value fits in 64 bits.
    const auto narrow = static_cast<std::int64_t>(x);
    const auto r = static_cast<std::int32_t>(narrow == x ? narrow % m_modulus : x % m_modulus);
    return r < 0 ? r + m_modulus : r;
}

std::int32_t Modulus::add(std::int32_t x, std::int32_t y) const
{
    return reduce(x + y);
}

std::int32_t Modulus::multiply(std::int32_t x, std::int32_t y) const
{
    return reduce(x * y);
}

// Square and multiply: one step per bit of the exponent.
std::int32_t Modulus::power(std::int32_t base, std::int32_t exponent) const
{
    assert(exponent >= 0);
    std::int32_t result = reduce(1);
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = multiply(result, base);
        base = multiply(base, base);
    }
    return result;
}

} // namespace model
