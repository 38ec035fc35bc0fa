// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;

namespace ui {

// The program's name and icon, its version, its licence and the version of
// Qt it runs on. The text takes the focus first, so that a screen reader
// reads it; Escape or 关闭 closes the dialog.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);

    QString text() const;

private:
    QLabel *m_text;
};

} // namespace ui
