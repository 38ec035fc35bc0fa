// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QRawFont;

namespace picture {

// The glyphs of one font that a PDF page uses, embedded as Qt's PDF engine
// embeds them. The engine does not copy the font's outlines: it draws each
// glyph again as a path and writes that path back as TrueType, a unit off
// here and there, and a reader renders those outlines, not the font's (the
// font's own, subset with HarfBuzz, move the edges of thousands of pixels
// of a numbered page). So the engine itself makes the font, on a page of
// nothing but these glyphs, and its objects are copied from there: the
// glyphs render exactly as from the engine's own page, and a text
// extractor reads them the same (its ToUnicode map, its widths).
class PdfFontSubset
{
public:
    // The character code of `glyph` on the page: 1, 2, ... in the order of
    // first use, 0 for glyph 0, as the engine numbers them.
    std::uint16_t codeOf(std::uint32_t glyph);
    bool full() const { return m_glyphs.size() >= kMaxGlyphs; }

    struct Objects {
        // Object `first + k` holds bodies[k]: what stands between "obj" and
        // "endobj". The first is the font dictionary a page refers to.
        std::vector<QByteArray> bodies;
    };
    // The objects of the font `face` with the glyphs used so far, numbered
    // from `first`; nothing when the engine would not embed the font (a
    // font without a file, or one whose licence forbids it).
    std::optional<Objects> embed(const QRawFont &face, int first) const;

private:
    static constexpr std::size_t kMaxGlyphs = 0xfffe;
    std::vector<std::uint32_t> m_glyphs;  // by code - 1
    std::vector<std::uint16_t> m_codes;   // by glyph index, 0: not yet used
};

} // namespace picture
