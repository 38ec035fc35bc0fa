// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drawing/exportoptions.h"
#include "drawing/pictureresults.h"

namespace drawing {

// What the user chose in the save dialog: the path as it stands in the name
// box, and the index of the chosen file type in kPictureFileTypes.
struct SaveFileAnswer {
    std::string path;
    int fileType = 0;
    ExportOptions options; // as the dialog's options row shows them
};

// Modal dialogs; texts are UTF-8.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows `text` with an OK button and returns when it is closed.
    virtual void messageBox(std::string_view text) = 0;
    // Shows `prompt` with an empty one-line field; returns the entered text,
    // or "" on Cancel.
    virtual std::string inputBox(std::string_view prompt) = 0;
    // Asks `text` with Yes and No (No the default); true for Yes.
    virtual bool question(std::string_view text) = 0;
    // The toolkit's save dialog for Save As, offering kPictureFileTypes with
    // `proposedName` in its name box and `options` in its options row;
    // nullopt on Cancel. A width the options row cannot take (see
    // readExportWidth) keeps the dialog open with the reason.
    // It asks nothing about an existing file: the Save As command does.
    virtual std::optional<SaveFileAnswer> saveFileAs(std::string_view proposedName,
                                                     const ExportOptions &options = {}) = 0;
    // The toolkit's print dialog for the window's Printer, as it was prepared:
    // the user picks a printer, its options and the copies. False on Cancel.
    virtual bool choosePrinter() = 0;
    // The toolkit's print preview of the window's Printer, as it was
    // prepared: the page as it will print, from which the user may print
    // (through the print dialog). The print's result, or nullopt when the
    // preview was closed without printing.
    virtual std::optional<PrintResult> previewPrint() = 0;
};

} // namespace drawing
