// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>

#include "drawing/dialogs.h"

namespace bench {

// A benchmark never answers a dialog: any one means the set-up is wrong.
class QuietDialogs : public drawing::Dialogs
{
public:
    void messageBox(std::string_view text) override { throw std::runtime_error(std::string(text)); }
    std::string inputBox(std::string_view prompt) override { throw std::runtime_error(std::string(prompt)); }
    bool question(std::string_view text) override { throw std::runtime_error(std::string(text)); }
    std::optional<drawing::SaveFileAnswer> saveFileAs(std::string_view proposedName,
                                                     const drawing::ExportOptions & = {}) override
    {
        throw std::runtime_error(std::string(proposedName));
    }
    bool choosePrinter() override { throw std::runtime_error("print dialog"); }
    std::optional<drawing::PrintResult> previewPrint() override { throw std::runtime_error("print preview"); }
};

} // namespace bench
