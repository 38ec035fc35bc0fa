// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/chorddiagram.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/dialogs.h"
#include "drawing/services.h"
#include "drawing/texts.h"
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

// Ends the slow drawing on every way out.
class SlowDrawing
{
public:
    SlowDrawing(Services &services, bool slow)
        : m_services(slow ? &services : nullptr)
    {
        if (m_services)
            m_services->beginSlowDrawing();
    }
    ~SlowDrawing()
    {
        if (m_services)
            m_services->endSlowDrawing();
    }
    SlowDrawing(const SlowDrawing &) = delete;
    SlowDrawing &operator=(const SlowDrawing &) = delete;

private:
    Services *m_services;
};

} // namespace

Interruption drawDiagram(const DrawContext &context)
{
    Window &window = context.window;
    Canvas &canvas = context.canvas;

    if (window.formulaText() == model::kEmptyFormula) {
        context.dialogs.messageBox(kNoFunction);
        return Interruption::None;
    }
    const std::optional<std::int16_t> count = model::numberFromText(window.pointCountText());
    if (!count) {
        context.dialogs.messageBox(kPointCountOutOfRange);
        return Interruption::None;
    }
    const int n = *count;
    const float r = static_cast<float>((window.windowHeight() - 1100) / 2);
    const float centreX = r + static_cast<float>(kLeftMargin);
    const float centreY = r + static_cast<float>(kTopMargin);

    std::vector<Point> points(n > 0 ? n + 1 : 0); // index 0 unused
    const bool numbering = window.numberingOn();
    for (int i = 1; i <= n; ++i) {
        const double theta = ((i * 2) * kPi) / n;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        Point &p = points[i];
        // Far inside the 32-bit range for any real window; held to it for an absurd one.
        p.x = model::roundClampedTo32(centreX - r * c);
        p.y = model::roundClampedTo32(centreY + r * s);
        if (numbering) {
            canvas.moveTo(static_cast<float>(p.x - 200 * c - 200),
                          static_cast<float>(p.y + 180 * s));
            canvas.print(model::signedNumberText(i) + " ");
        }
    }

    // The far end of every chord first, in a loop of its own: there the
    // point table stays in the cache, while a jump around the circle between
    // two chords' pixels missed it (a tenth of BM_DrawHugeTerms).
    const auto terms = window.terms().committed();
    std::vector<std::optional<Point>> ends(points.size());
    for (int i = 1; i <= n; ++i) {
        const auto j = model::f(terms, static_cast<std::int16_t>(i), static_cast<std::int16_t>(n));
        // A point without an image gets no chord.
        if (j && *j >= 1 && *j <= n)
            ends[i] = points[*j];
    }

    const bool slow = window.slowOn();
    Interruption interruption = Interruption::None;
    {
        const SlowDrawing slowDrawing(context.services, slow);
        for (int i = 1; i <= n; ++i) {
            if (slow)
                context.services.pause(kSlowPauseMs);
            if (const std::optional<Point> &end = ends[i])
                canvas.line(points[i].x, points[i].y, end->x, end->y);
            if (slow && (interruption = context.services.interruption()) != Interruption::None)
                break;
        }
    }
    if (interruption == Interruption::Quit)
        return interruption;

    if (window.circleOn())
        canvas.circle(centreX, centreY, r);
    window.markDrawn();
    return interruption;
}

Interruption showFunction(const DrawContext &context)
{
    context.window.toggleFormulaVisibility();
    if (!context.window.isDrawn())
        return Interruption::None;
    context.canvas.clear();
    return drawDiagram(context);
}

} // namespace drawing
