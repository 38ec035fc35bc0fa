// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace model {

// The sentences of term entry: its questions, and its answer to a value
// outside the 16-bit range.
inline constexpr std::string_view kPromptA = "请输入a值";
inline constexpr std::string_view kPromptB = "请输入b值";
inline constexpr std::string_view kPromptConstant = "请输入常数值";
inline constexpr std::string_view kValueOutOfRange =
    "输入的数值超出范围，请输入 -32768 到 32767 之间的数。";

} // namespace model
