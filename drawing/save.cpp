// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/save.h"

#include <cmath>
#include <new>
#include <vector>
#include <utility>

#include "drawing/canvas.h"
#include "drawing/drawcontext.h"
#include "drawing/chorddiagram.h"
#include "drawing/picturefiles.h"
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
Attempt saveInto(PictureFiles &pictures, Services &services, const std::string &directory,
                 long long firstNumber, float seconds)
{
    Attempt attempt;
    auto tryNumber = [&](long long number) {
        attempt.path = picturePath(directory, number);
        try {
            attempt.result = pictures.saveNew(attempt.path);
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

// A folder to save into; `orElse` is tried instead when `folder` is to be
// made and cannot be.
struct Candidate {
    std::string folder;
    bool make = false;
    std::string orElse = {};
};

// Beside the program (unless it is unknown or a system folder), else the
// pictures folder, made where missing, or the home folder when that cannot
// be made. None is empty ("/Zelvorin n.bmp" would be the root's), none twice.
std::vector<Candidate> candidateFolders(Services &services)
{
    const std::string program = services.programDirectory();
    const std::string pictures = services.picturesDirectory();
    const std::string home = services.homeDirectory();
    auto usable = [&](const std::string &folder) { return !folder.empty() && folder != program; };
    std::vector<Candidate> candidates;
    if (!program.empty() && !isSystemFolder(program))
        candidates.push_back({program});
    if (usable(pictures))
        candidates.push_back({pictures, true, usable(home) ? home : std::string()});
    else if (usable(home))
        candidates.push_back({home});
    return candidates;
}

struct Outcome {
    Attempt saved;               // the picture's path when it was saved
    std::vector<Attempt> failed; // every folder that would not take it, in turn
};

// Saves into the first candidate folder that takes the picture.
Outcome saveSomewhere(const DrawContext &context, long long number, float seconds)
{
    Outcome outcome;
    for (const Candidate &candidate : candidateFolders(context.services)) {
        std::string folder = candidate.folder;
        if (candidate.make) {
            const FolderResult made = context.pictures.makeFolder(folder);
            if (made.status != FolderResult::Status::Ready) {
                outcome.failed.push_back({{SaveResult::Status::Failed, made.reason, made.errorNumber}, folder});
                if (candidate.orElse.empty())
                    continue;
                folder = candidate.orElse;
            }
        }
        Attempt attempt = saveInto(context.pictures, context.services, folder, number, seconds);
        if (attempt.result.status == SaveResult::Status::Saved) {
            outcome.saved = std::move(attempt);
            break;
        }
        outcome.failed.push_back(std::move(attempt));
    }
    return outcome;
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

    const Outcome outcome = saveSomewhere(context, number, seconds);

    canvas.setFontSize(kFontPointsAfterSave);
    canvas.moveTo(0, 0);
    canvas.clear();
    const Interruption interruption = drawDiagram(context);
    if (interruption == Interruption::Quit)
        return interruption;

    if (outcome.saved.result.status == SaveResult::Status::Saved) {
        context.dialogs.messageBox(std::string(kSavedTo) + displayedPath(outcome.saved.path));
    } else {
        std::string whyNot; // a line for every folder tried
        for (const Attempt &tried : outcome.failed)
            whyNot += failureLine(tried);
        context.dialogs.messageBox(std::string(kNotSaved) + whyNot);
    }
    return interruption;
}

} // namespace drawing
