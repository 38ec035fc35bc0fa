// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QTest>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "support/ink.h"

// Draws on an ImageCanvas in twips and reads the pixels back, with 15 twips to a pixel at the
// default resolution. The tests cover where lines, circles and text land, how text scales with its
// font size, and what survives a change of the canvas size. Ink and paper are compared with the
// canvas's own foreground and background colours.
class ImageCanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void drawsInTwipsAtTheScreenResolution()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(400, 300)});
        QCOMPARE(canvas.image().size(), QSize(400, 300));
        const QColor ink = canvas.foreground();

        canvas.line(150, 300, 1500, 300); // (10, 20) to (100, 20) pixels
        // Both ends are drawn, so columns 10 to 100 make 91 pixels.
        QCOMPARE(support::inkIn(canvas.image(), QRect(10, 20, 91, 1), support::Ink::exactly(ink)), 91);
        QCOMPARE(support::inkIn(canvas.image(), QRect(0, 19, 400, 1), support::Ink::exactly(ink)), 0);

        canvas.line(0, 0, 99999, 99999); // clipped, not a crash
        canvas.circle(3000, 2250, 1500); // centre (200, 150), radius 100 pixels
        // The leftmost point of the circle, and below it the lowest. The diagonal drawn before
        // passes through neither, nor through the centre, which must stay unfilled.
        QCOMPARE(canvas.image().pixelColor(100, 150), ink);
        QCOMPARE(canvas.image().pixelColor(200, 250), ink);
        QVERIFY(canvas.image().pixelColor(200, 150) != ink);

        canvas.moveTo(3000, 300);
        canvas.print("180");
        QVERIFY(support::inkIn(canvas.image(), QRect(200, 20, 40, 14), support::Ink::exactly(ink)) > 10);
        // Text starts at the position, not before it.
        QCOMPARE(support::inkIn(canvas.image(), QRect(180, 20, 19, 14), support::Ink::exactly(ink)), 0);

        canvas.clear();
        QCOMPARE(support::inkIn(canvas.image(), canvas.image().rect(), support::Ink::exactly(canvas.background())),
            400 * 300);
    }

    void textGrowsWithTheFontSize()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(400, 300)});
        // Gives the rightmost column with ink. The canvas is cleared first, or a wider text from
        // an earlier call would count.
        auto inkedWidth = [&](double points) {
            canvas.clear();
            canvas.setFontSize(points);
            canvas.moveTo(0, 0);
            canvas.print("y= 2x");
            int right = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 400; ++x)
                    if (canvas.image().pixelColor(x, y) == canvas.foreground())
                        right = std::max(right, x);
            return right;
        };
        const int small = inkedWidth(6.75);
        const int large = inkedWidth(20);
        // 20 points are almost three times 6.75; asking only for twice leaves room for rounding to
        // whole pixels.
        QVERIFY2(small > 10 && large > 2 * small, qPrintable(QStringLiteral("%1 %2").arg(small).arg(large)));
    }

    void keepsItsPictureWhenTheWindowShrinksAndGrows()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(200, 200)});
        canvas.line(1500, 1500, 2250, 1500);
        // The line runs from (100, 100) to (150, 100), wholly outside this smaller size, so it
        // would be lost if the canvas cut its image down.
        canvas.ensureSize(QSize(100, 100));
        canvas.ensureSize(QSize(500, 400));
        QCOMPARE(canvas.image().size(), QSize(500, 400));
        QCOMPARE(canvas.image().pixelColor(120, 100), canvas.foreground());
        // Pixels gained by growing must be background, not left unset.
        QCOMPARE(canvas.image().pixelColor(450, 350), canvas.background());
    }
};

QTEST_MAIN(ImageCanvasTest)
#include "imagecanvas_test.moc"
