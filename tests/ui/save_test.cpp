// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "drawing/save.h"
#include "fonts/fonts.h"
#include "support/ink.h"
#include "support/picturefiles.h"
#include "testwindow.h"
#include "ui/form1.h"

namespace {

// Why small file systems of the test's own cannot be mounted, or "" once
// this process has its own mount namespace, where they can: seen by nothing
// else, and gone with the process whatever happens to the test.
QString enterPrivateMounts()
{
    // Both the new namespace and the mounts need privilege, so an ordinary user gets a short
    // reason before any system call has changed the process.
    if (::geteuid() != 0)
        return QStringLiteral("not root");
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("no mount namespace: ") + qt_error_string(errno);
    // A new mount namespace starts as a copy whose mounts can still pass changes on to the one it
    // came from. Marking everything below the root private stops that; without it a tmpfs mounted
    // later could appear outside this process. Source, type and data are ignored for such a
    // change, hence the nulls.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mounts not private: ") + qt_error_string(errno);
    return {};
}

// A tmpfs of 64 KiB over `folder` for the life of the object.
class SmallDisk
{
public:
    // The path is kept in its encoded form because the destructor needs the same bytes. A failed
    // mount does not stop construction; the caller has to ask isMounted().
    SmallDisk(const QString &folder, unsigned long flags)
        : m_folder(QFile::encodeName(folder))
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", flags, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        // Only a mount made here is taken away. MNT_DETACH unhooks it from the folder at once,
        // even if something still holds a file open on it.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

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

// Each test builds a fresh Session, presses Save, and judges the result by the recorded messages,
// the files on disk and the canvas afterwards. The tests rely on the first name tried in a session
// carrying 4521 and the next one 2260.
class SaveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void savesTheStampedPictureAndRedrawsWithoutTheStamp()
    {
        Session s;
        const support::Ink ink = support::Ink::exactly(s.form->canvas().foreground());
        const QImage before = s.form->canvas().image();
        // The corner is empty before saving, so ink found there in the file can only be the stamp.
        QCOMPARE(support::inkIn(before, kStampArea, ink), 0);

        s.save();
        const QString path = s.programDir.filePath(QStringLiteral("Zelvorin 4521.bmp"));
        // Comparing the whole list also proves that just one message was shown.
        QCOMPARE(s.dialogs.messages, std::vector<std::string>{"图片已保存在" + path.toStdString()});

        const QImage saved(path, "BMP");
        QCOMPARE(saved.size(), before.size());
        QVERIFY(support::inkIn(saved, kStampArea, ink) > 20);
        // The pairs follow from doubling on 180 points: n goes with (2n mod 180) + 1, so 1 goes
        // with 3, and 90 with 1 because 180 wraps to 0.
        QVERIFY(support::chordInked(saved, s.geometry(), 1, 3, ink));
        QVERIFY(support::chordInked(saved, s.geometry(), 90, 1, ink));

        // Fetched anew, since saving redraws the canvas: the stamp must be gone while the chords
        // are still there.
        const QImage after = s.form->canvas().image();
        QCOMPARE(support::inkIn(after, kStampArea, ink), 0);
        QVERIFY(support::chordInked(after, s.geometry(), 90, 1, ink));
        QCOMPARE(s.form->canvas().font().pointSizeF(), 8.0);
    }

    void aTakenNameIsLeftAloneAndANewFileWritten()
    {
        Session s;
        const QString taken = s.programDir.filePath(QStringLiteral("Zelvorin 4521.bmp"));
        // Plain text stands in for the earlier picture, so overwriting it with a bitmap could not
        // go unnoticed.
        QVERIFY(support::writeFile(taken, "an earlier picture"));
        s.save();
        QCOMPARE(support::fileContents(taken), QByteArray("an earlier picture"));
        const QString fresh = s.programDir.filePath(QStringLiteral("Zelvorin 2260.bmp"));
        // A missing or unreadable file gives a null image, whose width is 0.
        QVERIFY(QImage(fresh, "BMP").width() > 0);
        QCOMPARE(s.dialogs.messages.back(), "图片已保存在" + fresh.toStdString());
    }

    void anUnwritableProgramDirectoryFallsBackToPictures()
    {
        Session s;
        // Changed after the window was built, so this works only while Save looks up its folder at
        // the moment of saving. /proc takes no new files even from root.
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
        // Two places fail, but they are reported together in one message.
        QCOMPARE(s.dialogs.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(s.dialogs.messages[0]).startsWith(QStringLiteral("图片没有保存")));
        // Redrawn as after any save: the same picture, now in 8 pt numbers.
        const support::Ink ink = support::Ink::exactly(s.form->canvas().foreground());
        QVERIFY(support::chordInked(s.form->canvas().image(), s.geometry(), 90, 1, ink));
        QCOMPARE(support::inkIn(s.form->canvas().image(), kStampArea, ink), 0);
        Q_UNUSED(before);
    }

    void aFullDiskAndAReadOnlyFolderAreToldApart()
    {
        // Has to succeed before anything is mounted. The process stays in its own namespace for
        // the rest of the run.
        const QString why = enterPrivateMounts();
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("a real full disk needs root to mount a small tmpfs (%1); "
                                            "picturefile_test covers the reasons through its seam")
                                 .arg(why)));
        Session s;
        // The disks are declared after the session and so destroyed before it, which uncovers the
        // temporary folders again before they are removed.
        const SmallDisk full(s.programDir.path(), 0);
        const SmallDisk readOnly(s.picturesDir.path(), MS_RDONLY);
        QVERIFY(full.isMounted() && readOnly.isMounted());

        s.save();
        // One line for each place in the order tried, the program folder and then the pictures
        // folder, each with its full path and its own reason.
        const std::string expected = "图片没有保存：\n" + s.programFile("Zelvorin 4521.bmp").toStdString() +
                                     "：磁盘已满\n" +
                                     s.picturesDir.filePath(QStringLiteral("Zelvorin 4521.bmp")).toStdString() +
                                     "：文件系统只读";
        QCOMPARE(s.dialogs.messages, std::vector<std::string>{expected});
        // The part of the picture that fitted went with its temporary file.
        QCOMPARE(QDir(s.programDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(SaveTest)
#include "save_test.moc"
