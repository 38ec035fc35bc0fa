// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/benchwindow.h"

#include <utility>

#include "model/numbertext.h"

namespace bench {

// Converts the point count to text once, at construction, because pointCountText returns a string,
// and keeps its own copies of the terms and the formula.
BenchWindow::BenchWindow(int pointCount, const model::TermList &terms, std::string formula, bool numbering,
                         double windowHeight)
    : m_pointCount(model::plainNumberText(pointCount))
    , m_terms(terms)
    , m_formula(std::move(formula))
    , m_numbering(numbering)
    , m_windowHeight(windowHeight)
{}

} // namespace bench
