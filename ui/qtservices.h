// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

#include "drawing/services.h"
#include "ui/businputfilter.h"

class QWidget;

namespace ui {

// A pseudo-random sequence that is the same in every run: a 24-bit linear
// congruential generator, so every fraction is exact in single precision.
class RepeatableRandom
{
public:
    float next();

private:
    std::uint32_t m_state = 327680;
};

// The services on Qt for `window`, which must outlive them. `beforePause`
// lets the window show what was drawn so far. A pause inside a slow drawing
// serves every event but the window's input, which BusyInputFilter drops.
class QtServices : public drawing::Services
{
public:
    explicit QtServices(QWidget *window, std::function<void()> beforePause = {});

    void beginSlowDrawing() override { m_busy.begin(); }
    void endSlowDrawing() override { m_busy.end(); }
    drawing::Interruption interruption() const override { return m_busy.interruption(); }
    void pause(int milliseconds) override;
    float secondsSinceMidnight() override;
    float randomFraction() override { return m_random.next(); }
    std::string programDirectory() override;
    std::string picturesDirectory() override;
    std::string homeDirectory() override;

private:
    std::function<void()> m_beforePause;
    BusyInputFilter m_busy;
    RepeatableRandom m_random;
};

} // namespace ui
