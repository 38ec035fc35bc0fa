/*
 * Saves a canvas built on a 320 by 240 widget as a bitmap and checks the file, its pixels and the
 * statuses returned. The one test carries a single store and temporary folder through all its
 * steps, so their order matters: the first save makes the file that the second must find taken,
 * and the closing listing covers every attempt before it.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "support/picturefiles.h"
#include "picture/qtpicturestore.h"

using drawing::SaveFailure;
using Status = drawing::SaveResult::Status;

namespace {

} // namespace

class QtPictureStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void savesABitmapWithoutReplacingOrLeavingDebris()
    {
        // Declared before the canvas, which holds its address, so the widget is destroyed last.
        QWidget surface;
        surface.resize(320, 240);
        canvas::ImageCanvas canvas(&surface);
        picture::QtPictureStore store(canvas);
        // Ends at pixel (319, 239), as 4785 / 15 = 319, so it passes through (160, 120).
        canvas.line(0, 0, 4785, 3585);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));

        QCOMPARE(store.saveNew(path.toStdString()).status, Status::Saved);
        const QByteArray first = support::fileContents(path);
        QVERIFY(first.startsWith("BM"));
        const QImage loaded(path, "BMP");
        QCOMPARE(loaded.size(), QSize(320, 240));
        QCOMPARE(loaded.pixelColor(160, 120), canvas.foreground());
        QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadOther);

        // Makes the canvas differ from the file, so an overwrite would show.
        canvas.clear();
        QCOMPARE(store.saveNew(path.toStdString()).status, Status::NameTaken);
        QCOMPARE(support::fileContents(path), first);

        const auto missing = store.saveNew(dir.filePath(QStringLiteral("no/such/Zelvorin 1.bmp")).toStdString());
        QCOMPARE(missing.status, Status::Failed);
        QCOMPARE(missing.reason, SaveFailure::NoFolder);
        // Not even root may create files in /proc.
        QCOMPARE(store.saveNew("/proc/Zelvorin 1.bmp").status, Status::Failed);

        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zelvorin 7.bmp")});
    }
};

QTEST_MAIN(QtPictureStoreTest)
#include "qtpicturestore_test.moc"
