// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "fonts/fonts.h"
#include "ui/form1.h"
#include "ui/toolkittranslation.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Ties the window to its desktop entry; on Wayland the compositor finds
    // the icon and name through it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELVORIN_APP_ID));
    fonts::installFontSubstitutes();
    const ui::ToolkitTranslation chinese;
    ui::Form1 window;
    window.show();
    return app.exec();
}
