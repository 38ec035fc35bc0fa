// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "picture/saveprogress.h"

class QProgressDialog;
class QWidget;

namespace ui {

// The progress of a save in a progress dialog over `window`, which shows up
// only once the save has run for about half a second. While it is up the
// window takes no input.
class SaveProgressDialog : public picture::SaveProgress
{
public:
    explicit SaveProgressDialog(QWidget *window);
    ~SaveProgressDialog() override;

    void begin(bool cancellable) override;
    bool advance(std::size_t done, std::size_t total) override;
    void end() override;

private:
    QWidget *m_window;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancellable = false;
};

} // namespace ui
