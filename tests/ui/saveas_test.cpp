// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cmath>
#ifdef ZELVORIN_TESTS_READ_PDF
#include <QPdfDocument>
#endif

#include "fonts/fonts.h"
#include "drawing/saveas.h"
#include "support/ink.h"
#include "support/picturefiles.h"
#include "offscreen.h"
#include "testwindow.h"
#include "ui/form1.h"
#include "ui/saveasdialog.h"
#include "ui/toolkittranslation.h"

using drawing::PictureFormat;
using drawing::SaveFileAnswer;

namespace {

// The stamp lies in the top-left corner, clear of any diagram.
const QRect kStampArea(0, 0, 130, 40);

// Dark rather than exact ink, since JPEG and smoothed vector drawings do not give back the
// foreground colour exactly.
const support::Ink kInk = support::Ink::dark();

// A cardioid on 180 points in the maximised window, ready to save.
struct Session : ui::testing::TestWindow {
    // Apart from the program and pictures folders, so a test can tell what Save As wrote from what
    // Save wrote.
    QTemporaryDir saveDir;

    Session()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        drawDoubling();
    }
    void saveAs(const QString &path, int fileType)
    {
        // The answer is queued before the shortcut is pressed, because the command asks for it
        // while the key press is still being handled. `fileType` counts the dialog's type list
        // from 0: PNG, SVG, PDF, BMP, JPEG.
        dialogs.saveAnswers.push_back(SaveFileAnswer{path.toStdString(), fileType, {}});
        pressSaveAs();
    }
    void pressSaveAs() { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }
};

} // namespace

class SaveAsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void savesEachFormatAsTheCanvasShowsItWithTheStamp_data()
    {
        // `name` and `fileType` are what the dialog returns, while `written` and `format` are the
        // file name and content expected from them. A picture suffix in the name wins over the
        // chosen type, as the last row shows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("written");
        QTest::addColumn<PictureFormat>("format");
        QTest::newRow("png by type") << QStringLiteral("heart") << 0 << QStringLiteral("heart.png")
                                     << PictureFormat::Png;
        QTest::newRow("svg by type") << QStringLiteral("heart") << 1 << QStringLiteral("heart.svg")
                                     << PictureFormat::Svg;
        QTest::newRow("pdf by type") << QStringLiteral("heart") << 2 << QStringLiteral("heart.pdf")
                                     << PictureFormat::Pdf;
        QTest::newRow("bmp by type") << QStringLiteral("heart") << 3 << QStringLiteral("heart.bmp")
                                     << PictureFormat::Bmp;
        QTest::newRow("jpeg by type") << QStringLiteral("heart") << 4 << QStringLiteral("heart.jpg")
                                      << PictureFormat::Jpeg;
        // "photo.jpg" was written as "photo.jpg.png".
        QTest::newRow("jpg typed, png chosen")
            << QStringLiteral("photo.jpg") << 0 << QStringLiteral("photo.jpg") << PictureFormat::Jpeg;
    }

    void savesEachFormatAsTheCanvasShowsItWithTheStamp()
    {
        QFETCH(QString, name);
        QFETCH(int, fileType);
        QFETCH(QString, written);
        QFETCH(PictureFormat, format);
        Session s;
        // Picture, font size and length of the recording are noted before saving, to be compared
        // at the end of the test.
        const QImage before = s.form->canvas().image();
        const double fontSize = s.form->canvas().font().pointSizeF();
        const std::size_t commands = s.form->canvas().recording().bytes();

        s.saveAs(s.saveDir.filePath(name), fileType);
        const QString path = s.saveDir.filePath(written);
        // The proposed name ends in .png in every row, as it is made before any type has been
        // chosen.
        QCOMPARE(s.dialogs.proposedNames, std::vector<std::string>{"y=2x, 180.png"});
        QCOMPARE(s.dialogs.messages, std::vector<std::string>{"图片已保存在" + path.toStdString()});

        // Skipping comes after the message check, so a build without a PDF reader still tests that
        // the PDF was reported as saved.
        if (format == PictureFormat::Pdf)
            SKIP_UNLESS_PDF_IS_READ();
        // Vector files are drawn at the canvas's size, so that every format can be compared with
        // it pixel by pixel.
        const QImage saved = support::rasterise(path, format, before.size());
        QCOMPARE(saved.size(), before.size());
        QVERIFY2(support::inkIn(saved, kStampArea, kInk) > 20, "the stamp");
        QVERIFY(support::chordInked(saved, s.geometry(), 1, 3, kInk));
        QVERIFY(support::chordInked(saved, s.geometry(), 90, 1, kInk));
        QVERIFY(support::chordInked(saved, s.geometry(), 45, 91, kInk));
        // Pixel for pixel the canvas, or as vectors within a pixel of it; the
        // vector renderers smooth the text, which the canvas prints crisp.
        // JPEG too: its quality keeps every chord pixel on the same side of grey.
        const bool raster
            = format == PictureFormat::Png || format == PictureFormat::Bmp || format == PictureFormat::Jpeg;
        const double share = raster ? 1.0 : 0.99;
        // Ink is compared in both directions. A wholly black file would pass this first check, and
        // one that had lost some chords would pass the second. The stamp's corner is left out
        // because the file has ink there and the canvas has none.
        QVERIFY2(support::coveredShare(before, saved, kInk, kStampArea) >= share, "canvas ink missing from the file");
        QVERIFY2(
            support::coveredShare(saved, before, kInk, kStampArea) >= share, "ink in the file that the canvas lacks");
        // Rasters must match exactly, without the pixel of tolerance. The top 40 rows are cut off
        // both pictures because the stamp lies within them.
        if (share == 1.0)
            QCOMPARE(support::inkMask(saved.copy(0, 40, saved.width(), saved.height() - 40), kInk),
                     support::inkMask(before.copy(0, 40, before.width(), before.height() - 40), kInk));

        // Saving changed nothing on the canvas: no stamp, no redraw, same font.
        QCOMPARE(s.form->canvas().image(), before);
        QCOMPARE(s.form->canvas().font().pointSizeF(), fontSize);
        // Drawing again would alter the recorded commands, so an unchanged length speaks against a
        // redraw that merely looks the same.
        QCOMPARE(s.form->canvas().recording().bytes(), commands);
        // No part of the canvas is waiting to be repainted either.
        QCOMPARE(s.form->canvas().takeDamage(), QRect());
    }

    void pngAndBmpHoldExactlyWhatSaveWrites()
    {
        Session s;
        // Both Save As files are written before Save, which redraws the canvas. Save still gets
        // the number 4521 afterwards, so Save As must not use up any of the numbers for file
        // names.
        s.saveAs(s.saveDir.filePath(QStringLiteral("a.png")), 0);
        s.saveAs(s.saveDir.filePath(QStringLiteral("a.bmp")), 0);
        s.click("savep");
        // The formats may load with different pixel layouts, and images of different layouts do
        // not compare equal, so all three are brought to RGB32 first.
        const QImage saved = QImage(s.programFile("Zelvorin 4521.bmp")).convertToFormat(QImage::Format_RGB32);
        // Two null images are equal, so without this check the comparisons below would pass even
        // if no file had been written.
        QVERIFY(!saved.isNull());
        QCOMPARE(QImage(s.saveDir.filePath(QStringLiteral("a.png"))).convertToFormat(QImage::Format_RGB32), saved);
        QCOMPARE(QImage(s.saveDir.filePath(QStringLiteral("a.bmp"))).convertToFormat(QImage::Format_RGB32), saved);
    }

    // Also run with QT_SCALE_FACTOR=2: rasters have the screen's own pixels,
    // vectors as many units and the size the window has on the screen.
    void savesAtTheScreensResolution()
    {
        Session s;
        const QSize pixels = s.form->canvas().image().size();
        const qreal ratio = s.form->devicePixelRatioF();
        // A fractional scale rounds up: a form 801 wide at a ratio of 1.5 covers 1201.5 pixels and
        // needs 1202.
        QCOMPARE(pixels.width(), qCeil(s.form->width() * ratio));
        // The size on the screen is pixels divided by real dots per inch. For example, 1920 pixels
        // at 96 logical dpi and a ratio of 2 make 1920 / 192 = 10 inches.
        const QSizeF inches = QSizeF(pixels) / (s.form->logicalDpiX() * ratio);

        s.saveAs(s.saveDir.filePath(QStringLiteral("p.png")), 0);
        QCOMPARE(QImage(s.saveDir.filePath(QStringLiteral("p.png"))).size(), pixels);

        s.saveAs(s.saveDir.filePath(QStringLiteral("p.svg")), 0);
        QSvgRenderer svg(s.saveDir.filePath(QStringLiteral("p.svg")));
        QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), pixels));
        const QByteArray svgFile = support::fileContents(s.saveDir.filePath(QStringLiteral("p.svg")));
        // The width is taken from the file's text because its unit matters here: it must be
        // written in millimetres.
        const QRegularExpressionMatch width =
            QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\"")).match(QString::fromUtf8(svgFile));
        QVERIFY(width.hasMatch());
        // An inch has 25.4 mm, so 10 inches should read as 254. The margin allows for the rounding
        // of the printed number.
        QVERIFY2(qAbs(width.captured(1).toDouble() - inches.width() * 25.4) < 0.01, qPrintable(width.captured(1)));

        s.saveAs(s.saveDir.filePath(QStringLiteral("p.pdf")), 0);
#ifdef ZELVORIN_TESTS_READ_PDF
        QPdfDocument pdf;
        QCOMPARE(pdf.load(s.saveDir.filePath(QStringLiteral("p.pdf"))), QPdfDocument::Error::None);
        // In whole points, as Qt makes pages, rounded up.
        QCOMPARE(pdf.pagePointSize(0), QSizeF(std::ceil(inches.width() * 72), std::ceil(inches.height() * 72)));
#endif
    }

    void overlaidDrawingsAreSavedAsVectorsToo()
    {
        Session s;
        s.setCount(QStringLiteral("7"));
        s.click("Command1"); // a heptagon's chords over the cardioid
        const QString path = s.saveDir.filePath(QStringLiteral("both.svg"));
        s.saveAs(path, 1);
        const QImage saved = support::rasterise(path, PictureFormat::Svg, s.form->canvas().image().size());
        // A chord of the first drawing must survive the second one. The coverage check below takes
        // in the ink of both.
        QVERIFY(support::chordInked(saved, s.geometry(), 90, 1, kInk));
        QVERIFY(support::coveredShare(s.form->canvas().image(), saved, kInk, kStampArea) >= 0.99);
    }

    void nothingBeforeTheFirstDrawAndNothingOnCancel()
    {
        // A bare TestWindow instead of a Session, because a Session has already drawn.
        ui::testing::TestWindow w;
        QVERIFY(w.show());
        // An answer lies ready, so a dialog opened by mistake would leave its proposed name
        // behind. The empty list shows that none was opened.
        w.dialogs.saveAnswers.push_back(SaveFileAnswer{"/tmp/never.png", 0, {}});
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w.dialogs.proposedNames.empty());

        w.drawDoubling();
        // Replaces the whole queue, as the answer from above was never used and would otherwise be
        // taken first. nullopt stands for a cancelled dialog.
        w.dialogs.saveAnswers = {std::nullopt};
        const QImage before = w.form->canvas().image();
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // This time the dialog did open, and cancelling it gives neither a message nor a change on
        // the canvas.
        QCOMPARE(w.dialogs.proposedNames.size(), size_t(1));
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.form->canvas().image(), before);
    }

    void aFailureNamesThePathAndTheReasonAndLeavesNothing()
    {
        Session s;
        // The folder "gone" does not exist, so the file cannot be created there.
        const QString missing = s.saveDir.filePath(QStringLiteral("gone/heart.png"));
        s.saveAs(missing, 0);
        QCOMPARE(s.dialogs.messages.size(), size_t(1));
        const QString message = QString::fromStdString(s.dialogs.messages[0]);
        QVERIFY2(message.startsWith(QStringLiteral("图片没有保存：") + missing + QStringLiteral("：")), qPrintable(message));
        // The 1 stands for the colon after the path. Anything longer means that a reason follows,
        // whose wording is not tested here.
        QVERIFY(message.size() > QStringLiteral("图片没有保存：").size() + missing.size() + 1);

        // Not even root may write into /proc.
        s.saveAs(QStringLiteral("/proc/heart.svg"), 1);
        QVERIFY(QString::fromStdString(s.dialogs.messages.back())
                    .startsWith(QStringLiteral("图片没有保存：/proc/heart.svg：")));
        // Neither a temporary file nor the missing folder may have been left behind by the two
        // failed saves.
        QVERIFY(QDir(s.saveDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    void replacesAFileTheUserAgreedToReplace()
    {
        Session s;
        const QString path = s.saveDir.filePath(QStringLiteral("old.png"));
        QVERIFY(support::writeFile(path, "an earlier file"));
        // Queued before saving, like the file answer. The first save uses it up.
        s.dialogs.questionAnswers.push_back(true);
        s.saveAs(path, 0);
        QCOMPARE(s.dialogs.questions, std::vector<std::string>{"old.png 已存在。\n您想要替换它吗？"});
        // The old content was text, so a picture of the canvas's size proves the replacement.
        QCOMPARE(QImage(path).size(), s.form->canvas().image().size());
        // Saying no leaves the file and opens the dialog again with the name.
        QVERIFY(support::writeFile(path, "an earlier file"));
        // No answer is left for the question now, which counts as no.
        s.saveAs(path, 0);
        QCOMPARE(support::fileContents(path), QByteArray("an earlier file"));
        QCOMPARE(s.dialogs.proposedNames.back(), std::string("old.png"));
    }

    void theDialogOffersThePictureTypesWithTheNameReady()
    {
        QTemporaryDir folder;
        QWidget parent;
        ui::SaveAsDialog dialog(&parent, folder.path(), QStringLiteral("y=2x, 180.png"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("另存为"));
        // The order matters beyond looks: the position of a filter in this list is the `fileType`
        // number used throughout these tests.
        QCOMPARE(dialog.nameFilters(), (QStringList{QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("SVG 矢量图 (*.svg)"),
                                                     QStringLiteral("PDF 文档 (*.pdf)"), QStringLiteral("BMP 图片 (*.bmp)"),
                                                     QStringLiteral("JPEG 图片 (*.jpg *.jpeg)")}));
        QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("PNG 图片 (*.png)"));
        QCOMPARE(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
        // Only Qt's own dialog has child widgets that findChild() can reach, and the tests from
        // here on depend on them.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        // Has to come before show(), which is when the offscreen platform would give the warning.
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("y=2x, 180.png"));
        // Focus arrives through the event loop, so it is waited for instead of being read once.
        QTRY_COMPARE(QApplication::focusWidget(), name);
        dialog.close();
    }

    // The options row under the file type shows what it is given and gives
    // back what the user chose; a width it cannot take keeps it open.
    void theOptionsRowGivesWhatTheUserChose()
    {
        QTemporaryDir folder;
        const drawing::ExportOptions given{drawing::ExportRegion::Diagram, drawing::ExportBackground::Transparent, 1,
                                           2400};
        ui::SaveAsDialog dialog(nullptr, folder.path(), QStringLiteral("y=2x, 180.png"), {}, given);
        QStringList complaints;
        // Collects the complaints in a list, so a refused width can be checked without a message
        // box to dismiss.
        dialog.setComplaint([&](const QString &reason) { complaints << reason; });
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *region = dialog.findChild<QComboBox *>(QStringLiteral("regionCombo"));
        auto *background = dialog.findChild<QComboBox *>(QStringLiteral("backgroundCombo"));
        auto *size = dialog.findChild<QComboBox *>(QStringLiteral("sizeCombo"));
        auto *width = dialog.findChild<QLineEdit *>(QStringLiteral("widthEdit"));
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        // Checked together before any of them is used. A renamed widget fails here instead of
        // crashing further down.
        QVERIFY(region && background && size && width && types);
        QCOMPARE(region->currentText(), QStringLiteral("只有图形"));
        QCOMPARE(background->currentText(), QStringLiteral("透明"));
        QCOMPARE(size->currentText(), QStringLiteral("宽度"));
        QCOMPARE(width->text(), QStringLiteral("2400"));
        // Both positions are mapped to the dialog, as y values relative to different parents could
        // not be compared.
        QVERIFY(region->mapTo(&dialog, QPoint(0, 0)).y() > types->mapTo(&dialog, QPoint(0, 0)).y());
        // Options that nobody touched must come back exactly as they were given.
        QCOMPARE(dialog.exportOptions(), given);

        // SVG and PDF keep their size.
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentIndex(), 1);
        QVERIFY(!size->isEnabled() && !width->isEnabled());
        QTest::keyClick(types, Qt::Key_Up);
        QVERIFY(size->isEnabled() && width->isEnabled());

        // One example for each kind of refusal: zero, not a number, and above the limit of 16384.
        const struct {
            const char *typed;
            const char *reason;
        } refused[] = {{"0", "宽度不能为 0"}, {"abc", "宽度“abc”不是整数"}, {"20000", "宽度“20000”太大：最多 16384 像素"}};
        for (const auto &c : refused) {
            width->clear();
            QTest::keyClicks(width, QString::fromUtf8(c.typed));
            dialog.accept();
            // accept() closes a dialog as a rule; staying visible is how a refusal shows.
            QVERIFY2(dialog.isVisible(), c.typed);
            QCOMPARE(complaints.size(), 1);
            // takeFirst() empties the list again, so each round can expect exactly one complaint
            // and the accepted width at the end can expect none.
            QVERIFY2(complaints.takeFirst().startsWith(QString::fromUtf8(c.reason)), c.typed);
        }
        // Index 0 is the whole picture and index 1 the white background, as the options expected
        // at the end show.
        region->setCurrentIndex(0);
        background->setCurrentIndex(1);
        width->clear();
        // Inserted as text because keyClicks() sends keys, and full-width digits have none. They
        // must be read as the number 3000.
        width->insert(QStringLiteral("３０００")); // as an input method types it
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(complaints.isEmpty());
        QCOMPARE(dialog.exportOptions(), (drawing::ExportOptions{drawing::ExportRegion::WholePicture,
                                                                  drawing::ExportBackground::White, 1, 3000}));
    }

    void theDialogSpeaksChinese()
    {
        // Created before the dialog, which fetches its texts while it is being built, and alive
        // until after the dialog is gone.
        const ui::ToolkitTranslation chinese;
        QTemporaryDir folder;
        QFile picture(folder.filePath(QStringLiteral("y=2x, 180.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        const QDateTime modified(QDate(2026, 12, 24), QTime(21, 30));
        // setFileTime() needs an open file. The time is set in a second opening that writes
        // nothing, so no later write can replace it.
        QVERIFY(picture.open(QIODevice::ReadWrite) && picture.setFileTime(modified, QFileDevice::FileModificationTime));
        picture.close();

        ui::SaveAsDialog dialog(nullptr, folder.path(), QString());
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        QVERIFY(label);
        // The ampersand marks the shortcut key, and text() returns it along with the rest.
        QCOMPARE(label->text(), QStringLiteral("文件名称(&N)："));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        // Dates in the Chinese form, not the system's.
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        // The file system model reads folders in the background, so the row appears only after a
        // while.
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
        // Column 3 of the file system model holds the modification date. The expected text is made
        // with an explicit locale, so the test does not depend on the machine's settings.
        QCOMPARE(view->model()->index(0, 3, view->rootIndex()).data().toString(),
                 QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    }

    // Qt's own first size cut the size column to "102…KiB".
    void theDialogShowsItsColumnsWhole()
    {
        const ui::ToolkitTranslation chinese;
        QTemporaryDir folder;
        QFile picture(folder.filePath(QStringLiteral("y=2x, 180.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(104857, 'x')); // 102.4 KiB
        picture.close();
        // A second row of another kind, whose type text has to fit its column as well.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("a folder")));

        ui::SaveAsDialog dialog(nullptr, folder.path(), QString());
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        QHeaderView *header = view->header();
        // All columns together must fit into the view without scrolling sideways. Retried, as the
        // widths can settle after the rows have loaded.
        QTRY_VERIFY(header->length() <= view->viewport()->width());
        // Column 0 is left out: it holds the names, which may be of any length.
        for (int row = 0; row < 2; ++row)
            for (int column = 1; column < header->count(); ++column) {
                const QString text = view->model()->index(row, column, view->rootIndex()).data().toString();
                // Strictly less, since a cell also needs some room around its text.
                QVERIFY2(view->fontMetrics().horizontalAdvance(text) < header->sectionSize(column), qPrintable(text));
            }
    }

    void theDialogAddsTheChosenTypesSuffixBeforeItAsksAboutReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("selected");
        QTest::newRow("no suffix") << QStringLiteral("heart") << 2 << QStringLiteral("heart.pdf");
        QTest::newRow("picture suffix kept") << QStringLiteral("heart.svg") << 0 << QStringLiteral("heart.svg");
        // What follows the dot in "y=0.5x" is not a picture suffix, so it stays part of the name
        // and .bmp is added after it.
        QTest::newRow("other suffix") << QStringLiteral("y=0.5x") << 3 << QStringLiteral("y=0.5x.bmp");
        // At 252 bytes the name with ".png" was too long, and the dialog kept Save grey.
        QTest::newRow("long name cut for the suffix") << QString(252, QLatin1Char('n')) << 0
                                                      << QString(251, QLatin1Char('n')) + QStringLiteral(".png");
    }

    void theDialogAddsTheChosenTypesSuffixBeforeItAsksAboutReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(int, fileType);
        QFETCH(QString, selected);
        QTemporaryDir folder;
        ui::SaveAsDialog dialog(nullptr, folder.path(), QString());
        dialog.selectNameFilter(dialog.nameFilters().at(fileType));
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Typed only after the filter was chosen and the dialog shown, so the suffix can be added
        // only when the name is accepted.
        name->setText(typed);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{QDir(folder.path()).filePath(selected)});
        // The chosen type is returned unchanged even if the typed suffix names another one:
        // "heart.svg" with type 0 still gives 0.
        QCOMPARE(dialog.fileType(), fileType);
    }
    // The Save As command asks about a taken name once it knows what is
    // there; the dialog itself closes with the name.
    void aTakenNameIsReturnedWithoutAQuestion_data()
    {
        // A link without a target still occupies its name, though an ordinary existence check
        // follows it and finds nothing. Both kinds of taken name must be handed back alike.
        QTest::addColumn<bool>("dangling");
        QTest::newRow("a file") << false;
        QTest::newRow("a link that leads nowhere") << true;
    }

    void aTakenNameIsReturnedWithoutAQuestion()
    {
        QFETCH(bool, dangling);
        QTemporaryDir folder;
        const QString taken = QDir(folder.path()).filePath(QStringLiteral("heart.png"));
        if (dangling)
            QVERIFY(QFile::link(QDir(folder.path()).filePath(QStringLiteral("gone.png")), taken));
        else
            QVERIFY(support::writeFile(taken, "earlier"));
        ui::SaveAsDialog dialog(nullptr, folder.path(), QString());
        ui::testing::ignoreOffscreenWarning(ui::testing::kNoSizeHints);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Typed without a suffix, so the clash with heart.png arises only once the dialog has
        // added one.
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("heart"));
        dialog.accept();
        // Reaching this line already shows that accept() did not stop to wait for an answer.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{taken});
        // No other modal window, such as a question box, may have been left open.
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);
    }
};

QTEST_MAIN(SaveAsTest)
#include "saveas_test.moc"
