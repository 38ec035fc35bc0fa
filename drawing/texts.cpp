// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/texts.h"

#include <system_error>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"

namespace drawing {

std::string saveFailureText(const SaveResult &result)
{
    switch (result.reason) {
    case SaveFailure::NoPermission:
        return "没有写入权限";
    case SaveFailure::DiskFull:
        return "磁盘已满";
    case SaveFailure::ReadOnly:
        return "文件系统只读";
    case SaveFailure::NoFolder:
        return "文件夹不存在";
    case SaveFailure::CannotEncode:
        return "无法生成图片";
    case SaveFailure::NoFreeName:
        return "没有空闲的文件名";
    case SaveFailure::NameTooLong:
        return "文件名太长";
    case SaveFailure::NotAFolder:
        return "路径中有一部分是文件，不是文件夹";
    case SaveFailure::TooManyLinks:
        return "符号链接太多或形成循环";
    case SaveFailure::InputOutput:
        return "磁盘读写错误";
    case SaveFailure::TooManyFiles:
        return "打开的文件太多";
    case SaveFailure::Busy:
        return "文件正被使用";
    case SaveFailure::IsFolder:
        return "这是一个文件夹，不能替换";
    case SaveFailure::IsDevice:
        return "这是一个设备文件，不能替换";
    case SaveFailure::IsPipeOrSocket:
        return "这是一个管道或套接字，不能替换";
    case SaveFailure::OutOfMemory:
        return "内存不足";
    case SaveFailure::TooLarge:
        return "图片太大，宽和高最多 " + std::to_string(kMaxExportSide) + " 像素";
    case SaveFailure::Cancelled:
        return "已取消";
    case SaveFailure::None:
    case SaveFailure::Other:
        break;
    }
    // No reason of ours fits: the system's own text, as strerror gives it,
    // after a Chinese one.
    return "写入失败，系统错误 " + std::to_string(result.errorNumber) + "（" +
           std::generic_category().message(result.errorNumber) + "）";
}

std::string_view printFailureText(PrintFailure reason)
{
    switch (reason) {
    case PrintFailure::NoPicture:
        return "还没有画图";
    case PrintFailure::CannotStart:
        return "打印机无法开始打印";
    case PrintFailure::Aborted:
        return "打印中途出错，打印机没有完成";
    case PrintFailure::None:
        break;
    }
    return "打印失败";
}

std::string failureAt(std::string_view path, const SaveResult &result)
{
    return displayedPath(path) + "：" + saveFailureText(result);
}

std::string displayedPath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(path.size());
    std::size_t i = 0;
    while (i < path.size()) {
        const auto lead = static_cast<unsigned char>(path[i]);
        // The length of a well-formed UTF-8 sequence starting here, or 0.
        std::size_t length = 0;
        unsigned minimum = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            length = 2;
            minimum = 0x80;
        } else if (lead >= 0xe0 && lead < 0xf0) {
            length = 3;
            minimum = 0x800;
        } else if (lead >= 0xf0 && lead < 0xf5) {
            length = 4;
            minimum = 0x10000;
        }
        if (length > 1) {
            unsigned code = lead & (0x7f >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = i + k < path.size() ? static_cast<unsigned char>(path[i + k]) : 0u;
                if ((next & 0xc0) != 0x80) {
                    length = 0;
                    break;
                }
                code = (code << 6) | (next & 0x3f);
            }
            // Overlong forms, surrogates and beyond U+10FFFF are not UTF-8 either.
            if (length && (code < minimum || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff))
                length = 0;
        }
        if (length == 0) {
            shown += "\\x";
            shown += kHex[lead >> 4];
            shown += kHex[lead & 0xf];
            ++i;
            continue;
        }
        shown.append(path.substr(i, length));
        i += length;
    }
    return shown;
}

} // namespace drawing
