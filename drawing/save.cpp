// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/save.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>
#include <utility>

#include "drawing/canvas.h"
#include "drawing/drawcontext.h"
#include "drawing/chorddiagram.h"
#include "drawing/picturestore.h"
#include "drawing/dialogs.h"
#include "drawing/services.h"
#include "drawing/texts.h"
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
Attempt saveInto(PictureStore &pictures, Services &services, const std::string &directory,
                 long long firstNumber, float seconds)
{
    Attempt attempt;
    // Opened once: every name tried goes into this same folder.
    const std::unique_ptr<PictureFolder> folder = pictures.openFolder(directory);
    auto tryNumber = [&](long long number) {
        attempt.path = picturePath(directory, number);
        try {
            attempt.result = pictures.saveNew(*folder, attempt.path.substr(directory.size() + 1));
        } catch (const std::bad_alloc &) {
            // The picture stays on the canvas; the user hears why.
            attempt.result = {SaveResult::Status::Failed, SaveFailure::OutOfMemory};
        }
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
    attempt.result = {SaveResult::Status::Failed, SaveFailure::NoFreeName};
    return attempt;
}

// One line for the message: where a save went wrong and why.
std::string failureLine(const Attempt &attempt)
{
    return "\n" + failureAt(attempt.path, attempt.result);
}

// Where packages put programs. A picture written there belongs to no
// package and stays after the program is removed.
bool isSystemFolder(std::string_view folder)
{
    for (const std::string_view system : {"/usr", "/bin", "/sbin", "/opt", "/snap"}) {
        if (folder.substr(0, system.size()) == system
            && (folder.size() == system.size() || folder[system.size()] == '/'))
            return true;
    }
    return false;
}

// Saves into the first folder that takes the picture: beside the program
// (unless it is unknown or a system folder), else the pictures folder, and
// when that cannot be made, the home folder. Every failed try is in `failed`.
Attempt saveSomewhere(const DrawContext &context, long long number, float seconds, std::vector<Attempt> &failed)
{
    Services &services = context.services;
    PictureStore &store = context.pictures;
    auto tryFolder = [&](const std::string &folder) {
        Attempt attempt = saveInto(store, services, folder, number, seconds);
        if (attempt.result.status != SaveResult::Status::Saved)
            failed.push_back(attempt);
        return attempt;
    };

    // Never joined to an empty folder: "/Zelvorin n.bmp" would be the root's.
    const std::string program = services.programDirectory();
    if (!program.empty() && !isSystemFolder(program)) {
        Attempt attempt = tryFolder(program);
        if (attempt.result.status == SaveResult::Status::Saved)
            return attempt;
    }
    const std::string pictures = services.picturesDirectory();
    bool picturesMade = false;
    if (!pictures.empty() && pictures != program) {
        const SaveResult made = store.makeFolder(pictures);
        picturesMade = made.status == SaveResult::Status::Saved;
        if (!picturesMade) {
            failed.push_back({made, pictures});
        } else {
            Attempt attempt = tryFolder(pictures);
            if (attempt.result.status == SaveResult::Status::Saved)
                return attempt;
        }
    }
    const std::string home = services.homeDirectory();
    if (!picturesMade && !home.empty() && home != program) {
        Attempt attempt = tryFolder(home);
        if (attempt.result.status == SaveResult::Status::Saved)
            return attempt;
    }
    return {};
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

    std::vector<Attempt> failed;
    const Attempt attempt = saveSomewhere(context, number, seconds, failed);

    canvas.setFontSize(kFontPointsAfterSave);
    canvas.moveTo(0, 0);
    canvas.clear();
    const Interruption interruption = drawDiagram(context);
    if (interruption == Interruption::Quit)
        return interruption;

    if (attempt.result.status == SaveResult::Status::Saved) {
        context.dialogs.messageBox(std::string(kSavedTo) + displayedPath(attempt.path));
    } else {
        std::string whyNot; // a line for every folder tried
        for (const Attempt &tried : failed)
            whyNot += failureLine(tried);
        context.dialogs.messageBox(std::string(kNotSaved) + whyNot);
    }
    return interruption;
}

} // namespace drawing
