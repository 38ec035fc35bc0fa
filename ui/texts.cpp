// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/texts.h"

#include "drawing/pictureresults.h"

namespace ui {

std::string_view fileTypeFilter(drawing::PictureFormat format)
{
    switch (format) {
    case drawing::PictureFormat::Png:
        return "PNG 图片 (*.png)";
    case drawing::PictureFormat::Svg:
        return "SVG 矢量图 (*.svg)";
    case drawing::PictureFormat::Pdf:
        return "PDF 文档 (*.pdf)";
    case drawing::PictureFormat::Bmp:
        return "BMP 图片 (*.bmp)";
    case drawing::PictureFormat::Jpeg:
        return "JPEG 图片 (*.jpg *.jpeg)";
    }
    return {};
}

std::string widthProblemText(drawing::ExportWidth::Problem problem, std::string_view typed)
{
    using Problem = drawing::ExportWidth::Problem;
    const std::string range = "请输入 1 到 " + std::to_string(drawing::kMaxExportSide) + " 之间的整数（像素）";
    switch (problem) {
    case Problem::NotANumber:
        if (typed.find_first_not_of(" \t") == std::string_view::npos)
            return "没有填写宽度：" + range;
        return "宽度“" + std::string(typed) + "”不是整数：" + range;
    case Problem::TooSmall:
        return "宽度不能为 0：" + range;
    case Problem::TooLarge:
        return "宽度“" + std::string(typed) + "”太大：最多 " + std::to_string(drawing::kMaxExportSide) + " 像素";
    case Problem::None:
        break;
    }
    return {};
}

} // namespace ui
