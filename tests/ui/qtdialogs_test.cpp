#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ui/qtdialogs.h"

// The real message box, looked at while it is open and then closed by the
// test itself, so nothing waits for a person.
class QtDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxShowsTheTextAndOkOnly()
    {
        QWidget parent;
        ui::QtDialogs dialogs(&parent);

        bool seen = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::Information;
        bool noPixmap = false;
        int buttonCount = 0;
        QMessageBox::StandardButtons standard;
        QTimer::singleShot(0, &parent, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                seen = true;
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                noPixmap = box->iconPixmap().isNull();
                buttonCount = box->buttons().size();
                standard = box->standardButtons();
                box->done(QMessageBox::Ok);
            }
        });
        dialogs.messageBox("图片已保存在/tmp/Zelvorin 1.bmp");

        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Torvessa"));
        QCOMPARE(text, QStringLiteral("图片已保存在/tmp/Zelvorin 1.bmp"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(noPixmap);
        QCOMPARE(buttonCount, 1);
        QCOMPARE(standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "qtdialogs_test.moc"
