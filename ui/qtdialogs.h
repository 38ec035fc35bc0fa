// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>

#include "drawing/dialogs.h"

class QWidget;

namespace ui {

// Message and input boxes on QMessageBox and QInputDialog, and the save
// dialog on QFileDialog, modal to `parent`. The save dialog opens in the
// user's pictures folder, then in the folder of the last picture saved, at
// the size the user last gave it.
class QtDialogs : public drawing::Dialogs
{
public:
    explicit QtDialogs(QWidget *parent) : m_parent(parent) {}

    void messageBox(std::string_view text) override;
    std::string inputBox(std::string_view prompt) override;
    bool question(std::string_view text) override;
    std::optional<drawing::SaveFileAnswer> saveFileAs(std::string_view proposedName) override;

private:
    QWidget *m_parent;
    QString m_saveFolder; // empty until a picture is saved
    QSize m_saveDialogSize; // invalid until the dialog was closed once
};

} // namespace ui
