// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"

namespace drawing {

// Where the window's picture is written as a file.
// - No call leaves a partial file behind.
// - No call changes the picture.
class PictureFiles
{
public:
    virtual ~PictureFiles() = default;

    // Save: the picture as it is, as a Windows bitmap at `path`.
    // - Never replaces a file: NameTaken when `path` exists.
    virtual SaveResult saveNew(const std::string &path) = 0;
    // Save As: the picture with `stamp` printed on it, as a `format` file at
    // `path`, its region, background and size as `options` say.
    // - Replaces a file already there (the user has agreed to that).
    // - TooLarge when the picture would be wider or taller than
    //   kMaxExportSide, OutOfMemory when its image cannot be had; nothing
    //   is written then.
    virtual SaveResult saveAs(const std::string &path, PictureFormat format, const Stamp &stamp,
                              const ExportOptions &options = {}) = 0;
    // Makes the folder `path` and those above it where missing.
    // - Ready when it is a folder afterwards, whoever made it.
    virtual FolderResult makeFolder(const std::string &path) = 0;
};

} // namespace drawing
