// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace model {

// The numbers are fixed: a term's kind is the index of the button that made it.
enum class TermKind : std::int16_t { Power = 0, Exponential = 1, Constant = 2 };

// Power: a*x^b; Exponential: a*b^x; Constant: a (b is then 1).
struct Term {
    TermKind kind = TermKind::Power;
    std::int16_t a = 0;
    std::int16_t b = 0;

    friend bool operator==(const Term &, const Term &) = default;
};

// The committed terms in entry order, followed by exactly one pending slot
// that term entry writes into. The pending slot is never part of the function.
class TermList
{
public:
    TermList() { reset(); }

    // One zeroed pending slot, nothing committed.
    void reset();

    Term &pending() { return m_terms.back(); }
    const Term &pending() const { return m_terms.back(); }

    // The pending slot becomes the last committed term; a zeroed slot follows.
    void commit();

    std::span<const Term> committed() const
    {
        return {m_terms.data(), m_terms.size() - 1};
    }

private:
    std::vector<Term> m_terms;
};

} // namespace model
