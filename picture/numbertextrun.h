// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QVector>
#include <string_view>

#include "picture/numbercharacters.h"

class QPainter;

namespace picture {

// Draws point numbers (texts of digits, blanks and minus signs) on the PDF
// engine, a printer's included, as glyph runs from one shaping of those
// characters, instead of shaping every number again in
// QPainter::drawText: a third of a numbered PDF's time went to shaping. The
// glyphs and their places are drawText's, to the 64th of a pixel the text
// engine works in, and the engine writes them into the file as drawText
// does. It takes a text only where the font shapes these characters
// without kerning or ligatures between them; otherwise, and on any other
// engine, draw() refuses and the caller draws the text itself.
class NumberTextRun
{
public:
    explicit NumberTextRun(QPainter &painter);

    // The font the next texts are in, as set on the painter.
    void setFont(const QFont &font);
    // Draws `text` with its baseline's left end at `baseline`; false when it
    // could not be drawn exactly as drawText would (nothing drawn then).
    bool draw(QPointF baseline, std::string_view text);

private:
    QPainter &m_painter;
    const bool m_onPdf;
    QFont m_font;
    bool m_shaped = false;
    NumberShaping m_shaping;
    QGlyphRun m_run;
    QVector<quint32> m_glyphs;
    QVector<QPointF> m_positions;
};

} // namespace picture
