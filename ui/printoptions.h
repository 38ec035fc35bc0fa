// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QComboBox;
class QPrintDialog;
class QPrintPreviewDialog;

namespace picture {
class QtPrinter;
}

namespace ui {

// The print dialog's tab for the width of the printed lines (lineWidth,
// objectName "lineWidth"), showing `printer`'s; apply() gives the choice to
// the printer.
class PrintOptionsTab : public QWidget
{
    Q_OBJECT

public:
    PrintOptionsTab(picture::QtPrinter &printer, QWidget *parent = nullptr);
    void apply();

private:
    picture::QtPrinter &m_printer;
    QComboBox *m_lineWidth;
};

// Gives `dialog` the options tab for `printer`, applied when the dialog is accepted.
void addPrintOptions(QPrintDialog &dialog, picture::QtPrinter &printer);

// The same for the print dialog that `preview` opens for its print button:
// the preview makes that dialog when it is first needed.
void addPrintOptions(QPrintPreviewDialog &preview, picture::QtPrinter &printer);

} // namespace ui
