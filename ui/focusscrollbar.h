// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollBar>

namespace ui {

// A scroll bar that shows when it has the keyboard focus, with the style's
// focus frame; a plain one looks the same focused or not, though the arrow
// keys move it then.
class FocusScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit FocusScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr)
        : QScrollBar(orientation, parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
