// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/formulatext.h"

#include "model/numbertext.h"

namespace model {

namespace {

std::string termText(const Term &term)
{
    std::string text;
    switch (term.kind) {
    case TermKind::Power:
        if (term.a != 1)
            text += signedNumberText(term.a);
        text += "x";
        if (term.b != 1)
            text += "^" + signedNumberText(term.b);
        break;
    case TermKind::Exponential:
        if (term.a != 1)
            text += signedNumberText(term.a) + "*";
        text += signedNumberText(term.b) + "^x";
        break;
    case TermKind::Constant:
        text += signedNumberText(term.a);
        break;
    }
    return text;
}

} // namespace

std::string extendedFormula(std::string_view formula, const Term &term)
{
    // Only the untouched "y=" has exactly two characters; every term adds more.
    std::string text(formula);
    if (formula.size() != kEmptyFormula.size())
        text += "+";
    return text + termText(term);
}

} // namespace model
