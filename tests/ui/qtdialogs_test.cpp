// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/qtdialogs.h"
#include "ui/saveasdialog.h"
#include "ui/toolkittranslation.h"

namespace {

// Runs `look` on the first visible top-level `Dialog` once the event loop
// turns, that is once the dialog under test is open.
template <typename Dialog>
void whenOpen(QObject *context, std::function<void(Dialog *)> look)
{
    QTimer::singleShot(0, context, [look] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = dynamic_cast<Dialog *>(widget); dialog && dialog->isVisible()) {
                look(dialog);
                return;
            }
    });
}

QStringList buttonTexts(QWidget *dialog)
{
    QStringList texts;
    for (auto *button : dialog->findChildren<QPushButton *>())
        texts << button->text();
    texts.sort();
    return texts;
}

// The offscreen platform says so each time a shown dialog's size limits change.
void ignoreOffscreenWarnings(int times)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        for (int time = 0; time < times; ++time)
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
}

} // namespace

// The real message box, looked at while it is open and then closed by the
// test itself, so nothing waits for a person.
class QtDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxShowsTheTextAndOkOnly()
    {
        ignoreOffscreenWarnings(1);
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

    // The boxes' OK and Cancel are roles; in the Chinese window they read so.
    void theBoxesReadInChinese()
    {
        const ui::ToolkitTranslation chinese;
        QVERIFY(chinese.isInstalled());
        ignoreOffscreenWarnings(3);
        QWidget parent;
        ui::QtDialogs dialogs(&parent);

        QStringList messageButtons;
        whenOpen<QMessageBox>(&parent, [&](QMessageBox *box) {
            messageButtons = buttonTexts(box);
            box->done(QMessageBox::Ok);
        });
        dialogs.messageBox("数值越界");
        QCOMPARE(messageButtons, QStringList{QStringLiteral("确定")});

        QStringList inputButtons;
        whenOpen<QInputDialog>(&parent, [&](QInputDialog *box) {
            inputButtons = buttonTexts(box);
            box->setTextValue(QStringLiteral("2"));
            box->accept();
        });
        QCOMPARE(dialogs.inputBox("a="), std::string("2"));
        QCOMPARE(inputButtons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    }

    // The user's size is kept for the rest of the run, cancelled or not.
    void theSaveDialogKeepsTheSizeTheUserGaveIt()
    {
        ignoreOffscreenWarnings(2);
        QWidget parent;
        ui::QtDialogs dialogs(&parent);
        const QSize given(1000, 700);
        QSize first;
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            first = dialog->size();
            dialog->resize(given);
            dialog->reject();
        });
        QVERIFY(!dialogs.saveFileAs("y=2x, 180.png"));
        QVERIFY(first.isValid());

        QSize second;
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            second = dialog->size();
            dialog->reject();
        });
        QVERIFY(!dialogs.saveFileAs("y=2x, 180.png"));
        QCOMPARE(second, given);
    }

    // After a save the dialog opens in that folder, but not in one the
    // kernel makes up: a failed save there comes back in the pictures folder.
    void theSaveDialogReopensInARealFolderOnly_data()
    {
        QTest::addColumn<bool>("virtualFolder");
        QTest::newRow("a folder on disk") << false;
        QTest::newRow("/proc") << true;
    }

    void theSaveDialogReopensInARealFolderOnly()
    {
        QFETCH(bool, virtualFolder);
        if (virtualFolder && !QFileInfo::exists(QStringLiteral("/proc/self")))
            QSKIP("no /proc here");
        ignoreOffscreenWarnings(2);
        QTemporaryDir disk;
        const QString folder = virtualFolder ? QStringLiteral("/proc") : disk.path();
        QWidget parent;
        ui::QtDialogs dialogs(&parent);
        QString firstFolder;
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            firstFolder = dialog->directory().absolutePath();
            dialog->selectFile(folder + QStringLiteral("/y=2x, 180.png"));
            dialog->accept();
        });
        const auto answer = dialogs.saveFileAs("y=2x, 180.png");
        QVERIFY(answer);
        QCOMPARE(QString::fromStdString(answer->path), folder + QStringLiteral("/y=2x, 180.png"));

        QString secondFolder;
        QString name;
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            secondFolder = dialog->directory().absolutePath();
            name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        QVERIFY(!dialogs.saveFileAs("y=2x, 180.png"));
        QCOMPARE(secondFolder, virtualFolder ? firstFolder : folder);
        QCOMPARE(name, QStringLiteral("y=2x, 180.png"));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "qtdialogs_test.moc"
