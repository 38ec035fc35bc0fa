// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <string_view>

class QPaintDevice;

namespace picture {

// The characters of a point number (digits, blank, minus sign), in the order
// of their slots in the tables below.
inline constexpr std::string_view kNumberCharacters = "0123456789 -";
inline constexpr std::size_t kNumberSlots = kNumberCharacters.size();
inline constexpr int kBlankSlot = 10;

// The slot of `c` in kNumberCharacters, -1 for any other character.
constexpr int numberSlotOf(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c == ' ')
        return kBlankSlot;
    if (c == '-')
        return 11;
    return -1;
}

// Text places are 26.6 fixed point inside the text engine.
inline constexpr double kTextSubpixels = 64;

// As the text engine turns a place into 26.6: truncated. False beyond its
// 32-bit range.
bool toTextSubpixels(double value, std::int64_t &subpixels);

// The number characters in `font` on `device`, shaped once: drawn one
// after the other, each lands where the advances before it put it. Usable
// only where the font sets them so without kerning or ligatures, which is
// checked on every ordered pair of them.
struct NumberShaping {
    bool usable = false;
    QRawFont font;
    std::array<std::uint32_t, kNumberSlots> glyphs{};  // glyph index by slot
    std::array<std::int64_t, kNumberSlots> advances{}; // 64ths of a pixel by slot
};
NumberShaping shapeNumberCharacters(const QFont &font, const QPaintDevice *device);

} // namespace picture
