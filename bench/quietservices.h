// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/services.h"

namespace bench {

// Services that cost nothing; slow drawing is off, so pause is never called.
class QuietServices : public drawing::Services
{
public:
    void beginSlowDrawing() override {}
    void endSlowDrawing() override {}
    drawing::Interruption interruption() const override { return drawing::Interruption::None; }
    void pause(int) override {}
    float secondsSinceMidnight() override { return 0; }
    float randomFraction() override { return 0; }
    std::string programDirectory() override { return "/tmp"; }
    std::string picturesDirectory() override { return {}; }
    std::string homeDirectory() override { return {}; }
};

} // namespace bench
