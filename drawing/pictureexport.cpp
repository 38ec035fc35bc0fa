#include "drawing/pictureexport.h"

#include <cmath>
#include <utility>

#include "drawing/canvas.h"
#include "drawing/chorddiagram.h"
#include "drawing/dialogs.h"
#include "drawing/services.h"
#include "drawing/window.h"
#include "model/numbertext.h"

namespace drawing {

namespace {

constexpr double kStampFontPoints = 20;
constexpr double kStampPosition = 20;
constexpr double kFontPointsAfterSave = 8;
// Every draw of a new number is a fresh chance of a free name; this bounds
// the search in a directory that is somehow full of pictures.
constexpr int kMaxNameAttempts = 1000;

struct Attempt {
    SaveResult result;
    std::string path;
};

// Tries numbers in `directory` until a name is free or writing fails.
Attempt saveInto(Canvas &canvas, Services &services, const std::string &directory,
                 long long firstNumber, float seconds)
{
    Attempt attempt;
    long long number = firstNumber;
    for (int tries = 0; tries < kMaxNameAttempts; ++tries) {
        attempt.path = picturePath(directory, number);
        attempt.result = canvas.saveImage(attempt.path);
        if (attempt.result.status != SaveResult::Status::NameTaken)
            return attempt;
        number = pictureNumber(services.randomFraction(), seconds);
    }
    attempt.result = {SaveResult::Status::Failed, "没有空闲的文件名"};
    return attempt;
}

} // namespace

std::string picturePath(std::string_view directory, long long number)
{
    // The slash is the separator whatever the system's own.
    return std::string(directory) + "/Zelvorin" + model::signedNumberText(number) + ".bmp";
}

Stamp formulaStamp(std::string formula)
{
    return {kStampPosition, kStampPosition, kStampFontPoints, std::move(formula)};
}

long long pictureNumber(float fraction, float seconds)
{
    return static_cast<long long>(
        std::floor(static_cast<double>(fraction) * static_cast<double>(seconds)));
}

void savePicture(const DrawContext &context)
{
    Canvas &canvas = context.canvas;
    Services &services = context.services;

    const float seconds = services.secondsSinceMidnight();
    const long long number = pictureNumber(services.randomFraction(), seconds);

    canvas.setFontSize(kStampFontPoints);
    canvas.moveTo(kStampPosition, kStampPosition);
    canvas.print(context.window.formulaText());

    const std::string programDirectory = services.programDirectory();
    Attempt attempt = saveInto(canvas, services, programDirectory, number, seconds);
    if (attempt.result.status == SaveResult::Status::Failed) {
        // An installed program usually may not write its own directory.
        const std::string pictures = services.picturesDirectory();
        if (!pictures.empty() && pictures != programDirectory) {
            Attempt fallback = saveInto(canvas, services, pictures, number, seconds);
            if (fallback.result.status == SaveResult::Status::Saved)
                attempt = std::move(fallback);
            else
                attempt.result.error += "\n" + fallback.path + "：" + fallback.result.error;
        }
    }

    canvas.setFontSize(kFontPointsAfterSave);
    canvas.moveTo(0, 0);
    canvas.clear();
    drawDiagram(context);

    if (attempt.result.status == SaveResult::Status::Saved)
        context.dialogs.messageBox(std::string(kSavedTo) + attempt.path);
    else
        context.dialogs.messageBox(std::string(kNotSaved) + attempt.path + "：" + attempt.result.error);
}

} // namespace drawing
