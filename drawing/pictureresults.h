// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "files/results.h"

namespace drawing {

// The kinds of file a picture can be saved as: raster images at the canvas's
// own resolution, or vector pictures of the same drawing.
enum class PictureFormat { Png, Svg, Pdf, Bmp, Jpeg };

// Text printed on a picture only for saving it: `text` in the window font at
// `points`, its top-left corner at (x, y) twips.
struct Stamp {
    double x = 0;
    double y = 0;
    double points = 0;
    std::string text;
};

// The file writer's reasons and results, under the names the commands use.
using SaveFailure = files::Failure;
using SaveResult = files::WriteResult;
using FolderResult = files::FolderResult;

// Why a picture could not be printed; the commands word it for the user.
enum class PrintFailure {
    None,        // it was printed
    NoPicture,   // nothing is drawn yet
    CannotStart, // the printer (or the file printed to) could not be opened
    Aborted,     // the printer stopped or failed during the job
};

// What a print came to.
struct PrintResult {
    enum class Status { Printed, Failed };
    Status status = Status::Failed;
    PrintFailure reason = PrintFailure::None; // when Failed
};

} // namespace drawing
