// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <optional>
#include <string_view>

#include "picture/textadvance.h"

namespace picture {

struct VectorPicture;

// Texts smaller than a least size, grown about their centres as the canvas
// shows them, so that on paper a point number stays beside its point. The
// painter and our PDF writer grow them with the same arithmetic, so that
// both place every glyph alike.
class TextGrowth
{
public:
    // `smallestText`: the least font size in the picture's pixels; 0: none.
    TextGrowth(const VectorPicture &picture, double smallestText);

    // The texts that follow are at `points` on the canvas; returns the size
    // in points they are drawn at.
    double setFontSize(double points);

    // Where a text whose baseline starts at `baseline` on the canvas starts
    // its baseline grown.
    QPointF baseline(QPointF baseline, std::string_view utf8);

private:
    const VectorPicture &m_picture;
    double m_smallestText;
    double m_growth = 1;
    std::optional<TextAdvance> m_canvas; // the text's font on the canvas, while it grows
};

} // namespace picture
