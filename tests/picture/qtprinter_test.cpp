// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QImage>
#include <QPainter>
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

namespace {

const support::Ink kInk = support::Ink::dark();

// A canvas of `size` pixels with its diagonal drawn, the way a window holds one.
struct DrawnCanvas {
    canvas::ImageCanvas canvas;

    explicit DrawnCanvas(QSize size)
    {
        canvas.ensureSize(size);
        canvas.line(0, 0, (size.width() - 1) * 15.0, (size.height() - 1) * 15.0);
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

} // namespace

class QtPrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void printsVectorsFittedAndCentredOnOnePage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("wider than tall: landscape") << QSize(640, 360) << QPageLayout::Landscape;
        QTest::newRow("taller than wide: portrait") << QSize(300, 500) << QPageLayout::Portrait;
    }

    void printsVectorsFittedAndCentredOnOnePage()
    {
        QFETCH(QSize, size);
        QFETCH(QPageLayout::Orientation, orientation);
        DrawnCanvas drawn(size);
        QTemporaryDir dir;
        picture::QtPrinter printer(drawn.canvas);
        const drawing::Stamp stamp{20, 20, 20, "y= 2x"};
        QVERIFY(printer.prepare(stamp));
        const PdfChoice choose(printer, dir.filePath(QStringLiteral("printed.pdf")));
        QCOMPARE(choose.proposed, orientation);
        QCOMPARE(choose.title, QStringLiteral("y= 2x"));

        const drawing::PrintResult result = printer.print(stamp);
        QCOMPARE(result.status, Status::Printed);

        QPdfDocument document;
        QCOMPARE(document.load(choose.path), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF page = document.pagePointSize(0);
        QCOMPARE(page.width() > page.height(), orientation == QPageLayout::Landscape);
        // Vectors: no raster image, the stamp as text.
        QVERIFY(!support::fileContents(choose.path).contains("/Subtype /Image"));
        QVERIFY2(
            document.getAllText(0).text().contains(QStringLiteral("y= 2x")), qPrintable(document.getAllText(0).text()));

        // The picture fills the printable area one way and is centred the other;
        // its diagonal runs corner to corner of where it lies.
        // On white paper: the renderer leaves unpainted parts transparent.
        QImage rendered(page.toSize(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter(&rendered).drawImage(0, 0, document.render(0, page.toSize()));
        const double scale
            = std::min(choose.paintRect.width() / size.width(), choose.paintRect.height() / size.height());
        QRectF picture(QPointF(), QSizeF(size) * scale);
        picture.moveCenter(choose.paintRect.center());
        QVERIFY(std::abs(picture.width() - choose.paintRect.width()) < 1 ||
                std::abs(picture.height() - choose.paintRect.height()) < 1);
        for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const QPointF p = picture.topLeft() + t * QPointF(picture.width(), picture.height());
            QVERIFY2(support::inkNear(rendered, p.toPoint(), kInk), qPrintable(QStringLiteral("no ink at %1").arg(t)));
        }
        // Beside the picture the paper stays blank.
        const QPointF beside = picture.width() < choose.paintRect.width() - 2
                                   ? QPointF(picture.left() / 2, picture.center().y())
                                   : QPointF(picture.center().x(), picture.top() / 2);
        QCOMPARE(support::inkIn(rendered, QRect(beside.toPoint() - QPoint(2, 2), QSize(5, 5)), kInk), 0);
    }

    void aFailureSaysWhyAndNothingDrawnIsNoPicture()
    {
        DrawnCanvas drawn(QSize(320, 240));
        QTemporaryDir dir;
        picture::QtPrinter printer(drawn.canvas);
        QVERIFY(printer.prepare({}));
        const PdfChoice nowhere(printer, dir.filePath(QStringLiteral("no/such/folder/printed.pdf")));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const drawing::PrintResult failed = printer.print({});
        QCOMPARE(failed.status, Status::Failed);
        QCOMPARE(failed.reason, drawing::PrintFailure::CannotStart);

        // A fresh proposal each time: the last print's choices are gone.
        QVERIFY(printer.prepare({}));
        QVERIFY(printer.device().outputFileName() != nowhere.path);

        canvas::ImageCanvas empty;
        picture::QtPrinter nothing(empty);
        QVERIFY(!nothing.prepare({}));
        QCOMPARE(nothing.print({}).reason, drawing::PrintFailure::NoPicture);
    }
};

QTEST_MAIN(QtPrinterTest)
#include "qtprinter_test.moc"
