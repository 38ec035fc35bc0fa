// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QTest>
#include <functional>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "support/ink.h"

// The window repaints only what the canvas reports as changed, so the
// report must cover every changed pixel, and stay small for a small change.
class CanvasDamageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void coversEveryChangedPixelAndLittleElse_data()
    {
        using Draw = std::function<void(canvas::ImageCanvas &)>;
        QTest::addColumn<Draw>("draw");
        QTest::addColumn<int>("slack"); // pixels the report may reach beyond the change (it rounds outward)
        // Coordinates are twips, 15 to a pixel here: this chord runs from pixel (10, 20) to (160,
        // 120).
        QTest::newRow("chord") << Draw([](canvas::ImageCanvas &c) { c.line(150, 300, 2400, 1800); }) << 1;
        QTest::newRow("steep chord backwards")
            << Draw([](canvas::ImageCanvas &c) { c.line(2400, 3900, 2250, 150); }) << 1;
        QTest::newRow("chord leaving the picture")
            << Draw([](canvas::ImageCanvas &c) { c.line(3000, 2000, 90000, -40000); }) << 1;
        // From pixel (-60, -60) to (-10, 600): x stays negative, so no pixel changes and the
        // report must be empty.
        QTest::newRow("chord outside") << Draw([](canvas::ImageCanvas &c) { c.line(-900, -900, -150, 9000); }) << 1;
        // The position falls between pixels, at about (66.7, 46.7), so the place of the glyphs
        // depends on rounding.
        QTest::newRow("number") << Draw([](canvas::ImageCanvas &c) {
            c.moveTo(1000.5, 700.25);
            c.print(" 32767 ");
        }) << 1;
        QTest::newRow("number cut at the edge") << Draw([](canvas::ImageCanvas &c) {
            c.moveTo(-40, -60);
            c.print("-123 ");
        }) << 1;
        QTest::newRow("other text") << Draw([](canvas::ImageCanvas &c) {
            c.moveTo(300, 300);
            c.print("还没有输入函数");
        }) << 5;
        QTest::newRow("circle") << Draw([](canvas::ImageCanvas &c) { c.circle(3000, 2250, 1500); }) << 5;
    }

    void coversEveryChangedPixelAndLittleElse()
    {
        QFETCH(std::function<void(canvas::ImageCanvas &)>, draw);
        QFETCH(int, slack);
        canvas::ImageCanvas canvas(canvas::Surface{QSize(400, 300)});
        // Discards what is already reported before the drawing, so that the next report belongs to
        // `draw` alone.
        canvas.takeDamage();
        // A QImage copy shares its pixels until one side is written to, so this keeps the old
        // picture while the canvas draws on.
        const QImage before = canvas.image();

        draw(canvas);
        const QRect changed = support::changedArea(before, canvas.image());
        const QRect damage = canvas.takeDamage();
        if (changed.isEmpty()) {
            QCOMPARE(damage, QRect());
        } else {
            QVERIFY(damage.contains(changed));
            // The other direction: grown by the slack, the changed area must hold the report, or a
            // report of the whole window would pass.
            QVERIFY2(changed.adjusted(-slack, -slack, slack, slack).contains(damage),
                     qPrintable(QStringLiteral("damage %1,%2 %3x%4")
                                    .arg(damage.x()).arg(damage.y()).arg(damage.width()).arg(damage.height())));
        }
        // Taking the damage also resets it; otherwise each later repaint would include this area
        // again.
        QCOMPARE(canvas.takeDamage(), QRect());
    }
};

QTEST_MAIN(CanvasDamageTest)
#include "canvasdamage_test.moc"
