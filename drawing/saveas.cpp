#include "drawing/saveas.h"

#include <cstring>
#include <new>
#include <optional>

#include "drawing/dialogs.h"
#include "drawing/drawcontext.h"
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

    if (stem.size() + tail.size() > kMaxNameBytes) {
        std::size_t cut = kMaxNameBytes - tail.size();
        // Never inside a character of several bytes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xc0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem + tail;
}

PictureTarget pictureTarget(std::string_view path, int fileType)
{
    if (const auto typed = typeOfName(path))
        return {std::string(path), typed->format};
    const bool known = fileType >= 0 && fileType < static_cast<int>(kPictureFileTypes.size());
    const PictureFileType &chosen = kPictureFileTypes[known ? fileType : 0];
    return {std::string(path) + "." + std::string(chosen.suffix), chosen.format};
}

void savePictureAs(const DrawContext &context)
{
    const Window &window = context.window;
    const auto answer = context.dialogs.saveFileAs(proposedPictureName(window.formulaText(), window.pointCountText()));
    if (!answer || answer->path.empty())
        return;
    const PictureTarget target = pictureTarget(answer->path, answer->fileType);
    SaveResult result;
    try {
        result = context.pictures.saveAs(target.path, target.format, formulaStamp(window.formulaText()));
    } catch (const std::bad_alloc &) {
        // The picture and its kept commands stay; the user hears why.
        result = {SaveResult::Status::Failed, SaveFailure::OutOfMemory};
    }
    // Stopped by the user, who needs no word of it.
    if (result.reason == SaveFailure::Cancelled)
        return;
    if (result.status == SaveResult::Status::Saved)
        context.dialogs.messageBox(std::string(kSavedTo) + displayedPath(target.path));
    else
        context.dialogs.messageBox(std::string(kNotSaved) + failureAt(target.path, result));
}

} // namespace drawing
