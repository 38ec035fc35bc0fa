#include "drawing/chorddiagram.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/dialogs.h"
#include "drawing/services.h"
#include "drawing/window.h"
#include "model/formulatext.h"
#include "model/imageindex.h"
#include "model/numbertext.h"

namespace drawing {

namespace {

// Deliberately not a more precise pi: the point positions depend on it.
constexpr double kPi = 3.1415926;
constexpr double kLeftMargin = 2500;
constexpr double kTopMargin = 270;
constexpr int kSlowPauseMs = 100;

struct Point {
    // 32 bits, so a tall window's coordinates cannot overflow.
    std::int32_t x = 0;
    std::int32_t y = 0;
};

std::int32_t roundCoordinate(double value)
{
    // Coordinates stay far inside the 32-bit range for any real window; clamp
    // rather than fail for an absurd one.
    if (const auto rounded = model::roundTo32(value))
        return *rounded;
    return value < 0 ? INT32_MIN : INT32_MAX;
}

} // namespace

void drawDiagram(const DrawContext &context)
{
    Window &window = context.window;
    Canvas &canvas = context.canvas;

    if (window.formulaText() == model::kEmptyFormula) {
        context.dialogs.messageBox(kNoFunction);
        return;
    }
    const std::optional<std::int16_t> count = model::numberFromText(window.pointCountText());
    if (!count) {
        context.dialogs.messageBox(kPointCountOutOfRange);
        return;
    }
    const int n = *count;
    const float r = static_cast<float>((canvas.windowHeight() - 1100) / 2);
    const float centreX = r + static_cast<float>(kLeftMargin);
    const float centreY = r + static_cast<float>(kTopMargin);

    std::vector<Point> points(n > 0 ? n + 1 : 0); // index 0 unused
    const bool numbering = window.numberingOn();
    for (int i = 1; i <= n; ++i) {
        const double theta = ((i * 2) * kPi) / n;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        Point &p = points[i];
        p.x = roundCoordinate(centreX - r * c);
        p.y = roundCoordinate(centreY + r * s);
        if (numbering) {
            canvas.moveTo(static_cast<float>(p.x - 200 * c - 200),
                          static_cast<float>(p.y + 180 * s));
            canvas.print(model::signedNumberText(i) + " ");
        }
    }

    const bool slow = window.slowOn();
    const auto terms = window.terms().committed();
    for (int i = 1; i <= n; ++i) {
        if (slow)
            context.services.pause(kSlowPauseMs);
        const auto j = model::f(terms, static_cast<std::int16_t>(i), static_cast<std::int16_t>(n));
        if (!j || *j < 1 || *j > n)
            continue; // a point without an image gets no chord
        canvas.line(points[i].x, points[i].y, points[*j].x, points[*j].y);
    }

    if (window.circleOn())
        canvas.circle(centreX, centreY, r);
    window.markDrawn();
}

void showFunction(const DrawContext &context)
{
    context.window.toggleFormulaVisibility();
    if (context.window.isDrawn()) {
        context.canvas.clear();
        drawDiagram(context);
    }
}

} // namespace drawing
