// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <vector>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "picture/picturewriters.h"
#include "picture/qtpicturefiles.h"
#include "picture/saveprogress.h"
#include "support/ink.h"
#include "support/picturefiles.h"

using drawing::PictureFormat;

namespace {

struct Element {
    QString name;
    std::map<QString, QString> attributes;
    QString text;
};

// Every element of an SVG file, with the attributes it inherits from its groups.
std::vector<Element> elementsOf(const QByteArray &svg)
{
    std::vector<Element> elements;
    std::vector<std::map<QString, QString>> inherited{{}};
    bool inText = false;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element e{reader.name().toString(), inherited.back(), {}};
            for (const QXmlStreamAttribute &a : reader.attributes())
                e.attributes[a.qualifiedName().toString()] = a.value().toString();
            inherited.push_back(e.attributes);
            elements.push_back(e);
            inText = e.name == QLatin1String("text");
        } else if (reader.isEndElement()) {
            inherited.pop_back();
            inText = false;
        } else if (reader.isCharacters() && inText) {
            elements.back().text += reader.text();
        }
    }
    return elements;
}

std::vector<Element> named(const std::vector<Element> &elements, const char *name)
{
    std::vector<Element> result;
    for (const Element &e : elements)
        if (e.name == QLatin1String(name))
            result.push_back(e);
    return result;
}

// A canvas of 400 x 300 pixels at 96 dpi with a little of everything on it.
struct Drawn {
    std::unique_ptr<canvas::ImageCanvas> canvas;
    std::unique_ptr<picture::QtPictureFiles> store;
    QTemporaryDir dir;

    Drawn()
    {
        canvas = std::make_unique<canvas::ImageCanvas>(canvas::Surface{QSize(400, 300)});
        store = std::make_unique<picture::QtPictureFiles>(*canvas);
        canvas->moveTo(3000, 300);
        canvas->print(" 12 ");
        canvas->setFontSize(8);
        canvas->moveTo(3000, 600);
        canvas->print(" 3 ");
        canvas->line(150, 300, 1500, 300);    // (10, 20) to (100, 20) pixels
        canvas->line(4500, 150, 4500, 4350); // a vertical one at x = 300
        canvas->line(0, 0, 90000, 45000);    // leaving the picture
        canvas->line(1500, 3000, 1500, 3000); // from a point to itself: pixel (100, 200)
        canvas->circle(3000, 2250, 1500);    // centre (200, 150), radius 100 pixels
    }

    QString save(PictureFormat format, const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const auto result = store->saveAs(path.toStdString(), format, {20, 20, 20, "y= 2x"});
        return result.status == drawing::SaveResult::Status::Saved ? path : QString();
    }
};

// How many pixels wide the ink is along row y, around column x.
int inkWidth(const QImage &image, int x, int y)
{
    int width = 0;
    for (int dx = -12; dx <= 12; ++dx)
        width += qGray(image.pixel(x + dx, y)) < 160;
    return width;
}

// Takes what it is given and keeps only the size of the largest piece.
class PieceCounter : public QIODevice
{
public:
    PieceCounter() { open(QIODevice::WriteOnly); }
    qint64 total = 0;
    qint64 largest = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        total += size;
        largest = std::max(largest, size);
        return size;
    }
};

// Records the reports; cancels at the one numbered `cancelAt` (from 1).
class ScriptedProgress : public picture::SaveProgress
{
public:
    int cancelAt = 0;
    std::vector<std::pair<std::size_t, std::size_t>> reports;

    void begin(bool) override {}
    bool advance(std::size_t done, std::size_t total) override
    {
        reports.emplace_back(done, total);
        return int(reports.size()) != cancelAt;
    }
    void end() override {}
};

} // namespace

class PictureWritersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void svgHoldsEachCommandAsItsOwnElementAtTheCanvasSize()
    {
        Drawn d;
        const QString path = d.save(PictureFormat::Svg, "p.svg");
        QVERIFY(!path.isEmpty());
        const std::vector<Element> elements = elementsOf(support::fileContents(path));

        const Element &svg = elements.at(0);
        QCOMPARE(svg.name, QStringLiteral("svg"));
        QCOMPARE(svg.attributes.at(QStringLiteral("viewBox")), QStringLiteral("0 0 400 300"));
        // As large as on the screen: 400 pixels at 96 dpi.
        QCOMPARE(svg.attributes.at(QStringLiteral("width")), QStringLiteral("105.833mm"));
        QCOMPARE(svg.attributes.at(QStringLiteral("height")), QStringLiteral("79.375mm"));
        QCOMPARE(named(elements, "title").size(), size_t(1));
        QVERIFY(named(elements, "image").empty());

        // Lines on the centres of the pixels the canvas set, thin at any zoom.
        const std::vector<Element> lines = named(elements, "polyline");
        QCOMPARE(lines.size(), size_t(3));
        QCOMPARE(lines[0].attributes.at(QStringLiteral("points")).simplified(), QStringLiteral("10.5,20.5 100.5,20.5"));
        QCOMPARE(lines[1].attributes.at(QStringLiteral("points")).simplified(), QStringLiteral("300.5,10.5 300.5,290.5"));
        for (const Element &e : lines) {
            QCOMPARE(e.attributes.at(QStringLiteral("vector-effect")), QStringLiteral("non-scaling-stroke"));
            QCOMPARE(e.attributes.at(QStringLiteral("stroke-width")), QStringLiteral("1"));
        }
        // The point as the one pixel the canvas set; the first rectangle is the background.
        const std::vector<Element> rects = named(elements, "rect");
        QCOMPARE(rects.size(), size_t(2));
        QCOMPARE(rects[1].attributes.at(QStringLiteral("x")), QStringLiteral("100"));
        QCOMPARE(rects[1].attributes.at(QStringLiteral("y")), QStringLiteral("200"));
        QCOMPARE(rects[1].attributes.at(QStringLiteral("width")), QStringLiteral("1"));
        const std::vector<Element> circles = named(elements, "circle");
        QCOMPARE(circles.size(), size_t(1));
        QCOMPARE(circles[0].attributes.at(QStringLiteral("cx")), QStringLiteral("200.5"));
        QCOMPARE(circles[0].attributes.at(QStringLiteral("r")), QStringLiteral("100"));

        // Each print one text element in the window font at its size in
        // pixels, the stamp last: 6.75, 8 and 20 points at 96 dpi.
        const std::vector<Element> texts = named(elements, "text");
        QCOMPARE(texts.size(), size_t(3));
        const QString sizes[] = {QStringLiteral("9"), QStringLiteral("10.6667"), QStringLiteral("26.6667")};
        const QString words[] = {QStringLiteral(" 12 "), QStringLiteral(" 3 "), QStringLiteral("y= 2x")};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(texts[k].text, words[k]);
            QCOMPARE(texts[k].attributes.at(QStringLiteral("font-family")), QStringLiteral("Courier New"));
            QCOMPARE(texts[k].attributes.at(QStringLiteral("font-size")), sizes[k]);
        }
    }

    void pdfIsOnePageOfTheCanvasSizeWithTextAndNoImage()
    {
        Drawn d;
        const QString path = d.save(PictureFormat::Pdf, "p.pdf");
        QVERIFY(!path.isEmpty());
        QPdfDocument document;
        QCOMPARE(document.load(path), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF page = document.pagePointSize(0);
        QVERIFY2(qAbs(page.width() - 300) < 0.01 && qAbs(page.height() - 225) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2 pt").arg(page.width()).arg(page.height())));
        // Each glyph is placed on its own, so the text comes back in pieces.
        const QString text = document.getAllText(0).text().remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(text.contains(QStringLiteral("y=2x")) && text.contains(QStringLiteral("12")), qPrintable(text));
        // Vectors only: no image object.
        QVERIFY(!QString::fromLatin1(support::fileContents(path)).contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))));
    }

    void vectorsMatchTheCanvasAndStayThinWhenZoomed_data()
    {
        QTest::addColumn<PictureFormat>("format");
        QTest::newRow("svg") << PictureFormat::Svg;
        QTest::newRow("pdf") << PictureFormat::Pdf;
    }

    void vectorsMatchTheCanvasAndStayThinWhenZoomed()
    {
        QFETCH(PictureFormat, format);
        Drawn d;
        const QString path = d.save(format, format == PictureFormat::Svg ? "p.svg" : "p.pdf");
        QVERIFY(!path.isEmpty());
        const QImage actual = support::rasterise(path, format, QSize(400, 300));
        const QImage &canvas = d.canvas->image();
        // Where the canvas has its one-pixel lines, so has the picture.
        for (const QPoint p : {QPoint(50, 20), QPoint(300, 200), QPoint(100, 150), QPoint(200, 50), QPoint(100, 200)}) {
            QCOMPARE(canvas.pixelColor(p), d.canvas->foreground());
            QVERIFY2(qGray(actual.pixel(p)) < 128, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
        // Four times as large, the vertical line is still a pixel or two wide.
        const QImage zoomed = support::rasterise(path, format, QSize(1600, 1200));
        QVERIFY(qGray(zoomed.pixel(1202, 400)) < 160);
        const int width = inkWidth(zoomed, 1202, 400);
        QVERIFY2(width >= 1 && width <= 2, qPrintable(QString::number(width)));
    }

    // A printer is one more paint device: the same picture, scaled to its page.
    void paintsOnAnyPaintDevice()
    {
        Drawn d;
        const picture::VectorPicture vector = picture::vectorPictureOf(*d.canvas, {20, 20, 20, "y= 2x"});
        QImage page(800, 600, QImage::Format_RGB32);
        page.fill(Qt::red);
        QPainter painter(&page);
        painter.scale(2, 2);
        picture::paintPicture(painter, vector, QSizeF(400, 300));
        painter.end();

        const support::Ink ink = support::Ink::dark();
        const QImage &canvas = d.canvas->image();
        for (const QPoint p : {QPoint(50, 20), QPoint(300, 200), QPoint(100, 150), QPoint(100, 200)}) {
            QCOMPARE(canvas.pixelColor(p), d.canvas->foreground());
            // The centre of the canvas pixel, on the page.
            QVERIFY2(support::inkNear(page, p * 2 + QPoint(1, 1), ink),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
        QVERIFY2(support::inkIn(page, QRect(0, 0, 260, 80), ink) > 20, "the stamp");
        // The background covers the whole page.
        QCOMPARE(page.pixelColor(790, 590), d.canvas->background());
        QCOMPARE(page.pixelColor(0, 599), d.canvas->background());
    }

    // A picture of many overlaid Draws holds millions of elements; its SVG
    // goes to the file in pieces instead of being built whole in memory.
    void svgIsWrittenAsItGoes()
    {
        canvas::ImageCanvas drawn(canvas::Surface{QSize(400, 300)});
        for (int k = 0; k < 40000; ++k)
            drawn.line(15 * (k % 300), 15 * (k % 200), 15 * (k % 170), 15 * (k % 130));
        const drawing::Stamp stamp{20, 20, 20, "y= 2x"}; // the picture refers to its text
        const picture::VectorPicture picture = picture::vectorPictureOf(drawn, stamp);
        PieceCounter device;
        QVERIFY(picture::writeSvg(device, picture));
        QVERIFY2(device.total > 40000 * 30, qPrintable(QString::number(device.total)));
        QVERIFY2(device.largest <= 128 * 1024, qPrintable(QString::number(device.largest)));
    }
    void aLongVectorSaveReportsItsProgressAndCanBeCancelled_data()
    {
        QTest::addColumn<PictureFormat>("format");
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("svg to the end") << PictureFormat::Svg << 0;
        QTest::newRow("svg cancelled") << PictureFormat::Svg << 2;
        QTest::newRow("pdf to the end") << PictureFormat::Pdf << 0;
        QTest::newRow("pdf cancelled") << PictureFormat::Pdf << 2;
    }

    void aLongVectorSaveReportsItsProgressAndCanBeCancelled()
    {
        QFETCH(PictureFormat, format);
        QFETCH(int, cancelAt);
        canvas::ImageCanvas drawn(canvas::Surface{QSize(400, 300)});
        constexpr std::size_t kLines = 20000;
        for (std::size_t k = 0; k < kLines; ++k)
            drawn.line(15 * double(k % 300), 15 * double(k % 200), 15 * double(k % 170), 15 * double(k % 130));
        ScriptedProgress progress;
        progress.cancelAt = cancelAt;
        const drawing::Stamp stamp{20, 20, 20, "y= 2x"}; // the picture refers to its text
        picture::VectorPicture picture = picture::vectorPictureOf(drawn, stamp);
        picture.progress = &progress;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const bool written = format == PictureFormat::Svg ? picture::writeSvg(buffer, picture)
                                                          : picture::writePdf(buffer, picture);
        QCOMPARE(written, cancelAt == 0);
        QVERIFY(!progress.reports.empty());
        // Nothing more is asked once the user has said no.
        if (cancelAt)
            QCOMPARE(int(progress.reports.size()), cancelAt);
        else
            QVERIFY(progress.reports.size() >= 4);
        for (std::size_t k = 0; k < progress.reports.size(); ++k) {
            QCOMPARE(progress.reports[k].second, kLines);
            QVERIFY(k == 0 || progress.reports[k].first > progress.reports[k - 1].first);
            QVERIFY(progress.reports[k].first <= kLines);
        }
    }
};

QTEST_MAIN(PictureWritersTest)
#include "picturewriters_test.moc"
