#include <QApplication>

#include "ui/fonts.h"
#include "ui/form1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    ui::Form1 window;
    window.show();
    return app.exec();
}
