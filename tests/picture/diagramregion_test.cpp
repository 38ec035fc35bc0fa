// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QTest>

#include "drawing/save.h"
#include "picture/diagramregion.h"
#include "picture/vectorpicture.h"
#include "support/drawnwindow.h"
#include "support/ink.h"

namespace {

// The smallest rectangle holding every pixel of the image that is not `background`.
QRect inkBounds(const QImage &image, QColor background)
{
    // A default QRect is null, and uniting it with the first pixel gives just that pixel. An image
    // without ink therefore returns an empty rectangle, which the caller must check.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background.rgb())
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A window of 1000 x 700 pixels at 96 dpi that has drawn f(x) = 2x.
struct DrawnWindow : support::DrawnWindow {
    DrawnWindow(int points, bool numbering, bool circle)
        : support::DrawnWindow(QSize(1000, 700), points, numbering, circle)
    {
    }
};

} // namespace

class DiagramRegionTest : public QObject
{
    Q_OBJECT

private slots:
    void framesTheInkEvenly_data();
    void framesTheInkEvenly();
    void wholePictureWhenNothingIsDrawn();
    void stampKeepsItsOffset();
};

void DiagramRegionTest::framesTheInkEvenly_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("numbering");
    QTest::addColumn<bool>("circle");
    QTest::newRow("200 numbered, circle") << 200 << true << true;
    QTest::newRow("200 plain, circle") << 200 << false << true;
    QTest::newRow("1800 numbered, no circle") << 1800 << true << false;
    QTest::newRow("12 numbered, circle") << 12 << true << true;
}

void DiagramRegionTest::framesTheInkEvenly()
{
    QFETCH(int, points);
    QFETCH(bool, numbering);
    QFETCH(bool, circle);
    DrawnWindow drawn(points, numbering, circle);
    const picture::VectorPicture vector = picture::vectorPictureOf(*drawn.canvas, drawing::formulaStamp("y= 2x"));
    const QRectF region = picture::diagramRegion(vector);
    // The ink is measured on the canvas's raster image, while the region comes from the vector
    // picture, so the two sides of the comparison are found independently.
    const QRect ink = inkBounds(drawn.canvas->image(), drawn.canvas->background());
    QVERIFY(!ink.isEmpty());

    // A round trip through whole numbers must change nothing: the region has to lie on pixel
    // boundaries.
    QCOMPARE(region, QRectF(region.toRect()));
    // The numbers and the circle lie inside, with a margin.
    QVERIFY2(region.contains(QRectF(ink.adjusted(-2, -2, 2, 2))), qPrintable(QStringLiteral("region %1,%2 %3x%4")
                                                                     .arg(region.x()).arg(region.y())
                                                                     .arg(region.width()).arg(region.height())));
    // The four margins are distances between edges. QRect::right() is the last pixel inside, so 1
    // is added to reach the edge, while QRectF::right() already is the edge. Ink from 100 with a
    // width of 50 has right() 149 and its edge at 150.
    const double left = ink.left() - region.left();
    const double right = region.right() - (ink.right() + 1);
    const double top = ink.top() - region.top();
    const double bottom = region.bottom() - (ink.bottom() + 1);
    // The sides may differ by up to 3 pixels, so the region need not be centred on the ink to the
    // pixel.
    QVERIFY2(std::abs(left - right) <= 3, qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));
    QVERIFY2(std::abs(top - bottom) <= 3, qPrintable(QStringLiteral("top %1, bottom %2").arg(top).arg(bottom)));
    // Small: a few per cent of the diagram.
    QVERIFY(left < 0.06 * ink.width());
}

void DiagramRegionTest::wholePictureWhenNothingIsDrawn()
{
    // Nothing is drawn on this canvas, so there is no ink to frame and the region falls back to
    // the full 300 x 200. The stamp alone does not count as a diagram.
    canvas::ImageCanvas canvas(canvas::Surface{QSize(300, 200)});
    const picture::VectorPicture vector = picture::vectorPictureOf(canvas, drawing::formulaStamp("y="));
    QCOMPARE(picture::diagramRegion(vector), QRectF(0, 0, 300, 200));
}

void DiagramRegionTest::stampKeepsItsOffset()
{
    DrawnWindow drawn(200, true, true);
    const picture::VectorPicture vector = picture::vectorPictureOf(*drawn.canvas, drawing::formulaStamp("y= 2x"));
    const QRectF region = picture::diagramRegion(vector);
    // Cutting moves the origin to the region's corner and takes over its size; coordinates stay
    // those of the uncut picture.
    const picture::VectorPicture cut = picture::cutTo(vector, region);
    QCOMPARE(cut.origin, region.topLeft());
    QCOMPARE(QSizeF(cut.size), region.size());
    // The stamp has to travel with the origin. If the region starts at (200, 50), a stamp that was
    // at (0, 0) must now be at (200, 50), or it would fall outside the cut picture.
    QCOMPARE(cut.stamp.topLeft - cut.origin, vector.stamp.topLeft);
}

QTEST_MAIN(DiagramRegionTest)
#include "diagramregion_test.moc"
