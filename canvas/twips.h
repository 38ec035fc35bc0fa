// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace canvas {

inline constexpr double kTwipsPerInch = 1440.0;

// Twips to pixels at `dotsPerInch` (15 twips per pixel at 96 dpi).
inline double twipsToPixels(double twips, double dotsPerInch)
{
    return twips * dotsPerInch / kTwipsPerInch;
}

inline double pixelsToTwips(double pixels, double dotsPerInch)
{
    return pixels * kTwipsPerInch / dotsPerInch;
}

} // namespace canvas
