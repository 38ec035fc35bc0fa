// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace files {

// Why a file or a folder could not be written; the commands word it for the user.
enum class Failure {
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
    TooLarge,     // the picture would be larger than the largest a picture may be
    Busy,         // the file or the file system is in use
    Cancelled,    // the user stopped the save
    Changed,      // the folder or the file changed between the question and the write
    Other,        // errorNumber says what; stays last
};

// What a save attempt came to. `NameTaken` means a file of that name already
// exists and was left untouched.
struct WriteResult {
    enum class Status { Saved, NameTaken, Failed };
    Status status = Status::Failed;
    Failure reason = Failure::None; // when Failed
    int errorNumber = 0;                    // the errno value, for Failure::Other
};

// What making a folder (and those above it) came to.
struct FolderResult {
    enum class Status { Ready, Failed };
    Status status = Status::Failed;
    Failure reason = Failure::None; // when Failed
    int errorNumber = 0;            // the errno value, for Failure::Other
};

} // namespace files
