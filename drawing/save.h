// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "drawing/pictureresults.h"

namespace drawing {

struct DrawContext;
enum class Interruption;

// The file a save goes to: `directory` + "/Zelvorin" + signed number text of
// `number` + ".bmp", e.g. "/opt/zelvorin/bin/Zelvorin 4521.bmp".
std::string picturePath(std::string_view directory, long long number);

// The file number: floor(fraction x seconds), the product taken in double
// precision, so 0..86399.
long long pictureNumber(float fraction, float seconds);

// The formula as Save stamps it: 20-point text at (20, 20) twips.
Stamp formulaStamp(std::string formula);

// Save: stamps the formula at the top left in 20 pt, writes the canvas as a
// bitmap beside the program (or in the pictures folder when that cannot be
// written, is unknown or is a system folder under /usr, /bin, /sbin, /opt or
// /snap; the home folder when the pictures folder cannot be made either; a
// taken name draws a new number, and when draws keep meeting taken names the
// numbers are counted upward), then clears and draws again in 8 pt and tells
// the user where the file went (kSavedTo and the path), or, for every folder
// tried, why it could not be saved there: kNotSaved, then a line
// "<path>：<reason>" each. Paths are shown as displayedPath() shows them;
// running out of memory is one more reason, and the canvas stays as it was. Returns how the redraw ended. A stopped redraw
// still gets the message; after Quit there is none, the file stays written,
// and the caller does nothing more.
Interruption savePicture(const DrawContext &context);

} // namespace drawing
