// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/pictureresults.h"

namespace drawing {

// Where the window's picture is stored. Neither call leaves a partial file
// behind, and neither changes the picture.
class PictureStore
{
public:
    virtual ~PictureStore() = default;

    // Save: writes the picture as it is as a Windows bitmap at `path`. Never
    // replaces an existing file (NameTaken then).
    virtual SaveResult saveNew(const std::string &path) = 0;
    // Save As: writes the picture with `stamp` printed on it as a `format`
    // file at `path`, replacing a file already there (the user has agreed).
    virtual SaveResult saveAs(const std::string &path, PictureFormat format, const Stamp &stamp) = 0;
    // Makes the folder `path` and those above it where missing; Saved when
    // it is there afterwards.
    virtual SaveResult makeFolder(const std::string &path) = 0;
    // Print: asks the user for a printer in the toolkit's print dialog and
    // prints the picture with `stamp` on it, as vectors on one page. Cancelled
    // when the user cancels the dialog; nothing is printed then.
    virtual PrintResult print(const Stamp &stamp) = 0;
};

} // namespace drawing
