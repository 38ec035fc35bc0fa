#pragma once

#include <string>
#include <string_view>

#include "drawing/canvas.h"

namespace drawing {

struct DrawContext;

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
// written; a taken name draws a new number), then clears and draws again in
// 8 pt and tells the user where the file went, or why it could not be saved.
void savePicture(const DrawContext &context);

} // namespace drawing
