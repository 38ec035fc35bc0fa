// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A page printed to a PDF file by our writer against the same page painted
// on the printer by Qt's PDF engine, as poppler renders and reads them.

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "drawing/save.h"
#include "fonts/fonts.h"
#include "picture/exportpicture.h"
#include "picture/printpage.h"
#include "support/drawnwindow.h"
#include "support/picturefiles.h"
#include "support/poppler.h"

using picture::PrintLineWidth;
using picture::PrintOutcome;

namespace {

// One row of the comparison: the drawing and the printer settings that both prints share. The
// initialisers stand for a plain print, so a row names only what differs. Rows fill the leading
// members by position, so a member added among them would shift the values in those rows.
struct PrintCase {
    QSize canvas;
    int points = 0; // of the Draw
    PrintLineWidth width = picture::kDefaultPrintLineWidth;
    QPageSize::PageSizeId page = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QColor ink = Qt::black;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    bool fullPage = false;
    QPrinter::PdfVersion version = QPrinter::PdfVersion_1_4;
    bool embedFonts = true;
    // Read only by the Producer check: pixels, text and page must agree whichever engine wrote the
    // file.
    bool ours = true; // false: the printer's engine paints it, as we cannot
};

// The printer as the print dialog leaves it for a print to `path`.
void setUp(QPrinter &printer, const PrintCase &c, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(c.page));
    printer.setPageOrientation(c.orientation);
    printer.setColorMode(c.colorMode);
    printer.setFullPage(c.fullPage);
    printer.setPdfVersion(c.version);
    printer.setFontEmbeddingEnabled(c.embedFonts);
    // For 60 points the title reads "y=2x, 60"; poppler reads it back from both files.
    printer.setDocName(QStringLiteral("y=2x, %1").arg(c.points));
    // Characters that PDFDocEncoding lacks, so the Creator check also covers a string that has to
    // be stored as Unicode.
    printer.setCreator(QStringLiteral("打印测试"));
}

} // namespace

// QTest keeps a row's value in a QVariant, which needs this for PrintCase. The macro specialises a
// Qt template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PrintCase)

class PdfPrintFileTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the first test, so the substitutes are in place for each drawing
    // and print.
    void initTestCase() { fonts::installFontSubstitutes(); }
    void printsAsThePrintersEngine_data();
    void printsAsThePrintersEngine();
    void printsIntoAFileOfAFolderItMayNotWrite();
};

// QTest calls this first and then runs the test once for each row. After the first row c is
// assigned whole again each time, so no setting leaks from one row into the next.
void PdfPrintFileTest::printsAsThePrintersEngine_data()
{
    QTest::addColumn<PrintCase>("print");
    const QSize small(640, 480);
    PrintCase c{small, 60};
    QTest::newRow("A4 portrait, 0.25 mm lines, the default") << c;
    c = {small, 180, PrintLineWidth::Hairline, QPageSize::Letter, QPageLayout::Landscape};
    QTest::newRow("Letter landscape, hairlines") << c;
    // A whole window's diagram on paper: its numbers would print below 6 pt.
    c = {QSize(1920, 1050), 300, PrintLineWidth::HalfMillimetre, QPageSize::A4, QPageLayout::Landscape};
    QTest::newRow("A4 landscape, 0.5 mm lines, small numbers grown") << c;
    c = {small, 60};
    // With black ink the colour mode would leave little to compare; a tinted ink shows whether
    // both files turn it into the same grey.
    c.ink = QColor(20, 60, 120);
    c.colorMode = QPrinter::GrayScale;
    QTest::newRow("a blue ink in grey") << c;
    c = {small, 60, PrintLineWidth::Hairline, QPageSize::Letter};
    c.fullPage = true;
    c.version = QPrinter::PdfVersion_1_6;
    QTest::newRow("Letter, the full page, PDF 1.6") << c;
    c = {small, 60};
    c.version = QPrinter::PdfVersion_A1b;
    c.ours = false;
    QTest::newRow("PDF/A-1b") << c;
    c = {small, 60};
    c.embedFonts = false;
    c.ours = false;
    QTest::newRow("fonts not embedded") << c;
}

// Exports one drawing once and prints that picture twice, through paintPage and through printPage,
// into two files with equal settings. As the picture is shared, a difference can come only from
// the printing.
void PdfPrintFileTest::printsAsThePrintersEngine()
{
    QFETCH(PrintCase, print);
    if (!support::havePoppler())
        QSKIP("poppler-utils is not installed");
    canvas::Surface surface{print.canvas};
    surface.foreground = print.ink;
    const support::DrawnWindow drawn(surface, print.points);
    const drawing::Stamp stamp = drawing::formulaStamp("y= 2x");
    const picture::VectorPicture picture =
        picture::exportVector(*drawn.canvas, stamp,
                              {drawing::ExportRegion::WholePicture, drawing::ExportBackground::Transparent, 1, 0},
                              drawing::PictureFormat::Pdf);
    QTemporaryDir dir;
    const QString paintedPath = dir.filePath(QStringLiteral("painted.pdf"));
    const QString printedPath = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter painted(QPrinter::HighResolution);
    setUp(painted, print, paintedPath);
    // The page is worked out from the printer itself, so setUp has to come before this call.
    QCOMPARE(picture::paintPage(painted, picture::printedPage(painted, picture, print.width)), PrintOutcome::Printed);
    QPrinter printed(QPrinter::HighResolution);
    setUp(printed, print, printedPath);
    // The dialog asked before it chose a file that is there: it is replaced whole.
    QVERIFY(support::writeFile(printedPath, "not a PDF"));
    QCOMPARE(picture::printPage(printed, picture, print.width), PrintOutcome::Printed);

    const QMap<QString, QString> want = support::popplerInfo(paintedPath);
    const QMap<QString, QString> got = support::popplerInfo(printedPath);
    // Qt's files name a producer beginning with "Qt ". This catches a silent fall back to Qt's
    // engine, which the comparison of pixels would let through.
    QCOMPARE(got.value(QStringLiteral("Producer")).startsWith(QStringLiteral("Qt ")), !print.ours);
    for (const char *field : {"Title", "Creator", "Pages", "Page size", "PDF version"}) {
        const QString name = QString::fromLatin1(field);
        // value() gives an empty string for a missing key, so a field absent from both files would
        // otherwise compare as equal.
        QVERIFY2(want.contains(name), field);
        QCOMPARE(got.value(name), want.value(name));
    }
    // An empty string means no difference; otherwise the text becomes the failure message.
    const QString difference = support::popplerDifference(paintedPath, printedPath, {72, 300});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A stamp drawn as outlines could give the same pixels but could not be found as text.
    QVERIFY(support::popplerText(printedPath).contains("y= 2x"));
}

// Replacing the file whole needs the folder; where only the file may be
// written, the printer's engine writes into it, as it always did.
void PdfPrintFileTest::printsIntoAFileOfAFolderItMayNotWrite()
{
    // For root the folder would stay writable in spite of its mode, so the case could not arise.
    if (geteuid() == 0)
        QSKIP("root may write in any folder");
    const support::DrawnWindow drawn(canvas::Surface{QSize(320, 240)}, 30);
    const picture::VectorPicture picture =
        picture::exportVector(*drawn.canvas, drawing::formulaStamp("y= 2x"), {}, drawing::PictureFormat::Pdf);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // Made while the folder may still be written; afterwards no file could be added to it.
    QVERIFY(support::writeFile(path, "not a PDF"));
    // Read and search without write: the file inside can still be opened for writing, but no entry
    // can be added, renamed or removed.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, PrintCase{QSize(320, 240), 30}, path);
    const PrintOutcome outcome = picture::printPage(printer, picture, picture::kDefaultPrintLineWidth);
    // Put back before the first check of the outcome: a failing QCOMPARE returns at once, and
    // QTemporaryDir must write in the folder to clear it away.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(outcome, PrintOutcome::Printed);
    QFile printed(path);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // The earlier content began with "not a", so this header shows that the file was really
    // written anew.
    QVERIFY(printed.read(5) == "%PDF-");
}

QTEST_MAIN(PdfPrintFileTest)
#include "pdfprintfile_test.moc"
