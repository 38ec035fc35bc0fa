// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QPdfWriter>
#include <QPointF>
#include <QRawFont>
#include <QBuffer>
#include <cstdint>
#include <string_view>
#include <vector>

#include "picture/numbercharacters.h"

namespace picture {

// One glyph of a shaped text, placed in 64ths of a picture pixel, as the
// text engine places it.
struct PlacedGlyph {
    std::uint32_t index = 0; // in the font
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool blank = false;      // a space: nothing to draw, only its place
};

// The glyphs and places of texts as Qt's PDF engine is given them when a
// painter draws them on a PDF page of `resolution` dots per inch: shaped by
// the same text engine, for the same device, every place truncated to the
// 26.6 fixed point the engine works in. Point numbers (digits, blanks and
// minus signs) are shaped once per size, as the painter's number runs are;
// any other text is shaped whole. A text is refused where the PDF engine
// would not take it as one run of the first font's glyphs: another font
// (a fallback for a missing character), right to left, control characters,
// ligatures, glyphs raised or lowered.
class PdfTextShaper
{
public:
    PdfTextShaper(const QFont &font, double dotsPerInch, int resolution);

    // The canvas font at `points`, as on the canvas in pixels.
    void setPoints(double points);

    // `utf8` with its baseline's left end at `baseline` (picture pixels);
    // false when refused.
    bool shape(QPointF baseline, std::string_view utf8, std::vector<PlacedGlyph> &glyphs);

    // The font of the glyphs shaped so far; invalid before the first.
    const QRawFont &font() const { return m_face; }
    // The size in pixels of the last text shaped.
    double pixelSize() const { return m_pixelSize; }

private:
    bool shapeNumber(std::int64_t x, std::int64_t y, std::string_view text, std::vector<PlacedGlyph> &glyphs);
    bool shapeWhole(std::int64_t x, std::int64_t y, std::string_view utf8, std::vector<PlacedGlyph> &glyphs);
    bool sameFace(const QRawFont &font);

    QBuffer m_nowhere;
    QPdfWriter m_device; // never painted: its resolution is what the text engine measures with
    QFont m_canvasFont;
    double m_dotsPerInch;
    QFont m_font;
    bool m_shaped = false;
    NumberShaping m_digits;
    QRawFont m_face;
    QByteArray m_faceHead;
    double m_pixelSize = 0;
};

} // namespace picture
