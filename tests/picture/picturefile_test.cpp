/*
 * Checks that saving a picture leaves either the whole new file or what was there before. Most
 * tests run writePictureFile in a temporary folder through file operations that record each call
 * by name and can make a chosen one fail with a given errno. They then compare the order of the
 * calls, the status and reason returned, and what is left in the folder. The last two tests use
 * the default file operations instead, for symbolic links and for errors that the system itself
 * reports.
 */
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

#include "support/picturefiles.h"
#include "picture/fileoperations.h"
#include "picture/picturefile.h"

using drawing::SaveFailure;
using picture::Overwrite;
using Status = drawing::SaveResult::Status;

// The tables below have columns of these enums, and QTest stores them in a QVariant. Failures
// needs no such line, since Qt registers a QMap of known types itself.
Q_DECLARE_METATYPE(picture::Overwrite)
Q_DECLARE_METATYPE(drawing::SaveFailure)
Q_DECLARE_METATYPE(drawing::SaveResult::Status)

namespace {

using Failures = QMap<QString, int>;

// The real system calls, each recorded by name; a name in `failures` fails
// with its errno instead of being made.
class RecordingFiles : public picture::FileOperations
{
public:
    // In the order made, including the calls that were made to fail.
    QStringList calls;
    // Keyed by the method names passed to record(). A misspelt key matches nothing, and the real
    // call goes ahead.
    Failures failures;

    // Returns a mode or nothing instead of an errno, so it does not go through record(): an entry
    // for it in failures has no effect.
    std::optional<unsigned> entryMode(const std::string &path) override
    {
        calls << QStringLiteral("entryMode");
        return FileOperations::entryMode(path);
    }
    // The real call fills in fd and path. When this step is made to fail it does not run, and both
    // stay as the caller had them.
    int createTemporary(const std::string &directory, unsigned mode, int &fd, std::string &path) override
    {
        return record("createTemporary", [&] { return FileOperations::createTemporary(directory, mode, fd, path); });
    }
    int setMode(int fd, unsigned mode) override
    {
        return record("setMode", [&] { return FileOperations::setMode(fd, mode); });
    }
    // A planned failure comes back as the errno value itself, not as -1 with errno set.
    int write(int fd, const char *data, std::size_t size) override
    {
        return record("write", [&] { return FileOperations::write(fd, data, size); });
    }
    int sync(int fd) override
    {
        return record("sync", [&] { return FileOperations::sync(fd); });
    }
    int close(int fd) override
    {
        // The descriptor goes even when the close is made to fail.
        const int error = FileOperations::close(fd);
        // The close is already done, so the lambda only hands back its result, and a planned error
        // takes the place of that result.
        return record("close", [&] { return error; });
    }
    // Made to fail with EINVAL or ENOSYS, this plays a file system that cannot rename without
    // replacing, and the caller then goes on to link().
    int renameNoReplace(const std::string &from, const std::string &to) override
    {
        return record("renameNoReplace", [&] { return FileOperations::renameNoReplace(from, to); });
    }
    int link(const std::string &from, const std::string &to) override
    {
        return record("link", [&] { return FileOperations::link(from, to); });
    }
    int rename(const std::string &from, const std::string &to) override
    {
        return record("rename", [&] { return FileOperations::rename(from, to); });
    }
    int remove(const std::string &path) override
    {
        return record("remove", [&] { return FileOperations::remove(path); });
    }
    int syncDirectory(const std::string &directory) override
    {
        return record("syncDirectory", [&] { return FileOperations::syncDirectory(directory); });
    }

private:
    // Notes the step, then returns its planned errno or else what the real call gives. The call
    // comes as a lambda so that a failing step leaves the disk untouched; a finished result would
    // mean the call had already been made.
    template <typename Call>
    int record(const char *name, Call call)
    {
        const QString step = QString::fromLatin1(name);
        calls << step;
        return failures.contains(step) ? failures.value(step) : call();
    }
};

// The permission bits with setuid, setgid and sticky. stat follows links, so for a link this is
// the mode of its target; it is 0 when nothing can be found there.
unsigned modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Hidden and system entries count too, so that a leftover temporary file with a dot name or a
// dangling link is seen. QDir sorts by name by default, which the comparison with two names relies
// on.
QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// 5002 bytes, unlike kEarlier in both length and content, so a test can tell which of the two a
// file holds. No test here reads it as a picture.
const QByteArray kPicture = QByteArray("BM") + QByteArray(5000, 'x');
const QByteArray kEarlier("an earlier picture");

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    // The three lists differ in two places. Overwrite::Never names the file with renameNoReplace
    // and Allowed with rename, and setMode appears only where an earlier file has a mode to carry
    // over.
    void theDataIsOnTheDiskBeforeItGetsItsName_data()
    {
        QTest::addColumn<Overwrite>("overwrite");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<QStringList>("calls");

        // The order matters: were the file named before the sync, a crash could leave the name on
        // data that never reached the disk. The folder is synced last, because only then does it
        // hold the new name.
        const QStringList added{"entryMode", "createTemporary", "write", "sync", "close", "renameNoReplace",
                                "syncDirectory"};
        const QStringList saved{"entryMode", "createTemporary", "write", "sync", "close", "rename", "syncDirectory"};
        // setMode comes before write, so the picture's bytes are never in a file with other
        // permissions than those of the earlier one.
        const QStringList replaced{"entryMode", "createTemporary", "setMode", "write", "sync", "close", "rename",
                                   "syncDirectory"};
        QTest::newRow("a new picture") << Overwrite::Never << false << added;
        QTest::newRow("saved as a new file") << Overwrite::Allowed << false << saved;
        QTest::newRow("saved over a file") << Overwrite::Allowed << true << replaced;
    }

    void theDataIsOnTheDiskBeforeItGetsItsName()
    {
        QFETCH(Overwrite, overwrite);
        QFETCH(bool, earlier);
        QFETCH(QStringList, calls);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        if (earlier) {
            QVERIFY(support::writeFile(path, kEarlier));
            // Not the mode a new file would get under the common umask of 022, so finding it
            // afterwards shows that it was carried over.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        }
        RecordingFiles files;
        QCOMPARE(picture::writePictureFile(path, kPicture, overwrite, files).status, Status::Saved);
        QCOMPARE(files.calls, calls);
        QCOMPARE(support::fileContents(path), kPicture);
        // The one name and nothing else: the temporary file is gone.
        QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
        // The umask can be read only by setting it, so it is set to 0 and put back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A new file gets the usual mode: with a umask of 022, 0666 & ~022 is 0644.
        QCOMPARE(modeOf(path), earlier ? 0640u : 0666u & ~mask);
    }

    // Each row plans one errno for one step. The errorNumber expected is 0 throughout, because the
    // reason, or for a taken name the status, already tells what happened.
    void aFailedStepLeavesNoTemporaryFileAndSaysWhy_data()
    {
        QTest::addColumn<Overwrite>("overwrite");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<Status>("status");
        QTest::addColumn<SaveFailure>("reason");
        QTest::addColumn<int>("errorNumber");

        const Overwrite never = Overwrite::Never;
        const Overwrite allowed = Overwrite::Allowed;
        const Status failed = Status::Failed;
        QTest::newRow("no right to create") << never << "createTemporary" << EACCES << failed
                                            << SaveFailure::NoPermission << 0;
        QTest::newRow("disk full while writing") << never << "write" << ENOSPC << failed << SaveFailure::DiskFull << 0;
        // Different errno values can share a reason: EDQUOT gives DiskFull as ENOSPC does, and
        // EPERM further down gives NoPermission as EACCES does.
        QTest::newRow("quota full while writing") << never << "write" << EDQUOT << failed << SaveFailure::DiskFull << 0;
        QTest::newRow("disk error on sync") << never << "sync" << EIO << failed << SaveFailure::InputOutput << 0;
        // NFS reports a full disk as late as the close.
        QTest::newRow("disk full on close") << never << "close" << ENOSPC << failed << SaveFailure::DiskFull << 0;
        QTest::newRow("read-only on rename") << never << "renameNoReplace" << EROFS << failed
                                             << SaveFailure::ReadOnly << 0;
        // A taken name is not a failure with a reason but a status of its own.
        QTest::newRow("name taken meanwhile") << never << "renameNoReplace" << EEXIST << Status::NameTaken
                                              << SaveFailure::None << 0;
        // By now the file has its final name, so what has to be removed is no longer the temporary
        // one.
        QTest::newRow("folder sync fails") << never << "syncDirectory" << EIO << failed << SaveFailure::InputOutput << 0;
        QTest::newRow("replacing, disk full") << allowed << "write" << ENOSPC << failed << SaveFailure::DiskFull << 0;
        QTest::newRow("replacing, no right to rename") << allowed << "rename" << EPERM << failed
                                                       << SaveFailure::NoPermission << 0;
        QTest::newRow("replacing, folder sync fails") << allowed << "syncDirectory" << EIO << failed
                                                      << SaveFailure::InputOutput << 0;
    }

    void aFailedStepLeavesNoTemporaryFileAndSaysWhy()
    {
        QFETCH(Overwrite, overwrite);
        QFETCH(QString, step);
        QFETCH(int, error);
        QFETCH(Status, status);
        QFETCH(SaveFailure, reason);
        QFETCH(int, errorNumber);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        // Only the replacing rows start with a file; for the others the name has to be free.
        if (overwrite == Overwrite::Allowed)
            QVERIFY(support::writeFile(path, kEarlier));
        RecordingFiles files;
        files.failures[step] = error;
        const drawing::SaveResult result = picture::writePictureFile(path, kPicture, overwrite, files);
        QCOMPARE(result.status, status);
        QCOMPARE(result.reason, reason);
        QCOMPARE(result.errorNumber, errorNumber);
        // Whatever was made is removed, except a file that has replaced another.
        const bool nothingMade = step == QStringLiteral("createTemporary");
        // The rename has already put the new file in the old one's place, so removing it would
        // leave neither.
        const bool replaced = overwrite == Overwrite::Allowed && step == QStringLiteral("syncDirectory");
        // A failed write has to end in remove. A failed createTemporary left nothing to remove, so
        // it is itself the last call.
        QCOMPARE(files.calls.last(), nothingMade || replaced ? step : QStringLiteral("remove"));

        if (overwrite == Overwrite::Never) {
            // Nothing under the name either: what cannot be vouched for is taken back.
            QCOMPARE(entries(dir), QStringList());
        } else {
            QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
            // Once replaced, the old file is gone; the new one is whole.
            QCOMPARE(support::fileContents(path), step == QStringLiteral("syncDirectory") ? kPicture : kEarlier);
        }
    }

    // The planned failures take away one way of naming after another. namingCalls holds what is
    // expected between close and the final syncDirectory.
    void namesWithoutReplacingWhereTheFileSystemCannotSayNoReplace_data()
    {
        QTest::addColumn<Failures>("failures");
        QTest::addColumn<QStringList>("namingCalls");
        QTest::addColumn<Status>("status");

        // The link gives the file a second name, so the remove that follows takes away only the
        // temporary one.
        QTest::newRow("by a hard link (NFS)")
            << Failures{{"renameNoReplace", EINVAL}} << QStringList{"renameNoReplace", "link", "remove"}
            << Status::Saved;
        // No remove here: the plain rename moves the temporary file, once entryMode has found the
        // name free.
        QTest::newRow("by a look before renaming (no hard links)")
            << Failures{{"renameNoReplace", ENOSYS}, {"link", EPERM}}
            << QStringList{"renameNoReplace", "link", "entryMode", "rename"} << Status::Saved;
        // The same calls as in the first row, but here remove clears away a file that got no name;
        // only the status tells the two apart.
        QTest::newRow("a link finds the name taken")
            << Failures{{"renameNoReplace", EINVAL}, {"link", EEXIST}}
            << QStringList{"renameNoReplace", "link", "remove"} << Status::NameTaken;
    }

    void namesWithoutReplacingWhereTheFileSystemCannotSayNoReplace()
    {
        QFETCH(Failures, failures);
        QFETCH(QStringList, namingCalls);
        QFETCH(Status, status);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        RecordingFiles files;
        files.failures = failures;
        QCOMPARE(picture::writePictureFile(path, kPicture, Overwrite::Never, files).status, status);
        // The steps before naming are the same for each row, since the name is free and no mode
        // has to be carried over.
        const QStringList head{"entryMode", "createTemporary", "write", "sync", "close"};
        QStringList expected = head + namingCalls;
        // Without a new name in the folder there is nothing to sync.
        if (status == Status::Saved)
            expected << QStringLiteral("syncDirectory");
        QCOMPARE(files.calls, expected);
        if (status == Status::Saved) {
            QCOMPARE(support::fileContents(path), kPicture);
            QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
        } else {
            // The EEXIST was only planned, so no other file holds the name and the folder ends up
            // empty.
            QCOMPARE(entries(dir), QStringList());
        }
    }

    // A rename onto the link's own path would put a plain file in its place and leave the target
    // with the old picture, so both the link and the target are checked.
    void replacingThroughASymbolicLinkKeepsTheLink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("real.bmp"));
        const QString link = dir.filePath(QStringLiteral("link.bmp"));
        QVERIFY(support::writeFile(target, kEarlier));
        QVERIFY(QFile::link(target, link));
        QCOMPARE(picture::writePictureFile(link, kPicture, Overwrite::Allowed).status, Status::Saved);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(support::fileContents(target), kPicture);
        // Never replaces even a dangling link.
        QVERIFY(QFile::remove(target));
        // A look that follows links would find nothing here and take the name for free.
        QCOMPARE(picture::writePictureFile(link, kPicture, Overwrite::Never).status, Status::NameTaken);
    }

    void theRealSystemsReasons()
    {
        QTemporaryDir dir;
        QVERIFY(support::writeFile(dir.filePath(QStringLiteral("a file")), kEarlier));
        // A link to itself, so a path that goes through it cannot be resolved.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("loop")), dir.filePath(QStringLiteral("loop"))));
        // The long name has 300 + 4 = 304 characters, more than the 255 bytes that Linux file
        // systems usually allow. Only SaveFailure::Other comes with an errorNumber, as the other
        // reasons speak for themselves.
        const struct {
            const char *name;
            QString path;
            SaveFailure reason;
            int errorNumber;
        } cases[] = {
            {"missing folder", dir.filePath(QStringLiteral("no/such/Zelvorin 1.bmp")), SaveFailure::NoFolder, 0},
            {"a file for a folder", dir.filePath(QStringLiteral("a file/Zelvorin 1.bmp")), SaveFailure::NotAFolder, 0},
            {"a name too long", dir.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".bmp")),
             SaveFailure::NameTooLong, 0},
            {"links in a circle", dir.filePath(QStringLiteral("loop/Zelvorin 1.bmp")), SaveFailure::TooManyLinks, 0},
            // /proc is there but says ENOENT: the errno value is kept then.
            {"a folder nobody may add to", QStringLiteral("/proc/Zelvorin 1.bmp"), SaveFailure::Other, ENOENT},
        };
        for (const auto &c : cases) {
            // The trouble lies in the folder or in the name itself, so both ways of saving must
            // report it alike.
            for (Overwrite overwrite : {Overwrite::Never, Overwrite::Allowed}) {
                const drawing::SaveResult result = picture::writePictureFile(c.path, kPicture, overwrite);
                // The case's name is the message, as a plain comparison in this loop would not
                // tell which case failed.
                QVERIFY2(result.status == Status::Failed, c.name);
                QVERIFY2(result.reason == c.reason && result.errorNumber == c.errorNumber, c.name);
            }
        }
        // Neither the missing folders nor a temporary file were made on the way.
        QCOMPARE(entries(dir), (QStringList{QStringLiteral("a file"), QStringLiteral("loop")}));
    }
};

// Nothing here paints or uses fonts, so the tests run without a window system.
QTEST_GUILESS_MAIN(PictureFileTest)
#include "picturefile_test.moc"
