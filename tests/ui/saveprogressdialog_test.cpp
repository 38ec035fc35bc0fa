// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "ui/saveprogressdialog.h"

// Takes a SaveProgressDialog through begin, advance and end, once with a cancel button and once
// without. The test looks at the QProgressDialog that begin() puts under the window, then cancels
// it between two calls of advance(), whose result says whether the save may go on.
class SaveProgressDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void onlySaveAsMayBeCancelled_data()
    {
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("Save As, with a cancel button") << true;
        QTest::newRow("Save, without one") << false;
    }

    void onlySaveAsMayBeCancelled()
    {
        QFETCH(bool, cancellable);
        QWidget window;
        ui::SaveProgressDialog progress(&window);
        progress.begin(cancellable);
        auto *dialog = window.findChild<QProgressDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("保存图片"));
        QCOMPARE(dialog->labelText(), QStringLiteral("正在保存图片…"));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        // Shown only for a save that takes a while.
        QCOMPARE(dialog->minimumDuration(), 500);
        const auto *button = dialog->findChild<QPushButton *>();
        QCOMPARE(button != nullptr, cancellable);
        if (button)
            QCOMPARE(button->text(), QStringLiteral("取消"));

        QVERIFY(progress.advance(10, 100));
        dialog->cancel();
        // cancel() is called directly and so reaches the dialog even without a button. A save that
        // may not be cancelled must go on regardless.
        QCOMPARE(progress.advance(20, 100), !cancellable);
        progress.end();
        // No event loop runs in between, so end() has to remove the dialog at once.
        QVERIFY(!window.findChild<QProgressDialog *>());
    }
};

QTEST_MAIN(SaveProgressDialogTest)
#include "saveprogressdialog_test.moc"
