// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/print.h"

#include <string>

#include "drawing/dialogs.h"
#include "drawing/drawcontext.h"
#include "drawing/printer.h"
#include "drawing/save.h"
#include "drawing/texts.h"
#include "drawing/window.h"

namespace drawing {

void printPicture(const DrawContext &context)
{
    const Stamp stamp = formulaStamp(context.window.formulaText());
    PrintResult result{PrintResult::Status::Failed, PrintFailure::NoPicture};
    if (context.printer.prepare(stamp)) {
        if (!context.dialogs.choosePrinter())
            return;
        result = context.printer.print(stamp);
    }
    if (result.status == PrintResult::Status::Failed)
        context.dialogs.messageBox(std::string(kNotPrinted) + std::string(printFailureText(result.reason)));
}

} // namespace drawing
