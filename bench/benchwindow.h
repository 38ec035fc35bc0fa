// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "drawing/window.h"
#include "model/termlist.h"

namespace bench {

// A main window reduced to what Draw reads: a fixed formula, point count and
// check boxes, circle on and slow drawing off.
class BenchWindow : public drawing::Window
{
public:
    BenchWindow(int pointCount, const model::TermList &terms, std::string formula, bool numbering,
                double windowHeight);

    std::string formulaText() const override { return m_formula; }
    std::string pointCountText() const override { return m_pointCount; }
    bool numberingOn() const override { return m_numbering; }
    bool slowOn() const override { return false; }
    bool circleOn() const override { return true; }
    const model::TermList &terms() const override { return m_terms; }
    double windowHeight() const override { return m_windowHeight; }

    bool isDrawn() const override { return m_drawn; }
    void markDrawn() override { m_drawn = true; }
    void toggleFormulaVisibility() override {}

private:
    std::string m_pointCount;
    model::TermList m_terms;
    std::string m_formula;
    bool m_numbering;
    double m_windowHeight;
    bool m_drawn = false;
};

} // namespace bench
