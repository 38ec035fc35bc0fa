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

} // namespace ui
