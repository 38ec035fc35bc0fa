// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/print.h"

#include <string>

#include "drawing/dialogs.h"
#include "drawing/drawcontext.h"
#include "drawing/picturestore.h"
#include "drawing/save.h"
#include "drawing/texts.h"
#include "drawing/window.h"

namespace drawing {

void printPicture(const DrawContext &context)
{
    const PrintResult result = context.pictures.print(formulaStamp(context.window.formulaText()));
    if (result.status == PrintResult::Status::Failed)
        context.dialogs.messageBox(std::string(kNotPrinted) + std::string(printFailureText(result.reason)));
}

} // namespace drawing
