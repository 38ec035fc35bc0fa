// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

class QFileDialog;

namespace ui {

// Icons and types for a file dialog's list and completer that come from a
// file's name and kind (folder, file, link, device) only. Qt's own provider
// reads a file's first bytes to learn its type, on the interface thread: in
// /proc, /sys or /dev that read may never return (/proc/kmsg waits for the
// next kernel message), and on a slow disk it holds the window up.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    NameOnlyIconProvider();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

    // Gives `dialog` (Qt's own widgets, not the desktop's) a provider of
    // this kind for as long as its model lives.
    static void install(QFileDialog &dialog);

private:
    QMimeDatabase m_types;
};

} // namespace ui
