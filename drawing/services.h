// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace drawing {

// What the user asked for during a slow drawing.
enum class Interruption {
    None,
    Stop, // Escape: end the drawing after the current chord, as if it were complete
    Quit, // the window was closed: drop the rest of the command; the program ends
};

// Operating-system services the commands rely on.
class Services
{
public:
    virtual ~Services() = default;

    // A slow drawing is the run of pauses of one Draw. From begin to end the
    // window stays alive (it repaints and answers the desktop) but takes no
    // input: clicks and keys are dropped, not kept for later, except Escape
    // and closing the window, which interruption() then reports. Every begin
    // is matched by one end; drawings do not nest.
    virtual void beginSlowDrawing() = 0;
    virtual void endSlowDrawing() = 0;
    // What the user asked for since the slow drawing began; Quit outranks
    // Stop. None outside a slow drawing.
    virtual Interruption interruption() const = 0;

    // Blocks the calling thread. The window may first show what was drawn
    // so far; inside a slow drawing it stays alive meanwhile.
    virtual void pause(int milliseconds) = 0;
    virtual float secondsSinceMidnight() = 0;
    // The next fraction in [0, 1) of a sequence that is the same in every run.
    virtual float randomFraction() = 0;
    // The directory holding the program, in the file system's own encoding
    // (any bytes), without a trailing separator (except for a root
    // directory); "" when it cannot be known.
    virtual std::string programDirectory() = 0;
    // Where pictures go when the program's directory cannot be written or
    // is a system folder; it may not exist yet. "" when there is no such place.
    virtual std::string picturesDirectory() = 0;
    // The user's home folder, the last place a picture may go; "" when unknown.
    virtual std::string homeDirectory() = 0;
};

} // namespace drawing
