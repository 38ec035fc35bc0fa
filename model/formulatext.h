// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "model/termlist.h"

namespace model {

// The formula text before any term has been accepted.
inline constexpr std::string_view kEmptyFormula = "y=";

// `formula` extended by `term`: "+" between terms (none right after "y="),
// then " 2x^ 3", " 3* 2^x" or "-5". A coefficient or exponent of exactly 1 is
// left out, with its "*" or "^".
std::string extendedFormula(std::string_view formula, const Term &term);

} // namespace model
