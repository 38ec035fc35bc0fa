// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/print.h"

#include <optional>

#include "drawing/dialogs.h"
#include "drawing/drawcontext.h"
#include "drawing/printer.h"
#include "drawing/save.h"
#include "drawing/saveas.h"
#include "drawing/texts.h"
#include "drawing/window.h"

namespace drawing {

namespace {

// Prints the window's picture, directly or from a preview. Both commands build the formula stamp
// and have the printer prepare the page and job name before a dialog opens; when that returns
// false, the user is told there is no picture and no dialog appears. Both report through one
// helper.
bool prepare(const DrawContext &context, const Stamp &stamp)
{
    const Window &window = context.window;
    return context.printer.prepare(stamp, printJobName(window.formulaText(), window.pointCountText()));
}

void tellFailure(const DrawContext &context, const PrintResult &result)
{
    // Printed results pass silently, so callers hand over any result unchecked.
    if (result.status == PrintResult::Status::Failed)
        context.dialogs.messageBox(std::string(kNotPrinted) + std::string(printFailureText(result.reason)));
}

const PrintResult kNoPicture{PrintResult::Status::Failed, PrintFailure::NoPicture};

} // namespace

std::string printJobName(std::string_view formula, std::string_view pointCountText)
{
    std::string name = proposedPictureName(formula, pointCountText);
    // Cuts the first file type's suffix and the one character before it: with three letters, 13
    // characters become 9. A shorter name would make the unsigned subtraction wrap.
    name.resize(name.size() - 1 - kPictureFileTypes.front().suffix.size());
    return name;
}

void printPicture(const DrawContext &context)
{
    const Stamp stamp = formulaStamp(context.window.formulaText());
    if (!prepare(context, stamp)) {
        tellFailure(context, kNoPicture);
        return;
    }
    if (context.dialogs.choosePrinter())
        tellFailure(context, context.printer.print(stamp));
}

void previewPrint(const DrawContext &context)
{
    const Stamp stamp = formulaStamp(context.window.formulaText());
    if (!prepare(context, stamp)) {
        tellFailure(context, kNoPicture);
        return;
    }
    if (const std::optional<PrintResult> printed = context.dialogs.previewPrint())
        tellFailure(context, *printed);
}

} // namespace drawing
