#pragma once

#include <string_view>

namespace drawing {

class Canvas;
class Dialogs;
class Services;
class Window;
enum class Interruption;

inline constexpr std::string_view kNoFunction = "还没有输入函数~~";
inline constexpr std::string_view kPointCountOutOfRange =
    "点数超出范围，请输入 -32768 到 32767 之间的整数。";

// Everything a drawing command works on; the references must outlive it.
struct DrawContext {
    Window &window;
    Canvas &canvas;
    Dialogs &dialogs;
    Services &services;
};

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
