#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "drawing/pictureexport.h"
#include "testwindow.h"
#include "canvas/fonts.h"
#include "ui/form1.h"

namespace {

// Where point i of n lies, in pixels at 96 dpi, for the window's current height.
QPoint pointPixel(const ui::Form1 &form, int i, int n)
{
    const double height = form.frameGeometry().height() * 15.0;
    const float r = static_cast<float>((height - 1100) / 2);
    const double theta = ((i * 2) * 3.1415926) / n;
    const double x = std::nearbyint((r + 2500.0f) - r * std::cos(theta));
    const double y = std::nearbyint((r + 270.0f) + r * std::sin(theta));
    return {qRound(x / 15), qRound(y / 15)};
}

bool inkNear(const QImage &image, QPoint p, QColor ink)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(p.x() + dx, p.y() + dy) && image.pixelColor(p.x() + dx, p.y() + dy) == ink)
                return true;
    return false;
}

// Samples the chord from point i to point j where it lies inside the picture.
bool chordInked(const QImage &image, const ui::Form1 &form, int i, int j, QColor ink)
{
    const QPointF a = pointPixel(form, i, 180);
    const QPointF b = pointPixel(form, j, 180);
    int sampled = 0;
    for (double t = 0.1; t < 0.95; t += 0.1) {
        const QPoint p = (a + (b - a) * t).toPoint();
        if (!image.rect().contains(p))
            continue;
        ++sampled;
        if (!inkNear(image, p, ink))
            return false;
    }
    return sampled > 3;
}

int inkIn(const QImage &image, const QRect &area, QColor ink)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == ink;
    return count;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stamp lies in the top-left corner, clear of any diagram.
const QRect kStampArea(0, 0, 130, 40);

// A cardioid on 180 points in the maximised window, ready to save.
struct Session : ui::testing::TestWindow {
    Session()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        drawDoubling();
    }
    void save() { click("savep"); }
};

} // namespace

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { canvas::installFontSubstitutes(); }

    void savesTheStampedPictureAndRedrawsWithoutTheStamp()
    {
        Session s;
        const QColor ink = s.form->canvas().foreground();
        const QImage before = s.form->canvas().image();
        QCOMPARE(inkIn(before, kStampArea, ink), 0);

        s.save();
        const QString path = s.programDir.filePath(QStringLiteral("Zelvorin 4521.bmp"));
        QCOMPARE(s.dialogs.messages, std::vector<std::string>{"图片已保存在" + path.toStdString()});

        const QImage saved(path, "BMP");
        QCOMPARE(saved.size(), before.size());
        QVERIFY(inkIn(saved, kStampArea, ink) > 20);
        QVERIFY(chordInked(saved, *s.form, 1, 3, ink));
        QVERIFY(chordInked(saved, *s.form, 90, 1, ink));

        const QImage after = s.form->canvas().image();
        QCOMPARE(inkIn(after, kStampArea, ink), 0);
        QVERIFY(chordInked(after, *s.form, 90, 1, ink));
        QCOMPARE(s.form->canvas().font().pointSizeF(), 8.0);
    }

    void aTakenNameIsLeftAloneAndANewFileWritten()
    {
        Session s;
        const QString taken = s.programDir.filePath(QStringLiteral("Zelvorin 4521.bmp"));
        {
            QFile file(taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier picture");
        }
        s.save();
        QCOMPARE(contents(taken), QByteArray("an earlier picture"));
        const QString fresh = s.programDir.filePath(QStringLiteral("Zelvorin 2260.bmp"));
        QVERIFY(QImage(fresh, "BMP").width() > 0);
        QCOMPARE(s.dialogs.messages.back(), "图片已保存在" + fresh.toStdString());
    }

    void anUnwritableProgramDirectoryFallsBackToPictures()
    {
        Session s;
        s.services.program = "/proc";
        s.save();
        const QString path = s.picturesDir.filePath(QStringLiteral("Zelvorin 4521.bmp"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(s.dialogs.messages.back(), "图片已保存在" + path.toStdString());
    }

    void noWritablePlaceIsReportedAsAFailure()
    {
        Session s;
        s.services.program = "/proc";
        s.services.pictures = "/proc/sys";
        const QImage before = s.form->canvas().image();
        s.save();
        QCOMPARE(s.dialogs.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(s.dialogs.messages[0]).startsWith(QStringLiteral("图片没有保存")));
        // Redrawn as after any save: the same picture, now in 8 pt numbers.
        QVERIFY(chordInked(s.form->canvas().image(), *s.form, 90, 1, s.form->canvas().foreground()));
        QCOMPARE(inkIn(s.form->canvas().image(), kStampArea, s.form->canvas().foreground()), 0);
        Q_UNUSED(before);
    }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
