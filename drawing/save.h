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

// Save:
// - stamps the formula at the top left in 20 pt and writes the canvas as a
//   bitmap into the first folder that takes it: beside the program, unless
//   that is unknown or a system folder (under /usr, /bin, /sbin, /opt or
//   /snap); else the pictures folder, made where missing; else, when that
//   cannot be made, the home folder;
// - a taken name draws a new number; when draws keep meeting taken names,
//   the numbers are counted upward;
// - then clears and draws again in 8 pt;
// - tells where the file went (kSavedTo and the path), or why not: kNotSaved,
//   then a line "<path>：<reason>" for every folder tried; paths as
//   displayedPath() shows them; running out of memory is one more reason;
// - returns how the redraw ended: a stopped redraw still gets the message;
//   after Quit there is none, the file stays written and the caller does
//   nothing more.
Interruption savePicture(const DrawContext &context);

} // namespace drawing
