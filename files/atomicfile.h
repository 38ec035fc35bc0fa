// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "files/bytesink.h"
#include "files/consent.h"
#include "files/results.h"

namespace files {

class FileOperations;

// A folder held open for the files written into it, opened once through
// its path as given (links on it followed).
class HeldFolder
{
public:
    HeldFolder(const std::string &path, FileOperations &files);
    ~HeldFolder();
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    const std::string &path() const { return m_path; }
    int descriptor() const { return m_fd; }
    int error() const { return m_error; } // errno when it could not be opened

private:
    FileOperations &m_files;
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

// Every write below keeps the file's name holding only a whole file, also
// across a crash or a power cut. Like QSaveFile, the bytes go to a file in
// the same folder and reach the disk before that file takes the name;
// beyond it, the file has no name at all until then where the file system
// allows (so a crash leaves nothing), the folder is synced after, and every
// step refers to the held folder and a name in it. Where a temporary file
// must have a name, this program's own ones that a crash left behind in the
// folder more than an hour ago are removed. A failure leaves no temporary
// file behind and gives the reason, with the errno value for Failure::Other.
// An exception from `encode` leaves nothing behind either and goes on to the
// caller.

// A new file `name` in `folder`: a taken name gives NameTaken and is left
// alone (before `encode` runs, or at the naming, which never replaces).
WriteResult writeNewFile(const HeldFolder &folder, const std::string &name, const Encoder &encode,
                         FileOperations &files);

// What is at `path` now, for the question before a Save As. A link is
// resolved here, once; the write then never follows a link.
Consent lookAt(const std::string &path, FileOperations &files);

// Save As to `path` as `consent` says (from lookAt, after the user agreed):
// a free name is taken only while it is free; a file is replaced only while
// the name still holds the same file, in the same folder; through a link,
// only the file it led to at the question, reached without following any
// link. Failure::Changed otherwise, and nothing is written. A replaced file
// keeps its permissions and, where this process may give them and nobody
// but its owner controls a folder above it, its owner and group (set on the
// new file before it has a name).
WriteResult writeAgreedFile(const std::string &path, const Consent &consent, const Encoder &encode,
                            FileOperations &files);

} // namespace files
