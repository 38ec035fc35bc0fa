// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "fonts/fonts.h"
#include "picture/numbertextrun.h"

namespace {

// Checks that picture::NumberTextRun puts the same bytes into a PDF as QPainter::drawText. pdfOf
// writes a page of Placed texts with whatever drawing function it is given, so the two files
// differ only in how the texts are drawn. NumberTextRun::draw returns false for a text it does not
// take, and the caller must then use drawText itself. A second test covers such refusals directly.
struct Placed {
    QPointF baseline;
    std::string text;
};

// One page of texts in the canvas font at `pixels` (scaled by `scale`, as a
// printer's painter is), each drawn by `draw`; the file without its date.
QByteArray pdfOf(const std::vector<Placed> &texts, double pixels, double scale,
                 const std::function<void(QPainter &, const Placed &)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter first and then the writer, in reverse order of declaration.
        // Only then is the PDF complete and bytes ready to be read.
        QPdfWriter writer(&buffer);
        // At 96 dpi one painter unit is one canvas pixel before scaling.
        writer.setResolution(96);
        QPainter painter(&writer);
        painter.scale(scale, scale);
        QFont font = fonts::windowFont();
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(qRound(pixels));
        painter.setFont(font);
        for (const Placed &placed : texts)
            draw(painter, placed);
    }
    // The creation time can differ between two files written one after the other, so the entry is
    // cut out from its key to the closing bracket. Everything else stays in the comparison.
    const qsizetype date = bytes.indexOf("/CreationDate (");
    if (date >= 0)
        bytes.remove(date, bytes.indexOf(')', date) + 1 - date);
    return bytes;
}

} // namespace

class NumberTextRunTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests, so every windowFont call finds the substitutes in place.
    void initTestCase() { fonts::installFontSubstitutes(); }

    void pdfIsDrawTextsByteForByte_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("scale");
        QTest::newRow("canvas size") << 9.0 << 1.0;
        QTest::newRow("larger") << 16.0 << 1.0;
        QTest::newRow("on a printer's scaled painter") << 9.0 << 12.5;
    }

    void pdfIsDrawTextsByteForByte()
    {
        QFETCH(double, pixels);
        QFETCH(double, scale);
        // Ends between the 64ths the text engine keeps, left of and above
        // the page, a run of every character, and a text it must leave to
        // drawText.
        const std::vector<Placed> texts = {
            {{140, 528.890625}, " 1 "},         {{1000.3, 13.7}, " 32767 "},
            {{-20.01, -3.999}, "-5 "},          {{7.123456789, 1049.99}, "0123456789 -"},
            {{300, 300}, ""},                   {{400.5, 200.25}, "y= 2x"},
            {{12.75, 600.015625}, " 18000 "},
        };
        int taken = 0;
        // A run is made for each text and given the painter's own font. What draw refuses goes to
        // drawText, as a caller has to do it.
        const QByteArray runs = pdfOf(texts, pixels, scale, [&](QPainter &painter, const Placed &placed) {
            picture::NumberTextRun numbers(painter);
            numbers.setFont(painter.font());
            if (numbers.draw(placed.baseline, placed.text))
                ++taken;
            else
                painter.drawText(placed.baseline, QString::fromStdString(placed.text));
        });
        const QByteArray texted = pdfOf(texts, pixels, scale, [](QPainter &painter, const Placed &placed) {
            painter.drawText(placed.baseline, QString::fromStdString(placed.text));
        });
        // Only "y= 2x" may be refused; the empty text counts as taken. Without this count the
        // files would also match if every text fell back to drawText.
        QCOMPARE(taken, int(texts.size()) - 1);
        QCOMPARE(runs, texted);
    }

    void leavesOtherEnginesAndTextsToDrawText()
    {
        // A painter on an image has no PDF behind it, so even a plain number has to be refused.
        QImage image(64, 64, QImage::Format_RGB32);
        QPainter onImage(&image);
        picture::NumberTextRun rasterNumbers(onImage);
        rasterNumbers.setFont(fonts::windowFont());
        QVERIFY(!rasterNumbers.draw({10, 10}, " 1 "));

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter onPdf(&writer);
        picture::NumberTextRun pdfNumbers(onPdf);
        pdfNumbers.setFont(fonts::windowFont());
        // The painter is now the right kind, but a point is not among the characters a run takes.
        QVERIFY(!pdfNumbers.draw({10, 10}, "1.5"));
        QVERIFY(!pdfNumbers.draw({3e9, 10}, " 1 ")); // beyond the text engine's range
    }
};

QTEST_MAIN(NumberTextRunTest)
#include "numbertextrun_test.moc"
