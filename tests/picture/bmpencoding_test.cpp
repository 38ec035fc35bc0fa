// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QBuffer>
#include <QImage>
#include <QTest>

#include "picture/bmpencoding.h"

// Writes the same image once with picture::writeBmp and once with QImage::save into memory
// buffers, and requires identical bytes. The data rows supply size and format, and the test fills
// the image with a pattern before both writers see it.
class BmpEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void isQtsFileByteForByte_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QImage::Format>("format");
        // Widths whose rows take each padding to four bytes.
        QTest::newRow("one pixel") << 1 << 1 << QImage::Format_RGB32;
        // At three bytes a pixel, two pixels take 6 bytes and are padded to 8; three take 9 and
        // are padded to 12.
        QTest::newRow("two bytes of padding") << 2 << 3 << QImage::Format_RGB32;
        QTest::newRow("three of padding") << 3 << 5 << QImage::Format_RGB32;
        QTest::newRow("no padding") << 4 << 2 << QImage::Format_RGB32;
        QTest::newRow("four pixels and two") << 6 << 3 << QImage::Format_RGB32;
        QTest::newRow("taller than a piece written at once") << 1921 << 1200 << QImage::Format_RGB32;
        QTest::newRow("another format, left to Qt") << 7 << 7 << QImage::Format_ARGB32;
    }

    void isQtsFileByteForByte()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QImage::Format, format);
        QImage image(width, height, format);
        // The two resolutions differ, so writing them in the wrong order would show in the header.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(4000);
        // Each channel follows its own formula, so swapped channels, columns or rows change the
        // bytes.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
        QByteArray ours;
        QBuffer buffer(&ours);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture::writeBmp(buffer, image));
        QByteArray qts;
        QBuffer reference(&qts);
        reference.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&reference, "BMP"));
        QCOMPARE(ours, qts);
    }
};

QTEST_GUILESS_MAIN(BmpEncodingTest)
#include "bmpencoding_test.moc"
