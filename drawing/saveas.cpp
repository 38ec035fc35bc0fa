// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/saveas.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "drawing/dialogs.h"
#include "drawing/drawcontext.h"
#include "drawing/picturefiles.h"
#include "drawing/save.h"
#include "drawing/texts.h"
#include "drawing/window.h"
#include "model/numbertext.h"

namespace drawing {

namespace {

// Most Linux file systems take up to 255 bytes in a name.
constexpr std::size_t kMaxNameBytes = 255;

// Refused by Windows file systems, which USB sticks often carry; '/' nowhere.
bool refusedInNames(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || std::strchr("/\\:?\"<>|", c) != nullptr;
}

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string_view nameOf(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

// `text` cut to at most `bytes` bytes, never inside a character of several bytes.
std::string_view cutToBytes(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xc0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<PictureFileType> typeOfName(std::string_view path)
{
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A name that only starts with a dot is a hidden file without a suffix.
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    std::string suffix(name.substr(dot + 1));
    for (char &c : suffix)
        c = asciiLower(c);
    for (const PictureFileType &type : kPictureFileTypes)
        if (suffix == type.suffix)
            return type;
    if (suffix == kJpegLongSuffix)
        return PictureFileType{PictureFormat::Jpeg, kJpegLongSuffix};
    return std::nullopt;
}

} // namespace

std::string proposedPictureName(std::string_view formula, std::string_view pointCountText)
{
    std::string stem;
    for (const char c : formula) {
        if (c == ' ')
            continue;
        if (c == '*')
            stem += "×";
        else if (refusedInNames(c))
            stem += '_';
        else
            stem += c;
    }
    std::string tail;
    if (const auto count = model::numberFromText(pointCountText))
        tail = ", " + model::plainNumberText(*count);
    tail += '.';
    tail += kPictureFileTypes.front().suffix;

    return std::string(cutToBytes(stem, kMaxNameBytes - tail.size())) + tail;
}

PictureTarget pictureTarget(std::string_view path, int fileType)
{
    if (const auto typed = typeOfName(path))
        return {std::string(path), typed->format};
    const bool known = fileType >= 0 && fileType < static_cast<int>(kPictureFileTypes.size());
    const PictureFileType &chosen = kPictureFileTypes[known ? fileType : 0];
    // The suffix must fit in the name too, or the file system refuses it.
    const std::string_view name = nameOf(path);
    const std::string_view folder = path.substr(0, path.size() - name.size());
    const std::string_view kept = cutToBytes(name, kMaxNameBytes - 1 - chosen.suffix.size());
    return {std::string(folder) + std::string(kept) + "." + std::string(chosen.suffix), chosen.format};
}

bool hasControlCharacters(std::string_view path)
{
    const std::string_view name = nameOf(path);
    return std::any_of(name.begin(), name.end(), isControl);
}

void savePictureAs(const DrawContext &context, ExportOptions &options)
{
    const Window &window = context.window;
    std::string proposed = proposedPictureName(window.formulaText(), window.pointCountText());
    // After a failure the dialog opens again with the same name, so the
    // user can pick another place or give up.
    for (;;) {
        const auto answer = context.dialogs.saveFileAs(proposed, options);
        if (!answer || answer->path.empty())
            return;
        options = answer->options;
        if (hasControlCharacters(answer->path)) {
            context.dialogs.messageBox(std::string(kNotSaved) + std::string(kControlCharactersInName));
            proposed.clear();
            for (const char c : nameOf(answer->path))
                if (!isControl(c))
                    proposed += c;
            continue;
        }
        const PictureTarget target = pictureTarget(answer->path, answer->fileType);
        // Asked once, here; the write then does what was agreed or nothing.
        const ReplaceConsent consent = context.pictures.lookAt(target.path);
        const bool refused = consent.refusal != SaveFailure::None;
        if (!refused && consent.kind != ReplaceConsent::Kind::Nothing
            && !context.dialogs.question(replaceQuestion(target.path, consent))) {
            proposed = nameOf(target.path);
            continue;
        }
        // A refusal is told as a failed write is, below.
        SaveResult result{SaveResult::Status::Failed, consent.refusal, consent.errorNumber};
        try {
            if (!refused)
                result = context.pictures.saveAs(target.path, target.format, formulaStamp(window.formulaText()),
                                                 consent, options);
        } catch (const std::bad_alloc &) {
            // The picture and its kept commands stay; the user hears why.
            result = {SaveResult::Status::Failed, SaveFailure::OutOfMemory};
        }
        // Stopped by the user, who needs no word of it.
        if (result.reason == SaveFailure::Cancelled)
            return;
        if (result.status == SaveResult::Status::Saved) {
            // Through a link, the file it led to is where the picture went.
            const std::string &written = consent.kind == ReplaceConsent::Kind::Link ? consent.target : target.path;
            context.dialogs.messageBox(std::string(kSavedTo) + displayedPath(written));
            return;
        }
        context.dialogs.messageBox(std::string(kNotSaved) + failureAt(target.path, result));
        proposed = nameOf(target.path);
    }
}

} // namespace drawing
