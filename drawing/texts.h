// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "drawing/picturefiles.h"

namespace drawing {

// Every sentence the drawing commands show the user.

inline constexpr std::string_view kNoFunction = "还没有输入函数~~";
inline constexpr std::string_view kPointCountOutOfRange =
    "点数超出范围，请输入 -32768 到 32767 之间的整数。";

inline constexpr std::string_view kSavedTo = "图片已保存在";
inline constexpr std::string_view kNotSaved = "图片没有保存：";
// After kNotSaved, for a typed name holding a line break, a tab or the like.
inline constexpr std::string_view kControlCharactersInName = "文件名里不能有换行符、制表符等控制字符";

// Printing.
inline constexpr std::string_view kNotPrinted = "图片没有打印：";

// Why `result` failed, e.g. "磁盘已满"; for SaveFailure::Other Chinese words
// for the errno values a typed path commonly meets, else the system's
// own words for its errno value.
std::string saveFailureText(const SaveResult &result);

// The Save As question before a name that is taken is written: what is
// there and, through a link, which file will be overwritten (with its
// folder when that is not the link's own).
std::string replaceQuestion(std::string_view path, const ReplaceConsent &consent);

// Why a print failed, e.g. "打印机无法开始打印".
std::string_view printFailureText(PrintFailure reason);
// A path as the user reads it: bytes that are not UTF-8 (a folder named in
// another encoding) shown as \xE9, never dropped.
std::string displayedPath(std::string_view path);

// "<path>：<why>", one folder's part of a kNotSaved message.
std::string failureAt(std::string_view path, const SaveResult &result);

} // namespace drawing
