// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "offscreen.h"
#include "picture/qtprinter.h"
#include "ui/printoptions.h"
#include "ui/qtdialogs.h"
#include "ui/saveasdialog.h"
#include "ui/toolkittranslation.h"

namespace {

// Runs `look` on the first visible top-level `Dialog` once the event loop
// turns, that is once the dialog under test is open.
template <typename Dialog>
void whenOpen(QObject *context, std::function<void(Dialog *)> look)
{
    // The timer has to be queued before the call that opens the dialog, since that call blocks and
    // the timer fires in its event loop. `look` must close the dialog, or the call does not
    // return. It is copied into the timer, but what it captures by reference has to live until
    // then.
    QTimer::singleShot(0, context, [look] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = dynamic_cast<Dialog *>(widget); dialog && dialog->isVisible()) {
                // The list is a snapshot, and `look` may close the dialog and others with it, so
                // the loop ends here rather than touch the remaining pointers.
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
    // Button order differs between platforms; sorting makes the expected lists the same on each.
    texts.sort();
    return texts;
}

// The PDF's one page at 72 dpi on white paper.
QImage renderedPage(const QString &path)
{
    QPdfDocument document;
    // A file that does not load, or has more or fewer pages than one, gives a null image, which
    // the caller has to check for.
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() != 1)
        return {};
    // A point is 1/72 inch, so one pixel per point gives 72 dpi: an A4 page comes out at about 595
    // by 842 pixels.
    const QSize size = document.pagePointSize(0).toSize();
    QImage page(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels and the rendered page may be transparent where nothing
    // is printed; without the fill two equal pages could differ.
    page.fill(Qt::white);
    // The painter is a temporary, so it has finished with the page by the end of this statement,
    // before the page is returned.
    QPainter(&page).drawImage(0, 0, document.render(0, size));
    return page;
}

QAction *actionNamed(QWidget *widget, const QString &text)
{
    // Searches the whole tree below the widget and compares the text exactly, in the language now
    // shown. Without a match the caller gets nullptr.
    for (QAction *action : widget->findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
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
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints, 1);
        QWidget parent;
        ui::QtDialogs dialogs(&parent);

        bool seen = false;
        QString title, text;
        // The starting values are ones the checks reject, so an icon or a button count that was
        // not read from the box cannot pass.
        QMessageBox::Icon icon = QMessageBox::Information;
        bool noPixmap = false;
        int buttonCount = 0;
        QMessageBox::StandardButtons standard;
        // Capturing locals by reference works because messageBox() blocks until the box is closed,
        // so they are still there when the timer fires.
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
                // Ends the box's event loop; without it messageBox() would wait for a click.
                box->done(QMessageBox::Ok);
            }
        });
        dialogs.messageBox("图片已保存在/tmp/Zelvorin 1.bmp");

        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Torvessa"));
        QCOMPARE(text, QStringLiteral("图片已保存在/tmp/Zelvorin 1.bmp"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        // A box can show a picture set with setIconPixmap() while icon() still says NoIcon, so
        // both are checked.
        QVERIFY(noPixmap);
        // standardButtons() does not tell of buttons added with a text of their own, so the total
        // is counted as well.
        QCOMPARE(buttonCount, 1);
        QCOMPARE(standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The boxes' OK and Cancel are roles; in the Chinese window they read so.
    void theBoxesReadInChinese()
    {
        // Installed before the boxes are made, so that their button texts are looked up in it.
        const ui::ToolkitTranslation chinese;
        QVERIFY(chinese.isInstalled());
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints, 3);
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
            // Stands for typing: the text set here is what inputBox() has to return once the box
            // is accepted.
            box->setTextValue(QStringLiteral("2"));
            box->accept();
        });
        QCOMPARE(dialogs.inputBox("a="), std::string("2"));
        // The order is that of the sort in buttonTexts(), by code point: 取 is U+53D6 and comes
        // before 确, U+786E.
        QCOMPARE(inputButtons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    }

    // The preview shows the page as print() prints it, in Chinese, and its
    // print button opens the print dialog with the line width's tab.
    void thePreviewPaintsThePageThatPrints()
    {
        const ui::ToolkitTranslation chinese;
        QVERIFY(chinese.isInstalled());
        fonts::installFontSubstitutes();
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints, 2);
        QWidget parent;
        parent.resize(640, 400);
        canvas::ImageCanvas canvas;
        canvas.ensureSize(parent.size());
        canvas.circle(3000, 3000, 2400);
        // The circle's horizontal diameter: 3000 - 2400 = 600 and 3000 + 2400 = 5400.
        canvas.line(600, 3000, 5400, 3000);
        picture::QtPrinter printer(canvas);
        const drawing::Stamp stamp{20, 20, 20, "y= 2x"};
        QVERIFY(printer.prepare(stamp, "y=2x, 180"));
        // The dialogs get a pointer to the printer, so the printer is declared first and outlives
        // them. It has been prepared by now, and the name given there shows up in the preview's
        // title.
        ui::QtDialogs dialogs(&parent, &printer);
        QTemporaryDir dir;
        const QString previewed = dir.filePath(QStringLiteral("previewed.pdf"));

        QString title;
        bool itsPrinter = false;
        bool optionsTab = false;
        whenOpen<QPrintPreviewDialog>(&parent, [&](QPrintPreviewDialog *preview) {
            title = preview->windowTitle();
            // The preview has to work on the very printer that prints, so that page settings made
            // in one hold in the other.
            itsPrinter = preview->printer() == &printer.device();
            // What the preview paints, painted on a PDF instead.
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(previewed);
            // With another paper or other margins the two pages could not be compared pixel by
            // pixel.
            pdf.setPageLayout(printer.device().pageLayout());
            // Emitting the signal by hand runs the painting connected to the preview, only on the
            // PDF printer.
            emit preview->paintRequested(&pdf);

            // Queued before the print action is triggered, because the print dialog blocks in
            // turn. The preview is the context, so the callback is dropped if the preview goes
            // first.
            whenOpen<QPrintDialog>(preview, [&](QPrintDialog *dialog) {
                optionsTab = dialog->findChild<ui::PrintOptionsTab *>() != nullptr;
                dialog->reject();
            });
            QAction *print = actionNamed(preview, QCoreApplication::translate("QPrintPreviewDialog", "Print"));
            // A missing action leaves optionsTab false, and the test fails on that check instead
            // of crashing here.
            if (print)
                print->trigger();
            preview->reject();
        });
        // False, as both the print dialog and the preview were dismissed.
        QVERIFY(!dialogs.previewPrint());
        QCOMPARE(title, QStringLiteral("打印预览: y=2x, 180"));
        QVERIFY(itsPrinter);
        QVERIFY(optionsTab);

        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        // Set only after the preview is closed, since this is the device the preview was using.
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(printed);
        QCOMPARE(printer.print(stamp).status, drawing::PrintResult::Status::Printed);
        const QImage page = renderedPage(printed);
        // Two pages that failed to load would both be null and compare equal.
        QVERIFY(!page.isNull());
        QCOMPARE(renderedPage(previewed), page);
    }

    // The user's size is kept for the rest of the run, cancelled or not.
    void theSaveDialogKeepsTheSizeTheUserGaveIt()
    {
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints, 2);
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
        // A default QSize is invalid, so this shows that the dialog was really seen and resized.
        QVERIFY(first.isValid());

        QSize second;
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            // Read before anything here resizes the second dialog, so the size can only be the one
            // it opened with.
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
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints, 2);
        QTemporaryDir disk;
        const QString folder = virtualFolder ? QStringLiteral("/proc") : disk.path();
        QWidget parent;
        ui::QtDialogs dialogs(&parent);
        QString firstFolder;
        // The first folder is noted before a file is chosen: it is where the dialog opens with no
        // save behind it, and where the /proc row has to come back to.
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            firstFolder = dialog->directory().absolutePath();
            dialog->selectFile(folder + QStringLiteral("/y=2x, 180.png"));
            dialog->accept();
        });
        const auto answer = dialogs.saveFileAs("y=2x, 180.png");
        QVERIFY(answer);
        // Both rows get the chosen path back unchanged: a folder the kernel makes up is a valid
        // answer, and only the reopening treats it differently.
        QCOMPARE(QString::fromStdString(answer->path), folder + QStringLiteral("/y=2x, 180.png"));

        QString secondFolder;
        QString name;
        whenOpen<ui::SaveAsDialog>(&parent, [&](ui::SaveAsDialog *dialog) {
            secondFolder = dialog->directory().absolutePath();
            name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        QVERIFY(!dialogs.saveFileAs("y=2x, 180.png"));
        // On disk the second dialog opens in the temporary folder just chosen; after /proc it
        // opens where the first one did.
        QCOMPARE(secondFolder, virtualFolder ? firstFolder : folder);
        QCOMPARE(name, QStringLiteral("y=2x, 180.png"));
    }
};

// QTEST_MAIN makes the QApplication these widgets need. The .moc include has to follow the class,
// because a Q_OBJECT class declared in a .cpp file has its generated code compiled here.
QTEST_MAIN(QtDialogsTest)
#include "qtdialogs_test.moc"
