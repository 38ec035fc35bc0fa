#pragma once

#include <string_view>

namespace ui {

// The picture's context menu.
inline constexpr std::string_view kSaveEntry = "保存图片";
inline constexpr std::string_view kSaveAsEntry = "另存为…";
inline constexpr std::string_view kCopyEntry = "复制图片";
inline constexpr std::string_view kPrintEntry = "打印…";

// Tooltips: what a mouse user would otherwise never learn.
inline constexpr std::string_view kSaveTip =
    "把图片保存为 BMP 文件，放在程序旁边\n另存为 PNG、JPEG、SVG 或 PDF：Ctrl+Shift+S，或在图片上单击右键";
inline constexpr std::string_view kSlowTip = "每画一条弦停十分之一秒，看清画的过程\n按 Esc 停止";
inline constexpr std::string_view kPointCountTip = "圆上点的个数，最多 32767";

} // namespace ui
