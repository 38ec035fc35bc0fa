// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "picture/qtprinter.h"
#include "support/ink.h"
#include "support/picturefiles.h"

using Status = drawing::PrintResult::Status;
using picture::PrintLineWidth;

namespace {

const support::Ink kInk = support::Ink::dark();
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kRenderDpi = 300;

// A wide canvas with a diagram at its left, the way a window holds one: a
// circle of radius 150 px about (180, 180) and its upright and level diameters.
struct DrawnCanvas {
    canvas::ImageCanvas canvas;

    DrawnCanvas()
    {
        canvas.ensureSize(QSize(640, 360));
        canvas.circle(180 * 15.0, 180 * 15.0, 150 * 15.0);
        canvas.line(180 * 15.0, 30 * 15.0, 180 * 15.0, 330 * 15.0);
        canvas.line(30 * 15.0, 180 * 15.0, 330 * 15.0, 180 * 15.0);
    }
};

// Prints to a PDF file, as the print dialog may set the printer up;
// remembers what was proposed and the area it may print on.
struct PdfChoice {
    PdfChoice(picture::QtPrinter &printer, QString file)
        : path(std::move(file))
    {
        QPrinter &device = printer.device();
        proposed = device.pageLayout().orientation();
        title = device.docName();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        paintRect = device.pageLayout().paintRectPoints();
    }

    QString path;
    QPageLayout::Orientation proposed = QPageLayout::Portrait;
    QString title;
    QRectF paintRect; // points
};

// The PDF's one page on white paper at kRenderDpi: the renderer leaves
// unpainted parts transparent.
QImage rendered(QPdfDocument &document)
{
    const QSize size = (document.pagePointSize(0) * (kRenderDpi / 72)).toSize();
    return support::onWhite(document.render(0, size));
}

} // namespace

class QtPrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void printsTheDiagramCentredWithItsLineWidth_data()
    {
        QTest::addColumn<PrintLineWidth>("width");
        QTest::addColumn<double>("millimetres");
        QTest::newRow("0.25 mm, the default") << picture::kDefaultPrintLineWidth << 0.25;
        QTest::newRow("0.5 mm") << PrintLineWidth::HalfMillimetre << 0.5;
        // The thinnest line the renderer draws: one pixel.
        QTest::newRow("hairline") << PrintLineWidth::Hairline << 25.4 / kRenderDpi;
    }

    void printsTheDiagramCentredWithItsLineWidth()
    {
        QFETCH(PrintLineWidth, width);
        QFETCH(double, millimetres);
        DrawnCanvas drawn;
        QTemporaryDir dir;
        picture::QtPrinter printer(drawn.canvas);
        printer.setLineWidth(width);
        const drawing::Stamp stamp{20, 20, 20, "y= 2x"};
        QVERIFY(printer.prepare(stamp, "y=2x, 180"));
        const PdfChoice choose(printer, dir.filePath(QStringLiteral("printed.pdf")));
        // The circle's square with the stamp above is taller than wide.
        QCOMPARE(choose.proposed, QPageLayout::Portrait);
        QCOMPARE(choose.title, QStringLiteral("y=2x, 180"));

        QCOMPARE(printer.print(stamp).status, Status::Printed);

        QPdfDocument document;
        QCOMPARE(document.load(choose.path), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        // Vectors: no raster image, the stamp as text.
        QVERIFY(!support::fileContents(choose.path).contains("/Subtype /Image"));
        QVERIFY2(document.getAllText(0).text().contains(QStringLiteral("y= 2x")),
                 qPrintable(document.getAllText(0).text()));

        const QImage page = rendered(document);
        const double perPoint = kRenderDpi / 72;
        const QRect ink = support::inkBounds(page, kInk);
        // The circle: the ink below the stamp's line.
        const int below = ink.top() + ink.height() / 5;
        const QRect circle =
            support::inkBounds(page.copy(0, below, page.width(), page.height() - below), kInk).translated(0, below);
        const QRectF printable(choose.paintRect.topLeft() * perPoint, choose.paintRect.size() * perPoint);
        const double left = circle.left() - printable.left();
        const double right = printable.right() - circle.right() - 1;
        const double top = ink.top() - printable.top();
        const double bottom = printable.bottom() - ink.bottom() - 1;
        // Centred across within a point, and the stamp's line over the
        // diagram centred within 3 mm (the stamp's ink starts below its
        // line's top, the diagram's margin lies below the circle).
        const double perMillimetre = kPointsPerMillimetre * perPoint;
        QVERIFY2(std::abs(left - right) < perPoint, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        QVERIFY2(std::abs(top - bottom) < 3 * perMillimetre, qPrintable(QStringLiteral("%1 %2").arg(top).arg(bottom)));
        // Filling the width inside the 10 mm margins, less the diagram's own.
        QVERIFY2(left > 10 * perMillimetre && left < 16 * perMillimetre, qPrintable(QString::number(left / perPoint)));

        // The upright diameter and the circle's sides: strokes of the line's width.
        const QRect band(circle.left(), circle.top() + circle.height() / 4, circle.width(), circle.height() / 8);
        const double measured = support::commonRunLength(page, band, kInk);
        const double expected = millimetres / 25.4 * kRenderDpi;
        QVERIFY2(std::abs(measured - expected) <= 1,
                 qPrintable(QStringLiteral("%1 px for %2").arg(measured).arg(expected)));
    }

    void lineWidthsInDeviceUnits_data()
    {
        QTest::addColumn<PrintLineWidth>("width");
        QTest::addColumn<double>("millimetres");
        QTest::newRow("hairline") << PrintLineWidth::Hairline << 0.0;
        QTest::newRow("0.25 mm") << PrintLineWidth::QuarterMillimetre << 0.25;
        QTest::newRow("0.5 mm") << PrintLineWidth::HalfMillimetre << 0.5;
    }

    void lineWidthsInDeviceUnits()
    {
        QFETCH(PrintLineWidth, width);
        QFETCH(double, millimetres);
        // At the resolution the printer prints at, and at a plain 300 dpi.
        const QPrinter printer(QPrinter::HighResolution);
        for (const double dpi : {double(printer.resolution()), 300.0})
            QCOMPARE(picture::lineWidthInDeviceUnits(width, dpi), millimetres * dpi / 25.4);
    }

    void laysTheContentOutCentredWithItsAspect_data()
    {
        QTest::addColumn<QRectF>("content");
        QTest::addColumn<QRectF>("printable");
        // An A4 page's printable area at 1200 dpi, either way, and off the paper's corner.
        QTest::newRow("tall on portrait") << QRectF(40, -30, 700, 760) << QRectF(0, 0, 9448, 13563);
        QTest::newRow("tall on landscape") << QRectF(40, -30, 700, 760) << QRectF(0, 0, 13563, 9448);
        QTest::newRow("wide on portrait") << QRectF(0, 0, 1920, 1061) << QRectF(0, 0, 9448, 13563);
        QTest::newRow("square, printable area moved") << QRectF(5, 5, 300, 300) << QRectF(120, 200, 9000, 12000);
    }

    void laysTheContentOutCentredWithItsAspect()
    {
        QFETCH(QRectF, content);
        QFETCH(QRectF, printable);
        const double margin = 472; // 10 mm at 1200 dpi
        const picture::PageLayout layout = picture::layOutPage(content, printable, margin);
        const QRectF &target = layout.target;
        QCOMPARE(target.width() / target.height(), content.width() / content.height());
        QCOMPARE(target.width(), content.width() * layout.scale);
        // Centred, and filling the area inside the margins one way.
        QVERIFY(std::abs(target.left() - printable.left() - (printable.right() - target.right())) < 1);
        QVERIFY(std::abs(target.top() - printable.top() - (printable.bottom() - target.bottom())) < 1);
        const double sideMargin = std::min(target.left() - printable.left(), target.top() - printable.top());
        QVERIFY2(std::abs(sideMargin - margin) < 1, qPrintable(QString::number(sideMargin)));
    }

    // A dark theme's light ink on a dark window: on paper, dark ink on no background.
    void aDarkThemesPicturePrintsDarkOnThePaper()
    {
        canvas::Surface dark;
        dark.foreground = Qt::white;
        dark.background = QColor(30, 30, 30);
        canvas::ImageCanvas canvas(dark);
        canvas.ensureSize(QSize(360, 360));
        canvas.circle(180 * 15.0, 180 * 15.0, 150 * 15.0);
        picture::QtPrinter printer(canvas);
        QVERIFY(printer.prepare({}, "y=, 180"));
        QTemporaryDir dir;
        const PdfChoice choose(printer, dir.filePath(QStringLiteral("dark.pdf")));
        QCOMPARE(printer.print({}).status, Status::Printed);
        QPdfDocument document;
        QCOMPARE(document.load(choose.path), QPdfDocument::Error::None);
        const QImage page = rendered(document);
        QCOMPARE(QColor(page.pixel(page.width() / 2, page.height() / 2)), QColor(Qt::white));
        QVERIFY(!support::inkBounds(page, kInk).isEmpty());
    }

    void aFailureSaysWhyAndNothingDrawnIsNoPicture()
    {
        DrawnCanvas drawn;
        QTemporaryDir dir;
        picture::QtPrinter printer(drawn.canvas);
        QVERIFY(printer.prepare({}, "y=, 180"));
        const PdfChoice nowhere(printer, dir.filePath(QStringLiteral("no/such/folder/printed.pdf")));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const drawing::PrintResult failed = printer.print({});
        QCOMPARE(failed.status, Status::Failed);
        QCOMPARE(failed.reason, drawing::PrintFailure::CannotStart);

        // A fresh proposal each time: the last print's choices are gone.
        QVERIFY(printer.prepare({}, "y=, 180"));
        QVERIFY(printer.device().outputFileName() != nowhere.path);

        canvas::ImageCanvas empty;
        picture::QtPrinter nothing(empty);
        QVERIFY(!nothing.prepare({}, ""));
        QCOMPARE(nothing.print({}).reason, drawing::PrintFailure::NoPicture);
    }
};

QTEST_MAIN(QtPrinterTest)
#include "qtprinter_test.moc"
