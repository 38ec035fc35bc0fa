// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"
#include "files/consent.h"

namespace drawing {

// What the Save As question saw at a name, and so what the user agreed to.
using ReplaceConsent = files::Consent;

// A folder held open for the pictures saved into it, so that a folder
// renamed or swapped for a link meanwhile cannot redirect them.
class PictureFolder
{
public:
    virtual ~PictureFolder() = default;
};

// Where the window's picture is written as a file.
// - No call leaves a partial file behind.
// - No call changes the picture.
class PictureFiles
{
public:
    virtual ~PictureFiles() = default;

    // Holds the folder `path` open for Save.
    // - A folder that cannot be opened makes every saveNew into it fail with the reason.
    virtual std::unique_ptr<PictureFolder> openFolder(const std::string &path) = 0;
    // Save: the picture as it is, as a Windows bitmap `name` in `folder` (from openFolder).
    // - Never replaces a file: NameTaken when `name` exists there.
    virtual SaveResult saveNew(PictureFolder &folder, const std::string &name) = 0;
    // What is at `path` for the Save As question: nothing, a file, a link
    // (and the file it leads to), or why it may not be written.
    virtual ReplaceConsent lookAt(const std::string &path) = 0;
    // Save As: the picture with `stamp` printed on it, as a `format` file at `path`.
    // - Does only what `consent` (from lookAt, agreed to by the user) says.
    // - Its region, background and size as `options` say.
    // - SaveFailure::Changed when the name changed meanwhile; nothing is written then.
    // - TooLarge when the picture would be wider or taller than kMaxExportSide,
    //   OutOfMemory when its image cannot be had; nothing is written then.
    virtual SaveResult saveAs(const std::string &path, PictureFormat format, const Stamp &stamp,
                              const ReplaceConsent &consent, const ExportOptions &options = {}) = 0;
    // Makes the folder `path` and those above it where missing.
    // - Ready when it is a folder afterwards, whoever made it.
    virtual FolderResult makeFolder(const std::string &path) = 0;
};

} // namespace drawing
