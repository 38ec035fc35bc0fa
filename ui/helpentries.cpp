// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/helpentries.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>

#include "fonts/utf8.h"
#include "ui/aboutdialog.h"
#include "ui/helpdialog.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

namespace {

// Not modal: the help can stay open while the keys it names are tried.
template <typename Dialog, typename... Arguments>
void showOnce(QWidget &window, const Arguments &...arguments)
{
    auto *dialog = window.findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new Dialog(&window, arguments...);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

void addHelpEntries(QWidget &window, QMenu &menu)
{
    auto *help = new QAction(fromUtf8(kHelpEntry), &window);
    help->setObjectName(QStringLiteral("helpEntry"));
    help->setShortcut(QKeySequence::HelpContents);
    QObject::connect(help, &QAction::triggered, &window, [&window] {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        showOnce<HelpDialog>(window, QDir::toNativeSeparators(pictures));
    });
    // The window's own, so that F1 works wherever the focus is.
    window.addAction(help);
    menu.addAction(help);

    auto *about = new QAction(fromUtf8(kAboutEntry), &window);
    about->setObjectName(QStringLiteral("aboutEntry"));
    QObject::connect(about, &QAction::triggered, &window, [&window] { showOnce<AboutDialog>(window); });
    menu.addAction(about);
}

} // namespace ui
