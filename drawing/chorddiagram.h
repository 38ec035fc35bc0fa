// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"

namespace drawing {

enum class Interruption;

// Draw: N points on a circle sized to the window, optionally numbered, each
// point i joined to point f(i, N), then optionally the circle. Never clears
// the canvas. Refuses (with a message, changing nothing) while the formula is
// still empty or the point count is not a 16-bit number.
// With slow drawing on, the chords are one slow drawing (see Services), read
// for an interruption after each chord. Stop ends the chords there; the
// circle and the drawn flag follow as after the last chord. Quit returns at
// once: no circle, the drawn flag untouched. Returns the interruption, None
// when the chords ran to the end.
Interruption drawDiagram(const DrawContext &context);

// Show function: flips the formula's and term buttons' visibility and, when a
// diagram is drawn, clears and draws it again. Returns how that Draw ended
// (None without one); after Quit the caller does nothing more.
Interruption showFunction(const DrawContext &context);

} // namespace drawing
