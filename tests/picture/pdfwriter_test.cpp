// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Our PDF against the one Qt's PDF engine makes of the same picture, as
// poppler renders and reads them: the same pixels at several resolutions,
// the same text.

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "drawing/save.h"
#include "fonts/fonts.h"
#include "picture/exportpicture.h"
#include "picture/pdfwriter.h"
#include "picture/picturewriters.h"
#include "support/drawnwindow.h"
#include "support/poppler.h"

using drawing::ExportBackground;
using drawing::ExportOptions;
using drawing::ExportRegion;
using drawing::PictureFormat;

Q_DECLARE_METATYPE(ExportOptions)

namespace {

constexpr QSize kCanvas(400, 300);

// A canvas with a little of everything: numbers in two sizes, a line from a
// point to itself, a line leaving the picture, the circle.
std::unique_ptr<canvas::ImageCanvas> handDrawn()
{
    auto canvas = std::make_unique<canvas::ImageCanvas>(canvas::Surface{kCanvas});
    canvas->moveTo(3000, 300);
    canvas->print(" 12 ");
    canvas->setFontSize(8);
    canvas->moveTo(3000, 600);
    canvas->print(" -3 ");
    canvas->line(150, 300, 1500, 300);
    canvas->line(0, 0, 90000, 45000);
    canvas->line(1500, 3000, 1500, 3000);
    canvas->circle(3000, 2250, 1500);
    return canvas;
}

// Many overlaid Draws: more text than the writer deflates in one piece.
std::unique_ptr<canvas::ImageCanvas> overlaid()
{
    auto canvas = std::make_unique<canvas::ImageCanvas>(canvas::Surface{kCanvas});
    for (int k = 0; k < 40000; ++k)
        canvas->line(15 * (k % 300), 15 * (k % 200), 15 * (k % 170), 15 * (k % 130));
    return canvas;
}

QByteArray pdfOf(const std::function<bool(QIODevice &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return write(buffer) ? buffer.data() : QByteArray();
}

} // namespace

class PdfWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }
    void rendersAsQtsPdfEngine_data();
    void rendersAsQtsPdfEngine();
};

void PdfWriterTest::rendersAsQtsPdfEngine_data()
{
    QTest::addColumn<int>("points"); // of a Draw; 0: the hand-drawn canvas, -1: the overlaid one
    QTest::addColumn<ExportOptions>("options");
    QTest::addColumn<double>("dotsPerInch"); // 0: the canvas's
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("ours"); // false: Qt's engine writes it, as we cannot
    const ExportOptions screen;
    QTest::newRow("numbered Draw, circle, stamp") << 300 << screen << 0.0 << QStringLiteral("y= 2x") << true;
    QTest::newRow("numbers in two sizes, a point to itself") << 0 << screen << 0.0 << QStringLiteral("y= 2x") << true;
    QTest::newRow("white, the diagram only")
        << 60 << ExportOptions{ExportRegion::Diagram, ExportBackground::White, 1, 0} << 0.0 << QStringLiteral("y= x")
        << true;
    QTest::newRow("transparent") << 60 << ExportOptions{ExportRegion::WholePicture, ExportBackground::Transparent, 1, 0}
                                 << 0.0 << QStringLiteral("y= 2x") << true;
    // The page's pixels are then not the picture's: everything is scaled.
    QTest::newRow("a screen of 90.5 dpi, the diagram only")
        << 60 << ExportOptions{ExportRegion::Diagram, ExportBackground::Window, 1, 0} << 90.5
        << QStringLiteral("y= 2x") << true;
    QTest::newRow("40000 lines") << -1 << screen << 0.0 << QStringLiteral("y= 2x") << true;
    QTest::newRow("an empty stamp") << 12 << screen << 0.0 << QString() << true;
    // The canvas font has no such glyphs: another font draws them.
    QTest::newRow("a stamp in another font") << 12 << screen << 0.0 << QStringLiteral("y= 2x 函数") << false;
}

void PdfWriterTest::rendersAsQtsPdfEngine()
{
    QFETCH(int, points);
    QFETCH(ExportOptions, options);
    QFETCH(double, dotsPerInch);
    QFETCH(QString, stamp);
    QFETCH(bool, ours);
    if (!support::havePoppler())
        QSKIP("poppler-utils is not installed");

    std::unique_ptr<support::DrawnWindow> drawn;
    std::unique_ptr<canvas::ImageCanvas> hand;
    if (points > 0)
        drawn = std::make_unique<support::DrawnWindow>(kCanvas, points);
    else
        hand = points == 0 ? handDrawn() : overlaid();
    const canvas::ImageCanvas &canvas = drawn ? *drawn->canvas : *hand;
    const drawing::Stamp formula = drawing::formulaStamp(stamp.toStdString());
    picture::VectorPicture picture = picture::exportVector(canvas, formula, options, PictureFormat::Pdf);
    if (dotsPerInch > 0)
        picture.dotsPerInch = dotsPerInch;

    const QByteArray qt = pdfOf([&](QIODevice &device) { return picture::writePdfWithQt(device, picture); });
    QBuffer mine;
    mine.open(QIODevice::WriteOnly);
    picture::PdfWriter writer(picture, picture::pageLayoutOf(picture), picture::fileSettingsOf(picture));
    QCOMPARE(writer.write(mine),
             ours ? picture::PdfWriter::Result::Written : picture::PdfWriter::Result::Unsupported);
    QVERIFY(!qt.isEmpty());
    // What Save As writes, our file or, where we cannot, Qt's.
    const QByteArray saved = pdfOf([&](QIODevice &device) { return picture::writePdf(device, picture); });
    QVERIFY(!saved.isEmpty());

    QTemporaryDir dir;
    const auto store = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    };
    const QString qtPath = store("qt.pdf", qt);
    const QStringList files = {store("ours.pdf", ours ? mine.data() : saved), store("saved.pdf", saved)};
    for (const QString &path : files) {
        const QString difference = support::popplerDifference(qtPath, path, {72, 150, 300});
        QVERIFY2(difference.isEmpty(), qPrintable(path + QStringLiteral(": ") + difference));
        QVERIFY(support::popplerText(path).contains(stamp.toUtf8()));
    }
}

QTEST_MAIN(PdfWriterTest)
#include "pdfwriter_test.moc"
