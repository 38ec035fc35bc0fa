#include "drawing/save.h"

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
// A taken name draws a new number a few times, as each draw is a fresh
// chance of a free name...
constexpr int kRandomDraws = 20;
// ...but in the first seconds after midnight every draw gives one of the few
// numbers 0, 1, 2... already taken, so then the numbers are counted upward.
// More than the rule can give (0..86399): only a folder holding that many
// pictures in a row runs out of names.
constexpr long long kCountedNumbers = 100000;

struct Attempt {
    SaveResult result;
    std::string path;
};

// Tries numbers in `directory` until a name is free or writing fails.
Attempt saveInto(Canvas &canvas, Services &services, const std::string &directory,
                 long long firstNumber, float seconds)
{
    Attempt attempt;
    auto tryNumber = [&](long long number) {
        attempt.path = picturePath(directory, number);
        attempt.result = canvas.saveImage(attempt.path);
        return attempt.result.status != SaveResult::Status::NameTaken;
    };
    if (tryNumber(firstNumber))
        return attempt;
    for (int draw = 0; draw < kRandomDraws; ++draw) {
        if (tryNumber(pictureNumber(services.randomFraction(), seconds)))
            return attempt;
    }
    for (long long number = firstNumber + 1; number <= firstNumber + kCountedNumbers; ++number) {
        if (tryNumber(number))
            return attempt;
    }
    attempt.result = {SaveResult::Status::Failed, "没有空闲的文件名"};
    return attempt;
}

// One line for the message: where a save went wrong and why.
std::string failureLine(const Attempt &attempt)
{
    return "\n" + attempt.path + "：" + attempt.result.error;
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

Interruption savePicture(const DrawContext &context)
{
    Canvas &canvas = context.canvas;
    Services &services = context.services;

    const float seconds = services.secondsSinceMidnight();
    const long long number = pictureNumber(services.randomFraction(), seconds);

    const Stamp stamp = formulaStamp(context.window.formulaText());
    canvas.setFontSize(stamp.points);
    canvas.moveTo(stamp.x, stamp.y);
    canvas.print(stamp.text);

    const std::string programDirectory = services.programDirectory();
    Attempt attempt = saveInto(canvas, services, programDirectory, number, seconds);
    std::string whyNot; // a line for every folder tried
    if (attempt.result.status == SaveResult::Status::Failed) {
        whyNot = failureLine(attempt);
        // An installed program usually may not write its own directory.
        const std::string pictures = services.picturesDirectory();
        if (!pictures.empty() && pictures != programDirectory) {
            Attempt fallback = saveInto(canvas, services, pictures, number, seconds);
            if (fallback.result.status == SaveResult::Status::Saved)
                attempt = std::move(fallback);
            else
                whyNot += failureLine(fallback);
        }
    }

    canvas.setFontSize(kFontPointsAfterSave);
    canvas.moveTo(0, 0);
    canvas.clear();
    const Interruption interruption = drawDiagram(context);
    if (interruption == Interruption::Quit)
        return interruption;

    if (attempt.result.status == SaveResult::Status::Saved)
        context.dialogs.messageBox(std::string(kSavedTo) + attempt.path);
    else
        context.dialogs.messageBox(std::string(kNotSaved) + whyNot);
    return interruption;
}

} // namespace drawing
