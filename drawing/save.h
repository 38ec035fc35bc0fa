#pragma once

#include <string>
#include <string_view>

#include "drawing/canvas.h"

namespace drawing {

struct DrawContext;
enum class Interruption;

inline constexpr std::string_view kSavedTo = "图片已保存在";
inline constexpr std::string_view kNotSaved = "图片没有保存：";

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
// written; a taken name draws a new number, and when draws keep meeting
// taken names the numbers are counted upward), then clears and draws again
// in 8 pt and tells the user where the file went, or, for every folder
// tried, why it could not be saved there: kNotSaved, then a line
// "<path>：<reason>" each. Returns how the redraw ended. A stopped redraw
// still gets the message; after Quit there is none, the file stays written,
// and the caller does nothing more.
Interruption savePicture(const DrawContext &context);

} // namespace drawing
