// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <functional>
#include <string>

#include "drawing/picturestore.h"

class QIODevice;

namespace picture {

class FileOperations;

// Whether writing a picture may replace a file already at its path.
enum class Overwrite { Never, Allowed };

// Writes the picture into the device it is given, straight into the file;
// false when it could not be made.
using PictureEncoder = std::function<bool(QIODevice &)>;

// Writes a picture to `path` (in the file system's own encoding, any bytes)
// so that the path only ever holds a whole picture, also across a crash or a
// power cut. Like QSaveFile, the bytes go to a file beside the target and
// reach the disk before that file takes the name; beyond it, the file has no
// name at all until then where the file system allows (so a crash leaves
// nothing), the folder is synced after, and with Overwrite::Never a taken
// name gives NameTaken and is left alone. Where a temporary file must have a
// name, this program's own ones that a crash left behind in the folder more
// than an hour ago are removed. With Overwrite::Allowed only a regular file
// is replaced (through symbolic links, which stay links; a dangling link is
// itself replaced, never followed; anything else is refused), and the new
// file keeps its permissions and,
// where this process may give them back, its owner and group. A failure
// leaves no temporary file behind and gives the reason, with the errno value
// for SaveFailure::Other. An exception from `encode` (std::bad_alloc) leaves
// nothing behind either and goes on to the caller.
drawing::SaveResult writePictureFile(const std::string &path, const PictureEncoder &encode, Overwrite overwrite);

// Why a file operation in `directory` failed with `error` (an errno value):
// the reason, or SaveFailure::Other with the value where none fits.
drawing::SaveResult failureOf(int error, const std::string &directory);

// The same through `files`, which tests replace.
drawing::SaveResult writePictureFile(const std::string &path, const PictureEncoder &encode, Overwrite overwrite,
                                     FileOperations &files);

// Bytes already encoded.
drawing::SaveResult writePictureFile(const std::string &path, const QByteArray &bytes, Overwrite overwrite,
                                     FileOperations &files);

} // namespace picture
