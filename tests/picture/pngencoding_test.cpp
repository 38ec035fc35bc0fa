// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QBuffer>
#include <QImage>
#include <QTest>

#include "picture/pngencoding.h"

namespace {

// `colours` different colours in stripes that cross byte boundaries of the
// packed rows, on an image of a width that leaves part of a byte over.
QImage stripes(int colours, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The two resolutions differ so that a writer mixing up the axes would fail the checks on the
    // decoded image.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(5000);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Stripes are three pixels wide and move on by seven colours a row, so even 13 pixels
            // reach every colour asked for over enough rows.
            const int k = (x / 3 + y * 7) % colours;
            // Green keeps colours past 255 distinct: k = 256 gives (0, 50, 0), while k = 0 gives
            // (0, 0, 0).
            row[x] = qRgb(k % 256, k / 256 * 50, k * 91 % 256);
        }
    }
    return image;
}

// Bit depth and colour type from the header, which follows the signature.
std::pair<int, int> headerOf(const QByteArray &png)
{
    // Eight bytes of signature, four of length, four of chunk type and four each for width and
    // height come first: 24 in all.
    return {static_cast<unsigned char>(png.at(24)), static_cast<unsigned char>(png.at(25))};
}

} // namespace

class PngEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void decodesToTheSamePixels_data()
    {
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("colourType");
        // Colour type 3 is a palette, at the smallest depth of 1, 2, 4 or 8 bits that holds the
        // indices; type 2 is true colour.
        QTest::newRow("one colour") << 1 << 13 << 1 << 3;
        // At one bit a pixel, 1921 pixels fill 240 bytes and one bit of another.
        QTest::newRow("the canvas's two") << 2 << 1921 << 1 << 3;
        QTest::newRow("three") << 3 << 17 << 2 << 3;
        QTest::newRow("sixteen") << 16 << 30 << 4 << 3;
        QTest::newRow("seventeen") << 17 << 31 << 8 << 3;
        QTest::newRow("a full palette") << 256 << 1000 << 8 << 3;
        QTest::newRow("one more than a palette holds") << 257 << 1000 << 8 << 2;
    }

    void decodesToTheSamePixels()
    {
        QFETCH(int, colours);
        QFETCH(int, width);
        QFETCH(int, depth);
        QFETCH(int, colourType);
        const QImage image = stripes(colours, width, 150);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture::writePng(buffer, image));
        QCOMPARE(headerOf(png), std::make_pair(depth, colourType));
        const QImage decoded = QImage::fromData(png, "PNG");
        // Image equality needs equal formats and ignores the resolution, hence the conversion here
        // and the separate checks below.
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), image);
        QCOMPARE(decoded.dotsPerMeterX(), 3780);
        QCOMPARE(decoded.dotsPerMeterY(), 5000);
    }

    void reportsADeviceThatTakesNothing()
    {
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        // Must be announced before the write; the test also fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        QVERIFY(!picture::writePng(readOnly, stripes(2, 40, 40)));
    }
};

QTEST_GUILESS_MAIN(PngEncodingTest)
#include "pngencoding_test.moc"
