// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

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

// Why a picture could not be saved; the commands word it for the user.
enum class SaveFailure {
    None,         // it was saved, or its name was taken
    NoPermission, // the folder or the file may not be written
    DiskFull,     // no space, or the quota is used up
    ReadOnly,     // the file system is mounted read-only
    NoFolder,     // the folder is not there
    CannotEncode, // the picture could not be made into a file
    NoFreeName,   // every name tried was taken
    NameTooLong,  // the name, or the whole path, is longer than the file system takes
    IsFolder,     // a folder has that name (Save As replaces only a regular file)
    IsDevice,     // Save As onto a device
    IsPipeOrSocket, // ... onto a FIFO or a socket
    NotAFolder,   // a part of the path is a file, not a folder
    TooManyLinks, // symbolic links lead round in a circle or too deep
    InputOutput,  // the disk or the network failed to read or write
    TooManyFiles, // the program or the system has too many files open
    OutOfMemory,  // the picture, or the system, had no memory left
    Busy,         // the file or the file system is in use
    Cancelled,    // the user stopped the save
    Other,        // errorNumber says what
};

// What a save attempt came to. `NameTaken` means a file of that name already
// exists and was left untouched.
struct SaveResult {
    enum class Status { Saved, NameTaken, Failed };
    Status status = Status::Failed;
    SaveFailure reason = SaveFailure::None; // when Failed
    int errorNumber = 0;                    // the errno value, for SaveFailure::Other
};

// Why a picture could not be printed; the commands word it for the user.
enum class PrintFailure {
    None,        // it was printed, or the user cancelled
    NoPicture,   // nothing is drawn yet
    CannotStart, // the printer (or the file printed to) could not be opened
    Aborted,     // the printer stopped or failed during the job
};

// What a print came to.
struct PrintResult {
    enum class Status { Printed, Cancelled, Failed };
    Status status = Status::Failed;
    PrintFailure reason = PrintFailure::None; // when Failed
};

} // namespace drawing
