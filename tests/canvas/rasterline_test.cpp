// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

#include "canvas/rasterline.h"

namespace {

// Checks canvas::drawSolidLine() against QPainter. Each line is drawn by both on equal paper, and
// compare() sorts the differing pixels into those next to an end of the line, where a few are
// allowed, and those elsewhere, where none is. It also finds the rectangle of the changed pixels,
// which the returned one must equal. Chosen lines cover slopes, clipping and enormous coordinates;
// random ones cover the mix between.
constexpr QRgb kInk = 0xff102030;
constexpr QRgb kPaper = 0xfff0f0f0;

QImage paper(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(64, 48, format);
    image.fill(kPaper);
    return image;
}

QImage byPainter(qint64 x1, qint64 y1, qint64 x2, qint64 y2)
{
    QImage image = paper();
    QPainter painter(&image);
    // A pen of width 0 is cosmetic: one pixel wide under any transform.
    painter.setPen(QPen(QColor::fromRgb(kInk), 0));
    painter.drawLine(QLineF(double(x1), double(y1), double(x2), double(y2)));
    return image;
}

struct Difference {
    int atEnds = 0;
    int elsewhere = 0;
    QRect changed; // pixels that differ from the paper in `ours`
};

// Expects ends within the range of int, so callers pass them through clampedPoint().
Difference compare(const QImage &ours, const QImage &theirs, QPoint end1, QPoint end2)
{
    Difference d;
    // Within one pixel of an end in both directions, a square of 3 by 3 about it.
    const auto nearEnd = [&](QPoint p) {
        return (qAbs(p.x() - end1.x()) <= 1 && qAbs(p.y() - end1.y()) <= 1) ||
               (qAbs(p.x() - end2.x()) <= 1 && qAbs(p.y() - end2.y()) <= 1);
    };
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            // Ink and paper differ, so any pixel that is not paper was written; uniting them gives
            // the smallest rectangle around all, or an empty one when nothing was drawn.
            if (ours.pixel(x, y) != kPaper)
                d.changed |= QRect(x, y, 1, 1);
            if (ours.pixel(x, y) != theirs.pixel(x, y))
                ++(nearEnd({x, y}) ? d.atEnds : d.elsewhere);
        }
    return d;
}

// Clamping comes before the narrowing, since 2^40 does not fit an int. The limits lie more than
// one pixel outside the 64 by 48 image, so a far end moved to them is still near no pixel, while
// ends inside keep their place.
QPoint clampedPoint(qint64 x, qint64 y)
{
    return {int(std::clamp<qint64>(x, -10, 1000)), int(std::clamp<qint64>(y, -10, 1000))};
}

} // namespace

class RasterLineTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesQPainter_data()
    {
        QTest::addColumn<qint64>("x1");
        QTest::addColumn<qint64>("y1");
        QTest::addColumn<qint64>("x2");
        QTest::addColumn<qint64>("y2");
        constexpr qint64 huge = qint64{1} << 40;
        // From -2^62 to 2^62 is a distance of 2^63, one more than a qint64 holds, so the rows
        // using both ends catch a plain subtraction that overflows.
        constexpr qint64 extreme = qint64{1} << 62;
        QTest::newRow("horizontal") << qint64(3) << qint64(5) << qint64(60) << qint64(5);
        QTest::newRow("horizontal backwards") << qint64(60) << qint64(7) << qint64(3) << qint64(7);
        QTest::newRow("vertical") << qint64(9) << qint64(2) << qint64(9) << qint64(45);
        QTest::newRow("diagonal") << qint64(0) << qint64(0) << qint64(47) << qint64(47);
        QTest::newRow("anti-diagonal") << qint64(50) << qint64(3) << qint64(10) << qint64(43);
        QTest::newRow("steep rising") << qint64(30) << qint64(46) << qint64(37) << qint64(1);
        QTest::newRow("steep falling") << qint64(30) << qint64(1) << qint64(37) << qint64(46);
        QTest::newRow("shallow rising") << qint64(1) << qint64(30) << qint64(62) << qint64(21);
        QTest::newRow("shallow falling") << qint64(1) << qint64(20) << qint64(62) << qint64(33);
        QTest::newRow("slope two thirds") << qint64(2) << qint64(2) << qint64(32) << qint64(22);
        QTest::newRow("one pixel") << qint64(12) << qint64(13) << qint64(12) << qint64(13);
        QTest::newRow("two pixels") << qint64(12) << qint64(13) << qint64(13) << qint64(14);
        QTest::newRow("out left") << qint64(-40) << qint64(3) << qint64(20) << qint64(40);
        QTest::newRow("out right and below") << qint64(30) << qint64(20) << qint64(90) << qint64(70);
        QTest::newRow("out above, steep") << qint64(25) << qint64(-30) << qint64(33) << qint64(30);
        QTest::newRow("through, both ends out") << qint64(-20) << qint64(-5) << qint64(80) << qint64(60);
        QTest::newRow("on the last column") << qint64(63) << qint64(-5) << qint64(63) << qint64(60);
        QTest::newRow("wholly left") << qint64(-30) << qint64(0) << qint64(-1) << qint64(40);
        // Row 48 is the first below the image, whose last is 47.
        QTest::newRow("wholly below") << qint64(0) << qint64(48) << qint64(63) << qint64(90);
        // The bounding box overlaps the image but the line does not: at y = 0 it is already near x
        // = 77, beyond the last column, 63.
        QTest::newRow("past a corner") << qint64(50) << qint64(-20) << qint64(90) << qint64(10);
        QTest::newRow("huge, through") << -huge << -huge << huge << huge;
        // Rises one pixel for every three across and leaves at the right edge, so clipping must
        // keep the slope exact over a very long line.
        QTest::newRow("huge end") << qint64(5) << qint64(40) << huge << qint64(-huge / 3);
        QTest::newRow("extreme ends") << -extreme << qint64(24) << extreme << qint64(24);
        QTest::newRow("extreme, outside") << -extreme << -extreme << extreme << -extreme + 1;
    }

    void matchesQPainter()
    {
        QFETCH(qint64, x1);
        QFETCH(qint64, y1);
        QFETCH(qint64, x2);
        QFETCH(qint64, y2);
        QImage ours = paper();
        const QRect written = canvas::drawSolidLine(ours, x1, y1, x2, y2, kInk);
        const Difference d = compare(ours, byPainter(x1, y1, x2, y2), clampedPoint(x1, y1), clampedPoint(x2, y2));
        QCOMPARE(d.elsewhere, 0);
        // The two ends together may differ in no more than two pixels.
        QVERIFY(d.atEnds <= 2);
        // Equality, not just containment: the rectangle must be tight, and empty for a line wholly
        // outside.
        QCOMPARE(written, d.changed);
        QImage backwards = paper();
        // Walking from the other end must set the very same pixels, the ends included, so here no
        // difference is allowed.
        QCOMPARE(canvas::drawSolidLine(backwards, x1, y1, x2, y2, kInk, canvas::WalkOrder::Backwards), written);
        QCOMPARE(backwards, ours);
    }

    void matchesQPainterOnRandomLines()
    {
        // A fixed seed, so every run draws the same lines and a failure can be repeated.
        QRandomGenerator random(1800);
        int atEnds = 0;
        int elsewhere = 0;
        for (int i = 0; i < 3000; ++i) {
            // Ends in and around the image, some lines short, some long.
            const qint64 x1 = random.bounded(-40, 104), y1 = random.bounded(-40, 88);
            // Odd rounds reach at most 8 pixels in each direction, even ones up to 150, which
            // often crosses the whole image.
            const int reach = i % 2 ? 8 : 150;
            const qint64 x2 = x1 + random.bounded(-reach, reach), y2 = y1 + random.bounded(-reach, reach);
            QImage ours = paper();
            const QRect written = canvas::drawSolidLine(ours, x1, y1, x2, y2, kInk);
            const Difference d =
                compare(ours, byPainter(x1, y1, x2, y2), clampedPoint(x1, y1), clampedPoint(x2, y2));
            atEnds += d.atEnds;
            elsewhere += d.elsewhere;
            QCOMPARE(written, d.changed);
            QImage backwards = paper();
            QCOMPARE(canvas::drawSolidLine(backwards, x1, y1, x2, y2, kInk, canvas::WalkOrder::Backwards), written);
            QCOMPARE(backwards, ours);
        }
        QCOMPARE(elsewhere, 0);
        // A limit over all 3000 lines, one in a hundred, far stricter than two for each line.
        QVERIFY2(atEnds <= 30, qPrintable(QString::number(atEnds)));
    }

    void writesOnlyItsOwnCopy()
    {
        QImage image = paper();
        // The copy shares its pixels with the image, so drawing must detach the image first;
        // writing straight into the shared memory would ink the copy too.
        const QImage copy = image;
        canvas::drawSolidLine(image, 0, 0, 63, 47, kInk);
        QCOMPARE(copy.pixel(0, 0), kPaper);
        QCOMPARE(image.pixel(0, 0), kInk);

        QImage premultiplied = paper(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!canvas::drawSolidLine(premultiplied, 0, 10, 63, 10, kInk).isEmpty());
        // Opaque ink is the same value premultiplied, so it can be compared unchanged.
        QCOMPARE(premultiplied.pixel(40, 10), kInk);
        QImage indexed(8, 8, QImage::Format_Indexed8);
        QVERIFY(canvas::drawSolidLine(indexed, 0, 0, 7, 7, kInk).isEmpty()); // not a 32-bit image: nothing
    }
};

QTEST_MAIN(RasterLineTest)
#include "rasterline_test.moc"
