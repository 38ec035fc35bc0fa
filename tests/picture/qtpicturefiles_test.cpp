// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "canvas/imagecanvas.h"
#include "fonts/fonts.h"
#include "support/picturefiles.h"
#include "picture/qtpicturefiles.h"
#include "picture/saveprogress.h"

using drawing::SaveFailure;
using Status = drawing::SaveResult::Status;
using FolderStatus = drawing::FolderResult::Status;

namespace {

// Says stop at the first report, as a user pressing 取消 does.
class CancellingProgress : public picture::SaveProgress
{
public:
    // One list for all three callbacks, so a test can compare their order and number at once.
    QStringList calls;
    void begin(bool cancellable) override { calls << (cancellable ? "begin cancellable" : "begin"); }
    bool advance(std::size_t, std::size_t) override
    {
        calls << QStringLiteral("advance");
        // False is the refusal: the save has to stop here and report itself cancelled.
        return false;
    }
    void end() override { calls << QStringLiteral("end"); }
};

// Hidden and system entries count too, so a temporary file left behind under a dotted name shows
// up in the comparison.
QStringList allEntries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class QtPictureFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    // The steps share one folder and build on each other: a first save, a second one to the taken
    // name, two that cannot succeed, and last a listing that must show the first file alone.
    void savesABitmapWithoutReplacingOrLeavingDebris()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(320, 240)});
        picture::QtPictureFiles store(canvas);
        // At 15 units a pixel this runs from (0, 0) to (319, 239), corner to corner, and so
        // crosses the pixel (160, 120) checked below.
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

        // With the line gone, a second save that did write would change the bytes, so equal
        // contents prove the first file was kept.
        canvas.clear();
        QCOMPARE(store.saveNew(path.toStdString()).status, Status::NameTaken);
        QCOMPARE(support::fileContents(path), first);

        // saveNew does not make missing folders; it gives NoFolder as the reason.
        const auto missing = store.saveNew(dir.filePath(QStringLiteral("no/such/Zelvorin 1.bmp")).toStdString());
        QCOMPARE(missing.status, Status::Failed);
        QCOMPARE(missing.reason, SaveFailure::NoFolder);
        // Not even root may create files in /proc.
        QCOMPARE(store.saveNew("/proc/Zelvorin 1.bmp").status, Status::Failed);

        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zelvorin 7.bmp")});
    }
    void aCancelledSaveAsLeavesNothing_data()
    {
        // Whether a file already stands at the path: cancelling must keep its old contents, or
        // leave the folder empty if there was none.
        QTest::addColumn<bool>("earlier");
        QTest::newRow("a new file") << false;
        QTest::newRow("over a file") << true;
    }

    void aCancelledSaveAsLeavesNothing()
    {
        QFETCH(bool, earlier);
        canvas::ImageCanvas canvas(canvas::Surface{QSize(320, 240)});
        // The four remainders repeat together only after 132600 steps, so no two of these 10000
        // calls pass the same coordinates. The save is then long enough to ask for progress at
        // least once.
        for (int k = 0; k < 10000; ++k)
            canvas.line(15 * (k % 300), 15 * (k % 200), 15 * (k % 170), 15 * (k % 130));
        // Declared before the store, which is given its address, so it is destroyed after it.
        CancellingProgress progress;
        picture::QtPictureFiles store(canvas, &progress);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.svg"));
        if (earlier)
            QVERIFY(support::writeFile(path, "earlier"));
        const auto result = store.saveAs(path.toStdString(), drawing::PictureFormat::Svg, {20, 20, 20, "y= 2x"});
        QCOMPARE(result.status, Status::Failed);
        QCOMPARE(result.reason, SaveFailure::Cancelled);
        // One advance only, since the first answer is no, and end still follows the refusal.
        QCOMPARE(progress.calls, (QStringList{"begin cancellable", "advance", "end"}));
        QCOMPARE(allEntries(dir), earlier ? QStringList{QStringLiteral("picture.svg")} : QStringList());
        if (earlier)
            QCOMPARE(support::fileContents(path), QByteArray("earlier"));
    }

    // Overlaid Draws of one function, too few for the canvas to have dropped
    // their repeats itself: the vector picture still draws each chord once.
    void aVectorPictureHoldsEachRepeatedChordOnce()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(320, 240)});
        // Each round records 101 commands, 100 lines and one print; the moveTo adds none. Three
        // rounds make the 303 counted at the end.
        for (int draw = 0; draw < 3; ++draw) {
            // Every k starts at its own x, so the 100 chords of a round all differ and repeats
            // come only from the other rounds.
            for (int k = 0; k < 100; ++k)
                canvas.line(15 * k, 0, 15 * (k % 7), 3000);
            // Back to the same spot each round, so the printed number repeats exactly and can be
            // merged like the chords.
            canvas.moveTo(300, 300);
            canvas.print(" 1 ");
        }
        picture::QtPictureFiles store(canvas);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("overlaid.svg"));
        QCOMPARE(store.saveAs(path.toStdString(), drawing::PictureFormat::Svg, {20, 20, 20, "y= 2x"}).status,
                 Status::Saved);
        const QByteArray svg = support::fileContents(path);
        // 300 lines were drawn, but only the 100 different ones reach the file.
        QCOMPARE(svg.count("<polyline"), 100);
        QCOMPARE(svg.count("<text"), 2); // the number and the stamp
        // Saving left the canvas as it was, repeats and all.
        QCOMPARE(canvas.recording().count(), std::size_t(3 * 101));
    }

    void makesThePicturesFolderOrSaysWhyNot()
    {
        canvas::ImageCanvas canvas;
        picture::QtPictureFiles store(canvas);
        QTemporaryDir dir;
        // None of the three levels exists yet, so makeFolder has to create the parents as well.
        const std::string nested = dir.filePath(QStringLiteral("home/user/Pictures")).toStdString();
        QCOMPARE(store.makeFolder(nested).status, FolderStatus::Ready);
        QVERIFY(QFileInfo(QString::fromStdString(nested)).isDir());
        // A folder that is already there counts as success, so callers may ask again.
        QCOMPARE(store.makeFolder(nested).status, FolderStatus::Ready);

        // A plain file blocks the path in two ways: first as the parent of the wanted folder, then
        // as the folder itself. Both end in NoFolder.
        QVERIFY(support::writeFile(dir.filePath(QStringLiteral("a file")), "x"));
        const auto underAFile = store.makeFolder(dir.filePath(QStringLiteral("a file/Pictures")).toStdString());
        QCOMPARE(underAFile.status, FolderStatus::Failed);
        QCOMPARE(underAFile.reason, SaveFailure::NoFolder);
        const auto isAFile = store.makeFolder(dir.filePath(QStringLiteral("a file")).toStdString());
        QCOMPARE(isAFile.reason, SaveFailure::NoFolder);
    }
};

QTEST_MAIN(QtPictureFilesTest)
#include "qtpicturefiles_test.moc"
