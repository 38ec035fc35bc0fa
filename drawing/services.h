#pragma once

#include <string>

namespace drawing {

// Operating-system services the commands rely on.
class Services
{
public:
    virtual ~Services() = default;

    // Blocks the calling thread. The window may first show what was drawn so far.
    virtual void pause(int milliseconds) = 0;
    virtual float secondsSinceMidnight() = 0;
    // The next fraction in [0, 1) of a sequence that is the same in every run.
    virtual float randomFraction() = 0;
    // The directory holding the program, without a trailing separator
    // (except for a root directory).
    virtual std::string programDirectory() = 0;
    // Where pictures go when the program's directory cannot be written;
    // "" when there is no such place.
    virtual std::string picturesDirectory() = 0;
};

} // namespace drawing
