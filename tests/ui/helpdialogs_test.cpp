// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include "fonts/fonts.h"
#include "offscreen.h"
#include "testwindow.h"
#include "ui/aboutdialog.h"
#include "ui/helpdialog.h"

// Help under F1 and in the picture menu, About in the menu: what they say,
// and that they open beside the window and close with Escape.
class HelpDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void openSayAndCloseWithEscape_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<bool>("byF1");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("mentions");
        // Every key the window knows, where pictures go, how the function is built.
        const QStringList help{"Ctrl+S", "Ctrl+Shift+S", "Ctrl+C", "Ctrl+P", "Esc", "Shift+F10", "菜单键", "F1",
                               "Enter", "Tab", "PageUp", "ax^b", "ab^x", "图片文件夹", "程序旁边", "另存为"};
        QTest::newRow("help by F1") << "helpDialog" << true << "helpEntry" << help;
        QTest::newRow("help from the menu") << "helpDialog" << false << "helpEntry" << help;
        QTest::newRow("about from the menu")
            << "aboutDialog" << false << "aboutEntry"
            << QStringList{"Zelvorin", QStringLiteral("版本 " ZELVORIN_VERSION), "GPL-3.0-or-later",
                           QStringLiteral("Qt ") + QString::fromLatin1(qVersion())};
    }

    void openSayAndCloseWithEscape()
    {
        QFETCH(QString, dialogName);
        QFETCH(bool, byF1);
        QFETCH(QString, entry);
        QFETCH(QStringList, mentions);
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        // The offscreen platform says so as the dialog opens, and as it is raised twice.
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoRaise, 2);
        if (byF1)
            QTest::keyClick(w.control("Text1"), Qt::Key_F1);
        else
            w.form->findChild<QAction *>(entry)->trigger();

        QPointer<QDialog> dialog = w.form->findChild<QDialog *>(dialogName);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        const QString text = dialogName == QLatin1String("helpDialog") ? static_cast<ui::HelpDialog *>(dialog.data())->text()
                                                                       : static_cast<ui::AboutDialog *>(dialog.data())->text();
        for (const QString &mention : mentions)
            QVERIFY2(text.contains(mention), qPrintable(mention));
        // The text has the focus, for a screen reader to read it first.
        QTRY_VERIFY(dialog->focusWidget() && dialog->focusWidget()->objectName().endsWith(QLatin1String("Text")));

        // Asked again, the open one comes back rather than a second.
        w.form->findChild<QAction *>(entry)->trigger();
        QCOMPARE(w.form->findChildren<QDialog *>(dialogName).size(), 1);

        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        // The picture's menu keeps the entries before the first Draw.
        QVERIFY(w.form->findChild<QAction *>(entry)->isEnabled());
    }
};

QTEST_MAIN(HelpDialogsTest)
#include "helpdialogs_test.moc"
