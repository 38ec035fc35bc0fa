// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "drawing/exportoptions.h"

namespace drawing {
enum class PictureFormat;
}

namespace ui {

// Every text of the window and its dialogs that the user reads.

inline constexpr std::string_view kWindowTitle = "Zelvorin";
// The program's title on its dialogs, not the window caption.
inline constexpr std::string_view kApplicationTitle = "Torvessa";

// The controls' captions.
inline constexpr std::string_view kSaveCaption = "保存图片";
inline constexpr std::string_view kClearFunctionCaption = "清除函数";
inline constexpr std::string_view kShowFunctionCaption = "显示函数";
inline constexpr std::string_view kPowerTermCaption = "ax^b";
inline constexpr std::string_view kExponentialTermCaption = "ab^x";
inline constexpr std::string_view kConstantTermCaption = "c";
inline constexpr std::string_view kNumberingCaption = "标号";
inline constexpr std::string_view kSlowCaption = "观察过程";
inline constexpr std::string_view kCircleCaption = "显示圆";
inline constexpr std::string_view kClearScreenCaption = "清除屏幕";
inline constexpr std::string_view kDrawCaption = "Draw";
inline constexpr std::string_view kPointCountCaption = "ε：";

inline constexpr std::string_view kSaveAsTitle = "另存为";
// The save dialog's options row, under the file type.
inline constexpr std::string_view kExportOptionsLabel = "选项：";
// Alt and the letter in brackets goes to the box beside it, as in the dialog's own labels.
inline constexpr std::string_view kRegionLabel = "范围(&R)";
inline constexpr std::string_view kRegionWhole = "整个画面";
inline constexpr std::string_view kRegionDiagram = "只有图形";
inline constexpr std::string_view kBackgroundLabel = "背景(&B)";
inline constexpr std::string_view kBackgroundWindow = "窗口颜色";
inline constexpr std::string_view kBackgroundWhite = "白色";
inline constexpr std::string_view kBackgroundTransparent = "透明";
inline constexpr std::string_view kBackgroundTip = "BMP 和 JPEG 不能透明，用白色";
inline constexpr std::string_view kSizeLabel = "大小(&X)";
inline constexpr std::string_view kSizeWidth = "宽度";
inline constexpr std::string_view kWidthUnit = "像素";
inline constexpr std::string_view kSizeTip = "PNG、JPEG 和 BMP 的大小；SVG 和 PDF 是矢量图，保持原来的大小";
// Why the typed width cannot be taken (`typed` as it stands in the box).
std::string widthProblemText(drawing::ExportWidth::Problem problem, std::string_view typed);

// The progress dialog of a long save.
inline constexpr std::string_view kSavingTitle = "保存图片";
inline constexpr std::string_view kSavingLabel = "正在保存图片…";
inline constexpr std::string_view kCancelButton = "取消";
// The save dialog's entry for `format`, e.g. "PNG 图片 (*.png)".
std::string_view fileTypeFilter(drawing::PictureFormat format);

// The picture's context menu.
inline constexpr std::string_view kSaveEntry = "保存图片";
inline constexpr std::string_view kSaveAsEntry = "另存为…";
inline constexpr std::string_view kCopyEntry = "复制图片";
inline constexpr std::string_view kPrintEntry = "打印…";
inline constexpr std::string_view kHelpEntry = "帮助…";
inline constexpr std::string_view kAboutEntry = "关于 Zelvorin";
inline constexpr std::string_view kPrintPreviewEntry = "打印预览…";

// The print dialog's tab for the printed lines, and its choices in the
// order of picture::PrintLineWidth.
inline constexpr std::string_view kPrintOptionsTab = "线条";
inline constexpr std::string_view kLineWidthLabel = "线宽：";
inline constexpr std::string_view kLineWidthChoices[] = {"细线", "0.25 毫米", "0.5 毫米"};

// Before the reason Copy could not make the picture.
inline constexpr std::string_view kNotCopied = "图片没有复制：";

// Tooltips: what a mouse user would otherwise never learn.
inline constexpr std::string_view kSaveTip =
    "把图片保存为 BMP 文件，放在程序旁边\n另存为 PNG、JPEG、SVG 或 PDF：Ctrl+Shift+S，或在图片上单击右键";
inline constexpr std::string_view kSlowTip = "每画一条弦停十分之一秒，看清画的过程\n按 Esc 停止";
inline constexpr std::string_view kPointCountTip = "圆上点的个数，最多 32767";

// What a screen reader says of the controls whose captions do not tell it.
inline constexpr std::string_view kWindowDescription = "在圆上画弦图。按 F1 看帮助";
inline constexpr std::string_view kPointCountBarName = "点数";
inline constexpr std::string_view kPointCountBarDescription = "调整 ε： 框里圆上点的个数，0 到 1800";
inline constexpr std::string_view kPowerTermDescription = "给函数加一项 a·x^b：先问 a，再问 b";
inline constexpr std::string_view kExponentialTermDescription = "给函数加一项 a·b^x：先问 a，再问 b";
inline constexpr std::string_view kConstantTermDescription = "给函数加一个常数项 c";
inline constexpr std::string_view kPictureMenuName = "图片菜单";
inline constexpr std::string_view kFormulaDescription = "现在的函数";
inline constexpr std::string_view kDrawDescription = "按函数画弦图，画在已有的图上";
inline constexpr std::string_view kNumberingDescription = "给圆上的点标上号";
inline constexpr std::string_view kShowFunctionDescription = "显示或隐藏函数和加项按钮";

// The picture as a screen reader meets it. %1 is the formula, %2 the number
// of points.
inline constexpr std::string_view kEmptyPictureName = "图片：空白";
inline constexpr std::string_view kEmptyPictureDescription = "还没有画图。输入函数后按 Draw 画图";
inline constexpr std::string_view kPictureName = "图片：%1 的弦图";
inline constexpr std::string_view kPictureDescription = "函数 %1，圆上 %2 个点，每个点连一条弦到它的像";
inline constexpr std::string_view kPictureWithoutPoints = "函数 %1，圆上没有点";
inline constexpr std::string_view kPictureNumbered = "，点标了号";
inline constexpr std::string_view kPictureNotNumbered = "，点没有标号";
inline constexpr std::string_view kPictureWithCircle = "，画了圆";
inline constexpr std::string_view kPictureWithoutCircle = "，没有画圆";
inline constexpr std::string_view kPictureStopped = "。按 Esc 停下，只画了一部分弦";
inline constexpr std::string_view kPictureEnd = "。";

// Help and About. The help text is HTML; %1 is the pictures folder.
inline constexpr std::string_view kHelpTitle = "Zelvorin 帮助";
extern const std::string_view kHelpText;
inline constexpr std::string_view kAboutTitle = "关于 Zelvorin";
// %1 the program's version, %2 the version of Qt it runs on.
extern const std::string_view kAboutText;

} // namespace ui
