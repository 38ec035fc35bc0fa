#include <QApplication>

#include "fonts/fonts.h"
#include "ui/form1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Ties the window to its desktop entry; on Wayland the compositor finds
    // the icon and name through it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELVORIN_APP_ID));
    fonts::installFontSubstitutes();
    ui::Form1 window;
    window.show();
    return app.exec();
}
