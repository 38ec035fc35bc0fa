// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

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

// Where the window's picture is stored. Neither call leaves a partial file
// behind, and neither changes the picture.
class PictureStore
{
public:
    virtual ~PictureStore() = default;

    // Holds the folder `path` open for Save; a folder that cannot be opened
    // makes every saveNew into it fail with the reason.
    virtual std::unique_ptr<PictureFolder> openFolder(const std::string &path) = 0;
    // Save: writes the picture as it is as a Windows bitmap `name` in
    // `folder` (from openFolder). Never replaces an existing file (NameTaken then).
    virtual SaveResult saveNew(PictureFolder &folder, const std::string &name) = 0;
    // What is at `path` for the Save As question: nothing, a file, a link
    // (and the file it leads to), or why it may not be written.
    virtual ReplaceConsent lookAt(const std::string &path) = 0;
    // Save As: writes the picture with `stamp` printed on it as a `format`
    // file at `path`, doing only what `consent` (from lookAt, agreed to by
    // the user) says; SaveFailure::Changed when the name changed meanwhile.
    virtual SaveResult saveAs(const std::string &path, PictureFormat format, const Stamp &stamp,
                              const ReplaceConsent &consent) = 0;
    // Makes the folder `path` and those above it where missing; Saved when
    // it is there afterwards.
    virtual SaveResult makeFolder(const std::string &path) = 0;
    // Print: asks the user for a printer in the toolkit's print dialog and
    // prints the picture with `stamp` on it, as vectors on one page. Cancelled
    // when the user cancels the dialog; nothing is printed then.
    virtual PrintResult print(const Stamp &stamp) = 0;
};

} // namespace drawing
