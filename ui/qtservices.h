#pragma once

#include <cstdint>
#include <functional>

#include "drawing/services.h"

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

// The services on Qt. `beforePause` lets the window show what was drawn so
// far, since a pause does not return to the event loop.
class QtServices : public drawing::Services
{
public:
    explicit QtServices(std::function<void()> beforePause = {})
        : m_beforePause(std::move(beforePause))
    {
    }

    void pause(int milliseconds) override;
    float secondsSinceMidnight() override;
    float randomFraction() override { return m_random.next(); }
    std::string programDirectory() override;
    std::string picturesDirectory() override;

private:
    std::function<void()> m_beforePause;
    RepeatableRandom m_random;
};

} // namespace ui
