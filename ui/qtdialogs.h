// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>

#include "drawing/dialogs.h"

class QWidget;

namespace picture {
class QtPrinter;
}

namespace ui {

// Message and input boxes on QMessageBox and QInputDialog, the save dialog on
// QFileDialog, the print dialog on QPrintDialog and the preview on
// QPrintPreviewDialog, modal to `parent`.
// - The save dialog opens in the user's pictures folder, then in the folder
//   of the last picture saved, at the size the user last gave it.
// - The print dialog sets up `printer`'s device, with a tab for the width of
//   the printed lines (also when opened from the preview); without a
//   printer, both are cancelled.
class QtDialogs : public drawing::Dialogs
{
public:
    explicit QtDialogs(QWidget *parent, picture::QtPrinter *printer = nullptr)
        : m_parent(parent)
        , m_printer(printer)
    {
    }

    void messageBox(std::string_view text) override;
    std::string inputBox(std::string_view prompt) override;
    bool question(std::string_view text) override;
    std::optional<drawing::SaveFileAnswer> saveFileAs(std::string_view proposedName,
                                                     const drawing::ExportOptions &options = {}) override;
    bool choosePrinter() override;
    std::optional<drawing::PrintResult> previewPrint() override;

private:
    QWidget *m_parent;
    picture::QtPrinter *m_printer;
    QString m_saveFolder; // empty until a picture is saved
    QSize m_saveDialogSize; // invalid until the dialog was closed once
};

} // namespace ui
