// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/texts.h"

#include <cerrno>
#include <system_error>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"

namespace drawing {

namespace {

// Words for what a typed path commonly meets that no reason of the writer's
// own covers; empty for the rest.
std::string_view systemErrorWords(int error)
{
    // Each case returns a view of a string literal, so the result stays valid after the call. The
    // empty view from the default case tells saveFailureText to fall back to the system's message.
    switch (error) {
    case ENOENT:
        return "路径中的文件夹不存在，或不能在其中新建文件";
    case ENOTDIR:
        return "路径中有一部分不是文件夹";
    case EEXIST:
        return "同名的文件或文件夹已存在";
    case EXDEV:
        return "不能在不同的文件系统之间移动文件";
    case EFBIG:
        return "文件太大，这个文件系统放不下";
    case EINVAL:
        return "文件系统不接受这个文件名（其中可能有它不允许的字符）";
    case EOPNOTSUPP:
        return "这个文件系统不支持所需的操作";
    case ESTALE:
        return "网络文件夹已失效，请重新打开它";
    case ETIMEDOUT:
        return "网络文件系统响应超时";
    case ENOTCONN:
    case ECONNABORTED:
        return "网络或外部文件系统已断开";
    case ENXIO:
    case ENODEV:
        return "设备不存在或已断开";
    case EAGAIN:
        return "资源暂时不可用，请稍后再试";
    case ENOKEY:
        return "加密的文件夹还没有解锁";
    default:
        return {};
    }
}

} // namespace

// The writer's own reason decides first. The errno value is consulted only for None and Other,
// through systemErrorWords and then the system's message, so an errno stored beside a specific
// reason is not shown.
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
        // The limit is put in from the constant, so the sentence follows when kMaxExportSide
        // changes.
        return "图片太大，宽和高最多 " + std::to_string(kMaxExportSide) + " 像素";
    case SaveFailure::Cancelled:
        return "已取消";
    case SaveFailure::Changed:
        return "保存期间文件夹或文件被其他程序改动";
    case SaveFailure::None:
    case SaveFailure::Other:
        break;
    }
    if (const std::string_view words = systemErrorWords(result.errorNumber); !words.empty())
        return std::string(words);
    // No reason of ours fits: the system's own text, as strerror gives it,
    // after a Chinese one.
    return "写入失败，系统错误 " + std::to_string(result.errorNumber) + "（" +
           std::generic_category().message(result.errorNumber) + "）";
}

// Builds the question from the typed path and what was found there. Names go through displayedPath
// only after the split, so folders are compared as raw bytes.
std::string replaceQuestion(std::string_view path, const ReplaceConsent &consent)
{
    const std::size_t slash = path.rfind('/');
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string_view name = path.substr(slash + 1);
    const std::string_view folder = path.substr(0, slash == std::string_view::npos ? 0 : slash);
    const std::string shown = displayedPath(name);
    // The file that will be overwritten: by its name beside the typed one,
    // by its whole path when it lies elsewhere.
    const std::string_view target = consent.target;
    const std::size_t targetSlash = target.rfind('/');
    // For "/a.png" both folder parts are empty and so equal. The comparison is textual: a folder
    // reached through a link counts as elsewhere, and the whole path is shown.
    const bool besideIt = target.empty()
        || (targetSlash != std::string_view::npos && target.substr(0, targetSlash) == folder);
    const std::string overwritten = displayedPath(besideIt ? target.substr(targetSlash + 1) : target);
    switch (consent.kind) {
    case ReplaceConsent::Kind::Link:
        return shown + " 是指向 " + overwritten + " 的符号链接。\n您想要替换 " + overwritten + " 吗？";
    case ReplaceConsent::Kind::DanglingLink:
        return shown + " 是一个指向不存在文件的符号链接。\n您想要用图片替换这个链接吗？";
    case ReplaceConsent::Kind::File:
    case ReplaceConsent::Kind::Nothing:
        break;
    }
    // A plain file is named as typed unless its resolved path lies in another folder, so the user
    // sees which file is at stake.
    return (besideIt ? shown : overwritten) + " 已存在。\n您想要替换它吗？";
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
    // None ends here too, so the caller always has a sentence to show.
    return "打印失败";
}

std::string failureAt(std::string_view path, const SaveResult &result)
{
    return displayedPath(path) + "：" + saveFailureText(result);
}

// Walks the bytes, copying each well-formed UTF-8 sequence whole and writing any other byte as \x
// and two hex digits. The result is for messages only: an escaped path no longer names the file.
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
        // The smallest code point that needs this many bytes; a lower one is an overlong form. E0
        // 80 80 decodes to 0, below 0x800, and is refused.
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
            // The shift leaves the lead byte's payload bits: 0x1f, 0x0f or 0x07 for two, three or
            // four bytes. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
            unsigned code = lead & (0x7f >> length);
            for (std::size_t k = 1; k < length; ++k) {
                // Past the end a 0 stands in, which fails the continuation test, so a sequence cut
                // short is refused without reading outside the view.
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
            // Only the lead byte is used up, so whatever follows is judged afresh: E9 61 becomes
            // "\xE9a", keeping the letter.
            ++i;
            continue;
        }
        shown.append(path.substr(i, length));
        i += length;
    }
    return shown;
}

} // namespace drawing
