// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/termlist.h"
#include "model/texts.h"

namespace model {

// Asks the user one question and returns the answer; Cancel gives "".
using AskFunction = std::function<std::string(std::string_view prompt)>;

struct TermEntryResult {
    enum class Outcome {
        Accepted,    // committed; `formula` is the extended text
        NotAccepted, // a or b is 0; nothing changed but the pending slot
        OutOfRange,  // an answer could not be a 16-bit value; nothing committed
    };
    Outcome outcome = Outcome::NotAccepted;
    std::string formula; // the formula text after the entry (unchanged unless accepted)
};

// One click of a term button: writes `kind` into the pending slot, asks for
// a and b (or the constant), and commits the term when neither is 0. An
// out-of-range answer ends the entry at once; the caller tells the user.
TermEntryResult enterTerm(TermList &terms, TermKind kind, std::string_view formula,
                          const AskFunction &ask);

} // namespace model
