// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QFont;

namespace fonts {

// The fonts the window is designed with; Linux has neither, so both are
// mapped to installed look-alikes.
inline constexpr char kCourierNew[] = "Courier New";
QString microsoftYaHei();

// "Courier New" at 6.75 points: the window's font, in which the canvas prints.
QFont windowFont();

// Maps the designed font names to installed stand-ins. Call once after the
// application object exists.
void installFontSubstitutes();

} // namespace fonts
