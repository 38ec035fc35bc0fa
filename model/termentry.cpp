// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/termentry.h"

#include "model/formulatext.h"
#include "model/numbertext.h"

namespace model {

// Answers go straight into the pending slot, and only commit() makes them part of the function, so
// a refused entry needs no undoing.
TermEntryResult enterTerm(TermList &terms, TermKind kind, std::string_view formula,
                          const AskFunction &ask)
{
    using Outcome = TermEntryResult::Outcome;
    Term &slot = terms.pending();
    slot.kind = kind;

    auto askNumber = [&](std::string_view prompt, std::int16_t &field) {
        const auto value = numberFromText(ask(prompt));
        // An answer such as 40000 leaves the field as it was.
        if (value)
            field = *value;
        return value.has_value();
    };

    bool inRange = true;
    if (kind == TermKind::Constant) {
        inRange = askNumber(kPromptConstant, slot.a);
        // With b at 1, the zero test below depends on the constant alone.
        slot.b = 1;
    } else {
        // The && skips the question for b once a is out of range.
        inRange = askNumber(kPromptA, slot.a) && askNumber(kPromptB, slot.b);
    }
    if (!inRange)
        return {Outcome::OutOfRange, std::string(formula)};

    // Each factor is tested on its own so that large values cannot overflow a product.
    if (slot.a == 0 || slot.b == 0)
        return {Outcome::NotAccepted, std::string(formula)};

    // Must come before commit(), whose push_back may reallocate the vector and leave `slot`
    // dangling.
    std::string extended = extendedFormula(formula, slot);
    terms.commit();
    return {Outcome::Accepted, std::move(extended)};
}

} // namespace model
