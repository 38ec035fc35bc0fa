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
#include <QWidget>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "picture/qtpicturestore.h"
#include "support/ink.h"
#include "support/picturefiles.h"

using Status = drawing::PrintResult::Status;

namespace {

const support::Ink kInk = support::Ink::dark();

// A canvas of `size` pixels with its diagonal drawn, the way a window holds one.
struct DrawnCanvas {
    // Declared before the canvas, which is given its address: members are built in this order and
    // destroyed in reverse, so the widget outlives the canvas.
    QWidget surface;
    canvas::ImageCanvas canvas{&surface};

    explicit DrawnCanvas(QSize size)
    {
        surface.resize(size);
        canvas.ensureSize(size);
        // Coordinates count 15 to a pixel: for 640 x 360 the line ends at (9585, 5385), which is
        // the last pixel, (639, 359).
        canvas.line(0, 0, (size.width() - 1) * 15.0, (size.height() - 1) * 15.0);
    }
};

// Prints to a PDF file instead of asking; remembers the area it may print on.
struct PdfChooser {
    explicit PdfChooser(QString file) : path(std::move(file)) {}

    QString path;
    // False plays a user who cancels the dialog.
    bool answer = true;
    int asked = 0;
    QPageLayout::Orientation proposed = QPageLayout::Portrait;
    QRectF paintRect; // points

    // The function returned holds this object's address, so the PdfChooser must stay in place for
    // as long as the store may call it.
    picture::ChoosePrinter chooser()
    {
        return [this](QPrinter &printer) {
            ++asked;
            // Read before anything is changed, so it is what the store itself had set.
            proposed = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // Read after the switch to PDF, so that it belongs to the printer in the state in
            // which the page is painted.
            paintRect = printer.pageLayout().paintRectPoints();
            return answer;
        };
    }
};

} // namespace

class PicturePrintingTest : public QObject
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

    // Prints through the store, then loads the file again and checks the page's shape, its text
    // and its rendered pixels against the area the chooser noted.
    void printsVectorsFittedAndCentredOnOnePage()
    {
        QFETCH(QSize, size);
        QFETCH(QPageLayout::Orientation, orientation);
        DrawnCanvas drawn(size);
        QTemporaryDir dir;
        PdfChooser choose{dir.filePath(QStringLiteral("printed.pdf"))};
        picture::QtPictureStore store(drawn.canvas, nullptr, choose.chooser());

        const drawing::PrintResult result = store.print({20, 20, 20, "y= 2x"});
        QCOMPARE(result.status, Status::Printed);
        QCOMPARE(choose.asked, 1);
        QCOMPARE(choose.proposed, orientation);

        QPdfDocument document;
        QCOMPARE(document.load(choose.path), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF page = document.pagePointSize(0);
        // The orientation must also reach the file, not only the printer offered to the chooser.
        QCOMPARE(page.width() > page.height(), orientation == QPageLayout::Landscape);
        // Vectors: no raster image, the stamp as text.
        QVERIFY(!support::fileContents(choose.path).contains("/Subtype /Image"));
        QVERIFY2(document.getAllText(0).text().contains(QStringLiteral("y= 2x")), qPrintable(document.getAllText(0).text()));

        // The picture fills the printable area one way and is centred the other;
        // its diagonal runs corner to corner of where it lies.
        // On white paper: the renderer leaves unpainted parts transparent.
        QImage rendered(page.toSize(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        // One pixel to a point, so paintRect can be used as pixel coordinates below. The unnamed
        // painter ends with this statement, before the image is read.
        QPainter(&rendered).drawImage(0, 0, document.render(0, page.toSize()));
        // The smaller ratio keeps the whole picture inside. Were the area 800 x 560 points, 640 x
        // 360 pixels would give min(1.25, 1.56) = 1.25: a picture of 800 x 450 points, with 55
        // left free above and below.
        const double scale = std::min(choose.paintRect.width() / size.width(), choose.paintRect.height() / size.height());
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
        // A square of 5 x 5 pixels around a point halfway between the page's edge and the picture:
        // at its left if more than 2 points of width are spare, otherwise above it.
        QCOMPARE(support::inkIn(rendered, QRect(beside.toPoint() - QPoint(2, 2), QSize(5, 5)), kInk), 0);
    }

    void cancelPrintsNothingAndAFailureSaysWhy()
    {
        DrawnCanvas drawn(QSize(320, 240));
        QTemporaryDir dir;
        PdfChooser cancel{dir.filePath(QStringLiteral("cancelled.pdf"))};
        cancel.answer = false;
        QCOMPARE(picture::QtPictureStore(drawn.canvas, nullptr, cancel.chooser()).print({}).status, Status::Cancelled);
        // The chooser had already set the file name, so a missing file shows that painting never
        // began.
        QVERIFY(!QFile::exists(cancel.path));

        PdfChooser nowhere{dir.filePath(QStringLiteral("no/such/folder/printed.pdf"))};
        // Qt warns when the painter cannot begin. The text must match exactly, and the test fails
        // if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const drawing::PrintResult failed = picture::QtPictureStore(drawn.canvas, nullptr, nowhere.chooser()).print({});
        QCOMPARE(failed.status, Status::Failed);
        // The folder does not exist, so the output file cannot be opened and the failure comes
        // before any painting.
        QCOMPARE(failed.reason, drawing::PrintFailure::CannotStart);
    }
};

// The canvases here sit on a QWidget, which needs the application object this macro makes.
QTEST_MAIN(PicturePrintingTest)
#include "pictureprinting_test.moc"
