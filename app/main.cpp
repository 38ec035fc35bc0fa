#include <QApplication>

#include "canvas/fonts.h"
#include "ui/form1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    canvas::installFontSubstitutes();
    ui::Form1 window;
    window.show();
    return app.exec();
}
