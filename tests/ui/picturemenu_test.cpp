// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTest>
#include <QWindow>

#include "fonts/fonts.h"
#include "picture/diagramregion.h"
#include "picture/vectorpicture.h"
#include "offscreen.h"
#include "testwindow.h"

namespace {

// The offscreen platform says so each time a menu pops up.
void ignoreOffscreenPopupWarnings()
{
    // QTest::ignoreMessage() fails a test whose expected message does not arrive, so this is
    // called right before a menu pops up, once per popup, and not once for the whole test.
    ui::testing::ignoreOffscreenWarning(ui::testing::kNoRaise);
    ui::testing::ignoreOffscreenWarning(ui::testing::kNoKeyboardGrab);
}

} // namespace

// The picture's context menu: what Ctrl+S, Ctrl+Shift+S and Ctrl+C do, for
// the mouse, with the keys shown.
class PictureMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void entriesShowTheirKeys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("save") << "saveEntry" << QStringLiteral("保存图片") << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("save as") << "saveAsEntry" << QStringLiteral("另存为…")
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("copy") << "copyEntry" << QStringLiteral("复制图片") << QKeySequence(Qt::CTRL | Qt::Key_C);
        QTest::newRow("print") << "printEntry" << QStringLiteral("打印…") << QKeySequence(Qt::CTRL | Qt::Key_P);
        // The desktops bind no key to a print preview.
        QTest::newRow("print preview") << "printPreviewEntry" << QStringLiteral("打印预览…") << QKeySequence();
    }

    // The window is neither shown nor drawn in, so the entries must have their text and keys from
    // the time the window is built. An entry without a key compares equal to the empty
    // QKeySequence of its row.
    void entriesShowTheirKeys()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QKeySequence, keys);
        ui::testing::TestWindow w;
        auto *action = w.form->findChild<QAction *>(entry);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), keys);
    }

    void opensOnRightClickAndMenuKeys_data()
    {
        // The number picks the case in the open() lambda of the test. A new row needs its own case
        // there, or nothing is sent and the wait for the menu fails.
        QTest::addColumn<int>("way");
        QTest::newRow("right click on the picture") << 0;
        QTest::newRow("Menu key in the point-count box") << 1;
        QTest::newRow("Shift+F10 on Draw") << 2;
    }

    void opensOnRightClickAndMenuKeys()
    {
        QFETCH(int, way);
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        auto *menu = w.form->findChild<QMenu *>(QStringLiteral("pictureMenu"));
        QVERIFY(menu);

        auto open = [&] {
            switch (way) {
            case 0:
                // The click goes to the window handle, not to a widget, because Qt makes the
                // context menu event while a right click passes through the native window. The
                // handle exists only once the window is shown.
                QTest::mouseClick(
                    w.form->windowHandle(), Qt::RightButton, {}, QPoint(w.form->width() / 2, w.form->height() / 2));
                break;
            case 1:
                w.control("Text1")->setFocus();
                QTest::keyClick(w.control("Text1"), Qt::Key_Menu);
                break;
            case 2:
                w.control("Command1")->setFocus();
                QTest::keyClick(w.control("Command1"), Qt::Key_F10, Qt::ShiftModifier);
                break;
            }
        };
        // Before the first Draw every entry would do nothing.
        ignoreOffscreenPopupWarnings();
        open();
        // The wait gives the event loop time to show the menu. open() has to return while the menu
        // is up, so it cannot be a menu that blocks its caller until it closes.
        QTRY_VERIFY(menu->isVisible());
        // Help and About, after the separator, have something to say at any time.
        bool pictureEntry = true;
        for (QAction *action : menu->actions()) {
            // Turns false at the first separator and stays so. Before it the check reads
            // isEnabled() != true, so the entry must be disabled; after it isEnabled() != false,
            // so the entry must be enabled.
            pictureEntry = pictureEntry && !action->isSeparator();
            if (!action->isSeparator())
                QVERIFY2(action->isEnabled() != pictureEntry, qPrintable(action->text()));
        }
        // Closed so that the second wait sees a new popup and not this one still open.
        menu->close();

        w.drawDoubling();
        ignoreOffscreenPopupWarnings();
        open();
        QTRY_VERIFY(menu->isVisible());
        // Separators need no exception this time: a QAction is enabled unless something disables
        // it.
        for (QAction *action : menu->actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        menu->close();
    }

    void eachEntryDoesItsCommand()
    {
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        // Drawing comes first because trigger() on a disabled action does nothing, and the
        // picture's entries are disabled until there is a picture.
        w.drawDoubling();
        auto trigger = [&](const char *entry) { w.form->findChild<QAction *>(QString::fromLatin1(entry))->trigger(); };

        trigger("saveEntry");
        QCOMPARE(w.dialogs.messages.size(), size_t(1));
        QCOMPARE(QDir(w.programDir.path()).entryList(QDir::Files).size(), 1);

        trigger("saveAsEntry");
        // Still one after both entries: Save proposed no name, only Save As did. No answer is
        // queued for the dialog, and the later count of messages shows that this adds none.
        QCOMPARE(w.dialogs.proposedNames.size(), size_t(1));

        // The clipboard outlives a test function, so an equal picture left by an earlier one could
        // otherwise pass for this copy.
        QGuiApplication::clipboard()->clear();
        trigger("copyEntry");
        QCOMPARE(QGuiApplication::clipboard()->image(), ui::testing::stampedPicture(*w.form));

        // Printed to a file, as a print dialog may choose.
        const QString printed = w.picturesDir.filePath(QStringLiteral("printed.pdf"));
        // Plays the person at the print dialog: it sets up the printer it is handed, and true
        // means the dialog was accepted. A test that sets no printAnswer gets a cancelled dialog.
        w.printAnswer = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        };
        trigger("printEntry");
        QCOMPARE(w.dialogs.printerDialogs, 1);
        QVERIFY(QFileInfo(printed).size() > 0);

        trigger("printPreviewEntry");
        QCOMPARE(w.dialogs.previews, 1);
        QCOMPARE(w.dialogs.messages.size(), size_t(1)); // the save's only

        // The preview right under Print.
        QStringList entries;
        for (const QAction *action : w.form->findChild<QMenu *>(QStringLiteral("pictureMenu"))->actions())
            entries << action->objectName();
        // If printEntry is at index 3, mid(3, 2) gives it and the entry after it. A missing entry
        // gives index -1, and mid(-1, 2) returns one name at most, so the comparison fails.
        QCOMPARE(entries.mid(entries.indexOf(QStringLiteral("printEntry")), 2),
                 (QStringList{QStringLiteral("printEntry"), QStringLiteral("printPreviewEntry")}));
    }

    // Copy gives the picture Save As would write, with the options last
    // chosen there, as PNG and SVG, and the formula as text.
    void copyTakesTheSaveAsOptions()
    {
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        w.drawDoubling();
        QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        for (const char *type : {"image/png", "image/svg+xml", "text/plain"})
            QVERIFY2(copied->hasFormat(QString::fromLatin1(type)), type);
        QCOMPARE(copied->text(), QStringLiteral("y= 2x"));
        // QImage compares the pixel format too, and a decoded PNG may come in another one than the
        // expected picture, so it is brought to RGB32 first.
        QCOMPARE(QImage::fromData(copied->data(QStringLiteral("image/png"))).convertToFormat(QImage::Format_RGB32),
                 ui::testing::stampedPicture(*w.form));
        QVERIFY(copied->data(QStringLiteral("image/svg+xml")).contains("<title>y= 2x</title>"));

        // The 2 is the scale: the last check expects twice the diagram's size, so a region of 100
        // by 80 would give a picture of 200 by 160.
        const drawing::ExportOptions chosen{drawing::ExportRegion::Diagram, drawing::ExportBackground::White, 2, 0};
        // Queued before the key is pressed, as the dialog is answered from this list while the key
        // is handled. The answer carries the path and the options together.
        w.dialogs.saveAnswers.push_back(
            drawing::SaveFileAnswer{w.picturesDir.filePath(QStringLiteral("heart.png")).toStdString(), 0, chosen});
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
        const QImage saved(w.picturesDir.filePath(QStringLiteral("heart.png")));
        // The mime data belongs to the clipboard and the second copy replaced it, so it is fetched
        // anew; the pointer from the first copy must not be used from here on.
        const QMimeData *pastedData = QGuiApplication::clipboard()->mimeData();
        const QImage pasted = QImage::fromData(pastedData->data(QStringLiteral("image/png")));
        // Two unreadable pictures would both be null and equal in the comparisons that follow.
        QVERIFY(!saved.isNull());
        QCOMPARE(pasted.size(), saved.size());
        QCOMPARE(pasted.convertToFormat(QImage::Format_RGB32), saved.convertToFormat(QImage::Format_RGB32));
        const drawing::Stamp stamp = drawing::formulaStamp("y= 2x");
        // The expected size comes from the canvas and not from the saved file, so a wrong region
        // shared by the file and the copy is still noticed.
        const QRectF diagram = picture::diagramRegion(picture::vectorPictureOf(w.form->canvas(), stamp));
        QCOMPARE(QSizeF(pasted.size()), diagram.size() * 2);
    }

    void ctrlPPrintsOnlyOnceThereIsAPicture()
    {
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        QTest::keyClick(w.form.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w.dialogs.printerDialogs, 0);
        w.drawDoubling();
        // This copy keeps its pixels even if the canvas is painted on later, because QImage
        // separates shared data on writing.
        const QImage before = w.form->canvas().image();
        QTest::keyClick(w.form.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w.dialogs.printerDialogs, 1);
        // Cancelled: nothing said, nothing changed.
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.form->canvas().image(), before);
    }

    void ctrlCKeepsTheClipboardWithoutAPicture_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("before the first Draw") << false;
        QTest::newRow("after Clear screen") << true;
    }

    void ctrlCKeepsTheClipboardWithoutAPicture()
    {
        QFETCH(bool, cleared);
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        // There has to be a picture to clear, or this row would test the same state as the first.
        if (cleared) {
            w.drawDoubling();
            w.click("Command2");
        }
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A known text gives away an unwanted copy: copying also puts the formula on the clipboard
        // as text, which would replace this one.
        clipboard->setText(QStringLiteral("kept"));
        QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
        QVERIFY(clipboard->image().isNull());

        // The same key, once there is a picture, copies it.
        w.drawDoubling();
        // Shows that the key does reach the window; otherwise the checks above could pass just
        // because nothing arrived.
        QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->image(), ui::testing::stampedPicture(*w.form));
    }

    void tooltipsTellWhatTheWindowDoesNotShow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("save") << "savep" << QStringList{"BMP", "PNG", "SVG", "PDF", "Ctrl+Shift+S", "右键"};
        QTest::newRow("slow") << "slow" << QStringList{"十分之一秒", "Esc"};
        QTest::newRow("point count") << "Text1" << QStringList{"32767"};
    }

    void tooltipsTellWhatTheWindowDoesNotShow()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, mentions);
        ui::testing::TestWindow w;
        const QString tip = w.control(qPrintable(control))->toolTip();
        // The mentions are looked for as substrings, so the wording around them is free to change.
        // A failure prints the whole tooltip, not the missing word.
        for (const QString &mention : mentions)
            QVERIFY2(tip.contains(mention), qPrintable(tip));
    }
};

QTEST_MAIN(PictureMenuTest)
#include "picturemenu_test.moc"
