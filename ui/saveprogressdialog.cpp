// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/saveprogressdialog.h"

#include <QProgressDialog>

#include "fonts/utf8.h"
#include "ui/texts.h"

namespace ui {

namespace {

constexpr int kShowAfterMilliseconds = 500;
// QProgressDialog counts in int; a picture has more commands than that may hold.
constexpr int kScale = 1000;

} // namespace

SaveProgressDialog::SaveProgressDialog(QWidget *window)
    : m_window(window)
{
}

SaveProgressDialog::~SaveProgressDialog() = default;

void SaveProgressDialog::begin(bool cancellable)
{
    m_cancellable = cancellable;
    m_dialog = std::make_unique<QProgressDialog>(fonts::fromUtf8(kSavingLabel),
                                                 cancellable ? fonts::fromUtf8(kCancelButton) : QString(), 0,
                                                 kScale, m_window);
    m_dialog->setWindowTitle(fonts::fromUtf8(kSavingTitle));
    // Modal to the window, so that setValue() keeps it painted and answering
    // while no click reaches the picture that is being saved.
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(kShowAfterMilliseconds);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
}

bool SaveProgressDialog::advance(std::size_t done, std::size_t total)
{
    if (!m_dialog)
        return true;
    const double fraction = total == 0 ? 0 : double(done) / double(total);
    m_dialog->setValue(qBound(0, int(fraction * kScale), kScale - 1));
    return !m_cancellable || !m_dialog->wasCanceled();
}

void SaveProgressDialog::end()
{
    m_dialog.reset();
}

} // namespace ui
