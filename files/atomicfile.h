// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "files/bytesink.h"
#include "files/results.h"

namespace files {

class FileOperations;

// Whether writing a file may replace a file already at its path.
enum class Overwrite { Never, Allowed };

// Writes a file at `path` (in the file system's own encoding, any bytes) so
// that the path only ever holds a whole file, also across a crash or a power
// cut. Like QSaveFile, the bytes go to a file beside the target and reach the
// disk before that file takes the name; beyond it, the file has no name at
// all until then where the file system allows (so a crash leaves nothing),
// the folder is synced after, and with Overwrite::Never a taken name gives
// NameTaken and is left alone (before `encode` runs). Where a temporary file
// must have a name, this program's own ones that a crash left behind in the
// folder more than an hour ago are removed. With Overwrite::Allowed only a
// regular file is replaced (through symbolic links, which stay links; a
// dangling link is itself replaced, never followed; anything else is
// refused), and the new file keeps its permissions and, where this process
// may give them back, its owner and group. A failure leaves no temporary file
// behind and gives the reason, with the errno value for Failure::Other. An
// exception from `encode` leaves nothing behind either and goes on to the
// caller.
WriteResult writeFile(const std::string &path, const Encoder &encode, Overwrite overwrite);

// The same through `files`, which tests replace.
WriteResult writeFile(const std::string &path, const Encoder &encode, Overwrite overwrite, FileOperations &files);

} // namespace files
