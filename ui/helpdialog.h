// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QTextBrowser;

namespace ui {

// What the window's controls do, every key, where pictures go and how the
// function is built, in a read-only text that has the focus, so that a screen
// reader reads it and the arrow keys scroll it. Escape or 关闭 closes it.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    // `picturesFolder` is named where the help says where pictures go.
    HelpDialog(QWidget *parent, const QString &picturesFolder);

    QString text() const;

private:
    QTextBrowser *m_text;
};

} // namespace ui
