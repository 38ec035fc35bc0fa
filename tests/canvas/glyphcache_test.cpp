// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "canvas/glyphcache.h"
#include "fonts/fonts.h"
#include "support/ink.h"

namespace {

// Holds canvas::GlyphCache to the pixels QPainter gives. Each row of data draws one text twice,
// through the cache onto one sheet of paper and through byPainter() onto another, and the two
// images must be equal. Both sheets come from paper(), so that size, resolution and background
// agree. A last test covers the text and fonts the cache refuses, where draw() returns false and
// touches nothing.
constexpr QRgb kInk = 0xff000000;
constexpr QRgb kPaper = 0xffffffff;
constexpr double kMetresPerInch = 0.0254;

QImage paper()
{
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(kPaper);
    // The resolution decides how many pixels a size in points has: at 96 dots per inch 6.75 points
    // are 9 pixels. QImage takes it in dots per metre, 3780 after rounding.
    image.setDotsPerMeterX(qRound(96 / kMetresPerInch));
    image.setDotsPerMeterY(qRound(96 / kMetresPerInch));
    return image;
}

// The canvas font.
QFont canvasFont(double points)
{
    QFont font(QString::fromLatin1(fonts::kCourierNew));
    font.setPointSizeF(points);
    font.setStyleHint(QFont::TypeWriter);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// QPainter places a text by its baseline, the cache by its top, hence the ascent, measured on the
// same image.
QImage byPainter(const QFont &font, double left, double top, const QString &text)
{
    QImage image = paper();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kInk));
    painter.drawText(QPointF(left, top + QFontMetricsF(font, &image).ascent()), text);
    return image;
}

} // namespace

class GlyphCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void drawsWhatQPainterDraws_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("point number") << 6.75 << QStringLiteral(" 1 ") << 20.0 << 10.0;
        QTest::newRow("five digits, fractions") << 6.75 << QStringLiteral(" 32767 ") << 20.37 << 10.81;
        QTest::newRow("negative number") << 6.75 << QStringLiteral("-32768 ") << 7.5 << 30.5;
        QTest::newRow("cut at the left and top") << 6.75 << QStringLiteral(" 1234 ") << -9.3 << -4.6;
        QTest::newRow("cut at the right and bottom") << 6.75 << QStringLiteral(" 1234 ") << 140.2 << 53.4;
        QTest::newRow("formula, large") << 20.0 << QStringLiteral("y= 7x^ 3+ 2* 3^x-5") << 1.9 << 6.02;
        QTest::newRow("all of ASCII") << 6.75 << QStringLiteral("!\"#$%&'()*+,-./:;<=>?@AZ[\\]^_`az{|}~")
                                      << 0.6 << 20.4;
    }

    void drawsWhatQPainterDraws()
    {
        QFETCH(double, points);
        QFETCH(QString, text);
        QFETCH(double, left);
        QFETCH(double, top);
        const QFont font = canvasFont(points);
        QImage ours = paper();
        canvas::GlyphCache cache(font, ours);
        QRect written;
        // Twice at positions a 64th apart: the cache must place each copy as
        // QPainter does, not reuse the first.
        for (const double shift : {0.0, 1 / 64.0}) {
            ours.fill(kPaper);
            // Emptied for each copy, so that the checks below speak of this drawing alone.
            written = {};
            QVERIFY(cache.draw(ours, left + shift, top + shift, text.toStdString(), kInk, written));
            const QImage theirs = byPainter(font, left + shift, top + shift, text);
            QCOMPARE(ours, theirs);
            // The reported rectangle may be larger than the ink but must not miss any of it.
            QVERIFY(written.contains(support::changedArea(paper(), ours)));
        }
        QVERIFY(!written.isEmpty());
        // Matters for the rows cut at an edge: the report is clipped to the image.
        QVERIFY(ours.rect().contains(written));
    }

    void leavesOtherTextToQPainter()
    {
        QImage image = paper();
        QRect written;
        canvas::GlyphCache cache(canvasFont(6.75), image);
        QVERIFY(!cache.draw(image, 0, 0, "标号", kInk, written));
        QFont smooth = canvasFont(6.75);
        // The same font but for its antialiasing, so the refusal of plain digits comes from the
        // smoothing.
        smooth.setStyleStrategy(QFont::PreferAntialias);
        QVERIFY(!canvas::GlyphCache(smooth, image).draw(image, 0, 0, "12", kInk, written));
        // A refusal must leave no partial text behind, or QPainter would draw over it.
        QCOMPARE(support::changedArea(paper(), image), QRect());
        QCOMPARE(written, QRect());
    }
};

QTEST_MAIN(GlyphCacheTest)
#include "glyphcache_test.moc"
