// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ui {

bool askToPrint(QWidget *parent, QPrinter &printer)
{
    // Works directly on the caller's printer, so an accepted choice is already in `printer` when
    // exec() returns. Cancelling gives false.
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
