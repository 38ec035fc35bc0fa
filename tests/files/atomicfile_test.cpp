// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "picture/fileoperations.h"
#include "picture/picturefile.h"
#include "support/picturefiles.h"

using drawing::SaveFailure;
using picture::Overwrite;
using Status = drawing::SaveResult::Status;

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
    QStringList calls;
    Failures failures;

    std::optional<picture::FileEntry> entry(const std::string &path) override
    {
        calls << QStringLiteral("entry");
        return FileOperations::entry(path);
    }
    int resolve(const std::string &path, std::string &resolved) override
    {
        return record("resolve", [&] { return FileOperations::resolve(path, resolved); });
    }
    int checkWritable(const std::string &path) override
    {
        return record("checkWritable", [&] { return FileOperations::checkWritable(path); });
    }
    int createUnnamed(const std::string &directory, unsigned mode, int &fd) override
    {
        return record("createUnnamed", [&] { return FileOperations::createUnnamed(directory, mode, fd); });
    }
    int nameUnnamed(int fd, const std::string &path) override
    {
        return record("nameUnnamed", [&] { return FileOperations::nameUnnamed(fd, path); });
    }
    int nameUnnamedTemporary(int fd, const std::string &directory, std::string &path) override
    {
        return record("nameUnnamedTemporary",
                      [&] { return FileOperations::nameUnnamedTemporary(fd, directory, path); });
    }
    int createTemporary(const std::string &directory, unsigned mode, int &fd, std::string &path) override
    {
        return record("createTemporary", [&] { return FileOperations::createTemporary(directory, mode, fd, path); });
    }
    int removeStaleTemporaries(const std::string &directory, long long seconds) override
    {
        return record("removeStaleTemporaries",
                      [&] { return FileOperations::removeStaleTemporaries(directory, seconds); });
    }
    int setOwner(int fd, unsigned owner, unsigned group) override
    {
        return record("setOwner", [&] { return FileOperations::setOwner(fd, owner, group); });
    }
    int setMode(int fd, unsigned mode) override
    {
        return record("setMode", [&] { return FileOperations::setMode(fd, mode); });
    }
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
        return record("close", [&] { return error; });
    }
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
    template <typename Call>
    int record(const char *name, Call call)
    {
        const QString step = QString::fromLatin1(name);
        calls << step;
        return failures.contains(step) ? failures.value(step) : call();
    }
};

std::string bytesOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

unsigned modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList entries(const QTemporaryDir &dir)
{
    return entries(dir.path());
}

void makeOld(const QString &path, long long seconds)
{
    const std::time_t then = std::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

drawing::SaveResult write(const QString &path, const QByteArray &bytes, Overwrite overwrite)
{
    picture::FileOperations files;
    return picture::writePictureFile(bytesOf(path), bytes, overwrite, files);
}

const QByteArray kPicture = QByteArray("BM") + QByteArray(5000, 'x');
const QByteArray kEarlier("an earlier picture");

// A file system without unnamed files, as NFS and some FUSE ones are.
const Failures kNoUnnamedFiles{{"createUnnamed", EOPNOTSUPP}};

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    void theDataIsOnTheDiskBeforeItGetsItsName_data()
    {
        QTest::addColumn<Overwrite>("overwrite");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<Failures>("failures");
        QTest::addColumn<QStringList>("calls");

        const QStringList start{"entry", "removeStaleTemporaries", "createUnnamed"};
        const QStringList startOver{"entry", "checkWritable", "removeStaleTemporaries", "createUnnamed"};
        const QStringList owned{"setOwner", "setMode"};
        const QStringList written{"write", "sync"};
        QTest::newRow("a new picture, named only when whole")
            << Overwrite::Never << false << Failures{}
            << start + written + QStringList{"nameUnnamed", "close", "syncDirectory"};
        QTest::newRow("saved as a new file")
            << Overwrite::Allowed << false << Failures{}
            << start + written + QStringList{"nameUnnamedTemporary", "close", "rename", "syncDirectory"};
        QTest::newRow("saved over a file")
            << Overwrite::Allowed << true << Failures{}
            << startOver + owned + written + QStringList{"nameUnnamedTemporary", "close", "rename", "syncDirectory"};
        QTest::newRow("a new picture where files cannot be unnamed")
            << Overwrite::Never << false << kNoUnnamedFiles
            << start + QStringList{"createTemporary"} + written
                   + QStringList{"close", "renameNoReplace", "syncDirectory"};
        QTest::newRow("saved over a file where files cannot be unnamed")
            << Overwrite::Allowed << true << kNoUnnamedFiles
            << startOver + QStringList{"createTemporary"} + owned + written
                   + QStringList{"close", "rename", "syncDirectory"};
    }

    void theDataIsOnTheDiskBeforeItGetsItsName()
    {
        QFETCH(Overwrite, overwrite);
        QFETCH(bool, earlier);
        QFETCH(Failures, failures);
        QFETCH(QStringList, calls);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        if (earlier) {
            QVERIFY(support::writeFile(path, kEarlier));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        }
        RecordingFiles files;
        files.failures = failures;
        QCOMPARE(picture::writePictureFile(bytesOf(path), kPicture, overwrite, files).status, Status::Saved);
        QCOMPARE(files.calls, calls);
        QCOMPARE(support::fileContents(path), kPicture);
        QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(modeOf(path), earlier ? 0640u : 0666u & ~mask);
    }

    void aFailedStepLeavesNoTemporaryFileAndSaysWhy_data()
    {
        QTest::addColumn<Overwrite>("overwrite");
        QTest::addColumn<Failures>("failures");
        QTest::addColumn<Status>("status");
        QTest::addColumn<SaveFailure>("reason");
        QTest::addColumn<int>("errorNumber");

        const Overwrite never = Overwrite::Never;
        const Overwrite allowed = Overwrite::Allowed;
        const Status failed = Status::Failed;
        auto with = [](Failures failures, const char *step, int error) {
            failures[QString::fromLatin1(step)] = error;
            return failures;
        };
        for (const bool unnamed : {true, false}) {
            const Failures base = unnamed ? Failures{} : kNoUnnamedFiles;
            const char *create = unnamed ? "createUnnamed" : "createTemporary";
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s%s", name, unnamed ? "" : ", named temporary");
            };
            row("no right to create") << never << with(base, create, EACCES) << failed << SaveFailure::NoPermission << 0;
            row("disk full while writing") << never << with(base, "write", ENOSPC) << failed
                                           << SaveFailure::DiskFull << 0;
            row("quota full while writing") << never << with(base, "write", EDQUOT) << failed
                                            << SaveFailure::DiskFull << 0;
            row("disk error on sync") << never << with(base, "sync", EIO) << failed << SaveFailure::InputOutput << 0;
            // NFS reports a full disk as late as the close.
            row("disk full on close") << never << with(base, "close", ENOSPC) << failed << SaveFailure::DiskFull << 0;
            row("folder sync fails") << never << with(base, "syncDirectory", EIO) << failed << SaveFailure::InputOutput << 0;
            row("replacing, disk full") << allowed << with(base, "write", ENOSPC) << failed
                                        << SaveFailure::DiskFull << 0;
            row("replacing, no right to rename") << allowed << with(base, "rename", EPERM) << failed
                                                 << SaveFailure::NoPermission << 0;
            row("replacing, folder sync fails") << allowed << with(base, "syncDirectory", EIO) << failed
                                                << SaveFailure::InputOutput << 0;
        }
        QTest::newRow("read-only on naming") << never << Failures{{"nameUnnamed", EROFS}} << failed
                                             << SaveFailure::ReadOnly << 0;
        QTest::newRow("name taken meanwhile") << never << Failures{{"nameUnnamed", EEXIST}} << Status::NameTaken
                                              << SaveFailure::None << 0;
        QTest::newRow("read-only on rename") << never << with(kNoUnnamedFiles, "renameNoReplace", EROFS) << failed
                                             << SaveFailure::ReadOnly << 0;
        QTest::newRow("name taken meanwhile, named temporary")
            << never << with(kNoUnnamedFiles, "renameNoReplace", EEXIST) << Status::NameTaken << SaveFailure::None << 0;
        QTest::newRow("replacing, cannot name the temporary")
            << allowed << Failures{{"nameUnnamedTemporary", EMLINK}} << failed << SaveFailure::TooManyLinks << 0;
    }

    void aFailedStepLeavesNoTemporaryFileAndSaysWhy()
    {
        QFETCH(Overwrite, overwrite);
        QFETCH(Failures, failures);
        QFETCH(Status, status);
        QFETCH(SaveFailure, reason);
        QFETCH(int, errorNumber);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        if (overwrite == Overwrite::Allowed)
            QVERIFY(support::writeFile(path, kEarlier));
        RecordingFiles files;
        files.failures = failures;
        const drawing::SaveResult result = picture::writePictureFile(bytesOf(path), kPicture, overwrite, files);
        QCOMPARE(result.status, status);
        QCOMPARE(result.reason, reason);
        QCOMPARE(result.errorNumber, errorNumber);

        const bool replaced = overwrite == Overwrite::Allowed && failures.contains(QStringLiteral("syncDirectory"));
        if (overwrite == Overwrite::Never) {
            // Nothing under the name either: what cannot be vouched for is taken back.
            QCOMPARE(entries(dir), QStringList());
        } else {
            QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
            // Once replaced, the old file is gone; the new one is whole.
            QCOMPARE(support::fileContents(path), replaced ? kPicture : kEarlier);
        }
    }

    void namesWithoutReplacingWhereTheFileSystemCannotSayNoReplace_data()
    {
        QTest::addColumn<Failures>("failures");
        QTest::addColumn<QStringList>("namingCalls");
        QTest::addColumn<Status>("status");

        auto with = [](Failures failures) {
            failures.insert(kNoUnnamedFiles);
            return failures;
        };
        QTest::newRow("by a hard link (NFS)")
            << with({{"renameNoReplace", EINVAL}}) << QStringList{"renameNoReplace", "link", "remove"}
            << Status::Saved;
        QTest::newRow("by a look before renaming (no hard links)")
            << with({{"renameNoReplace", ENOSYS}, {"link", EPERM}})
            << QStringList{"renameNoReplace", "link", "entry", "rename"} << Status::Saved;
        QTest::newRow("a link finds the name taken")
            << with({{"renameNoReplace", EINVAL}, {"link", EEXIST}})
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
        QCOMPARE(picture::writePictureFile(bytesOf(path), kPicture, Overwrite::Never, files).status, status);
        const QStringList head{"entry", "removeStaleTemporaries", "createUnnamed", "createTemporary",
                               "write", "sync", "close"};
        QStringList expected = head + namingCalls;
        if (status == Status::Saved)
            expected << QStringLiteral("syncDirectory");
        QCOMPARE(files.calls, expected);
        if (status == Status::Saved) {
            QCOMPARE(support::fileContents(path), kPicture);
            QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
        } else {
            QCOMPARE(entries(dir), QStringList());
        }
    }

    void replacingThroughASymbolicLinkKeepsTheLink()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QString target = dir.filePath(QStringLiteral("real/real.bmp"));
        const QString link = dir.filePath(QStringLiteral("link.bmp"));
        QVERIFY(support::writeFile(target, kEarlier));
        // Relative, as links usually are: it counts from the link's folder.
        QVERIFY(::symlink("real/real.bmp", QFile::encodeName(link).constData()) == 0);
        QCOMPARE(write(link, kPicture, Overwrite::Allowed).status, Status::Saved);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(support::fileContents(target), kPicture);
        QCOMPARE(entries(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("real.bmp")});
        // Never replaces even a dangling link.
        QVERIFY(QFile::remove(target));
        QCOMPARE(write(link, kPicture, Overwrite::Never).status, Status::NameTaken);
        // Replacing one, the user agreed to replace the link, not to make a
        // file where it points (the message names the link).
        QCOMPARE(write(link, kPicture, Overwrite::Allowed).status, Status::Saved);
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(support::fileContents(link), kPicture);
        QVERIFY(entries(dir.filePath(QStringLiteral("real"))).isEmpty());
    }

    void onlyARegularFileIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<SaveFailure>("reason");

        QTest::newRow("a FIFO") << "fifo" << SaveFailure::IsPipeOrSocket;
        QTest::newRow("a socket") << "socket" << SaveFailure::IsPipeOrSocket;
        QTest::newRow("a folder") << "folder" << SaveFailure::IsFolder;
        // As root, /dev/null itself would have become a regular file.
        QTest::newRow("a link to a device") << "device link" << SaveFailure::IsDevice;
        QTest::newRow("a device node") << "device" << SaveFailure::IsDevice;
        QTest::newRow("a link to a FIFO") << "fifo link" << SaveFailure::IsPipeOrSocket;
    }

    void onlyARegularFileIsReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(SaveFailure, reason);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        const QByteArray name = QFile::encodeName(path);
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
        int fd = -1;
        if (kind == QStringLiteral("fifo")) {
            QVERIFY(::mkfifo(name.constData(), 0644) == 0);
        } else if (kind == QStringLiteral("socket")) {
            fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        } else if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
        } else if (kind == QStringLiteral("device link")) {
            QVERIFY(::symlink("/dev/null", name.constData()) == 0);
        } else if (kind == QStringLiteral("fifo link")) {
            QVERIFY(::mkfifo(fifo.constData(), 0644) == 0);
            QVERIFY(::symlink("fifo", name.constData()) == 0);
        } else {
            if (::geteuid() != 0)
                QSKIP("Only root may make a device node; the link to /dev/null checks the same refusal.");
            QVERIFY(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
        }
        struct stat before;
        QVERIFY(::lstat(name.constData(), &before) == 0);
        const QStringList entriesBefore = entries(dir);

        const drawing::SaveResult result = write(path, kPicture, Overwrite::Allowed);
        if (fd >= 0)
            ::close(fd);
        QCOMPARE(result.status, Status::Failed);
        QCOMPARE(result.reason, reason);
        struct stat after;
        QVERIFY(::lstat(name.constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(entries(dir), entriesBefore);
    }

    void aReplacedFileKeepsItsOwnerAndGroup()
    {
        if (::geteuid() != 0)
            QSKIP("Only root may give a file to another user; run the tests as root to check this.");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("theirs.png"));
        QVERIFY(support::writeFile(path, kEarlier));
        constexpr uid_t kOtherUser = 54321;
        constexpr gid_t kOtherGroup = 54322;
        QVERIFY(::chown(QFile::encodeName(path).constData(), kOtherUser, kOtherGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0664) == 0);
        QCOMPARE(write(path, kPicture, Overwrite::Allowed).status, Status::Saved);
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
        QCOMPARE(info.st_uid, kOtherUser);
        QCOMPARE(info.st_gid, kOtherGroup);
        QCOMPARE(info.st_mode & 07777, 0664u);
        QCOMPARE(support::fileContents(path), kPicture);
    }

    void whereTheOwnerCannotBeGivenBackTheGroupIsTriedAndThePermissionsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("theirs.png"));
        QVERIFY(support::writeFile(path, kEarlier));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        RecordingFiles files;
        files.failures[QStringLiteral("setOwner")] = EPERM;
        QCOMPARE(picture::writePictureFile(bytesOf(path), kPicture, Overwrite::Allowed, files).status, Status::Saved);
        QCOMPARE(files.calls.count(QStringLiteral("setOwner")), 2);
        QCOMPARE(files.calls.indexOf(QStringLiteral("setMode")), files.calls.lastIndexOf(QStringLiteral("setOwner")) + 1);
        QCOMPARE(modeOf(path), 0640u);
    }

    void aCrashWhileWritingLeavesNothingBehind_data()
    {
        QTest::addColumn<Overwrite>("overwrite");
        QTest::newRow("a new picture") << Overwrite::Never;
        QTest::newRow("replacing a file") << Overwrite::Allowed;
    }

    // kill -9 in the middle of a save: no hidden temporary file stays.
    void aCrashWhileWritingLeavesNothingBehind()
    {
        QFETCH(Overwrite, overwrite);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        if (overwrite == Overwrite::Allowed)
            QVERIFY(support::writeFile(path, kEarlier));
        const std::string target = bytesOf(path);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            picture::writePictureFile(target, [](QIODevice &device) {
                const QByteArray half(1 << 20, 'x');
                device.write(half);
                ::raise(SIGKILL);
                return true;
            }, overwrite);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        if (overwrite == Overwrite::Never) {
            QCOMPARE(entries(dir), QStringList());
        } else {
            QCOMPARE(entries(dir), QStringList{QStringLiteral("Zelvorin 7.bmp")});
            QCOMPARE(support::fileContents(path), kEarlier);
        }
    }

    void theNextSaveRemovesOnlyItsOwnStaleTemporaries()
    {
        QTemporaryDir dir;
        constexpr long long kTwoHours = 2 * 60 * 60;
        const QString stale = dir.filePath(QStringLiteral(".Zelvorin-aB3dE6gH.part"));
        const QString young = dir.filePath(QStringLiteral(".Zelvorin-young123.part"));
        const QStringList kept{".Zelvorin-young123.part", ".Zelvorin-short.part", ".Zelvorin-aB3dE6gH.part.bak",
                               "Zelvorin-aB3dE6gH.part", ".Zelvorin-link1234.part", ".Zelvorin-folder12.part"};
        QVERIFY(support::writeFile(stale, kEarlier));
        for (const QString &name : kept.mid(0, 4))
            QVERIFY(support::writeFile(dir.filePath(name), kEarlier));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("Zelvorin-aB3dE6gH.part")), dir.filePath(kept[4])));
        QVERIFY(QDir(dir.path()).mkdir(kept[5]));
        QStringList expected = kept;
        if (::geteuid() == 0) {
            // Another user's file of the same name is not ours to remove.
            const QString theirs = dir.filePath(QStringLiteral(".Zelvorin-theirs12.part"));
            QVERIFY(support::writeFile(theirs, kEarlier));
            QVERIFY(::chown(QFile::encodeName(theirs).constData(), 54321, 54321) == 0);
            makeOld(theirs, kTwoHours);
            expected << QStringLiteral(".Zelvorin-theirs12.part");
        }
        for (const QString &name : entries(dir))
            if (!name.contains(QStringLiteral("young")))
                makeOld(dir.filePath(name), kTwoHours);

        QCOMPARE(write(dir.filePath(QStringLiteral("Zelvorin 7.bmp")), kPicture, Overwrite::Never).status,
                 Status::Saved);
        expected << QStringLiteral("Zelvorin 7.bmp");
        expected.sort();
        QStringList found = entries(dir);
        found.sort();
        QCOMPARE(found, expected);
        QVERIFY(!QFileInfo::exists(stale));
    }

    void aFolderWhoseNameIsNotUtf8()
    {
        QTemporaryDir dir;
        const std::string folder = bytesOf(dir.path()) + "/caf\xe9";
        QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
        const std::string path = folder + "/Zelvorin 7.bmp";
        picture::FileOperations files;
        QCOMPARE(picture::writePictureFile(path, kPicture, Overwrite::Never, files).status, Status::Saved);
        struct stat info;
        QVERIFY(::stat(path.c_str(), &info) == 0);
        QCOMPARE(qint64(info.st_size), kPicture.size());
        // QTemporaryDir cannot remove what it cannot name.
        QVERIFY(::unlink(path.c_str()) == 0 && ::rmdir(folder.c_str()) == 0);
    }

    void anEncoderThatFailsLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        const drawing::SaveResult result = picture::writePictureFile(
            bytesOf(path), [](QIODevice &device) { return device.write("BM") == 2 && false; }, Overwrite::Never);
        QCOMPARE(result.status, Status::Failed);
        QCOMPARE(result.reason, SaveFailure::CannotEncode);
        QCOMPARE(entries(dir), QStringList());
    }

    void anEncoderThatRunsOutOfMemoryLeavesNothing_data()
    {
        QTest::addColumn<Failures>("failures");
        QTest::newRow("unnamed temporary") << Failures{};
        QTest::newRow("named temporary") << kNoUnnamedFiles;
    }

    void anEncoderThatRunsOutOfMemoryLeavesNothing()
    {
        QFETCH(Failures, failures);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvorin 7.bmp"));
        RecordingFiles files;
        files.failures = failures;
        const auto descriptors = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
        const auto before = descriptors();
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc,
                                 picture::writePictureFile(bytesOf(path), [](QIODevice &) -> bool {
                                     throw std::bad_alloc();
                                 }, Overwrite::Never, files));
        QCOMPARE(entries(dir), QStringList());
        QCOMPARE(descriptors(), before);
    }

    void theRealSystemsReasons()
    {
        QTemporaryDir dir;
        QVERIFY(support::writeFile(dir.filePath(QStringLiteral("a file")), kEarlier));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("loop")), dir.filePath(QStringLiteral("loop"))));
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
            // /proc is there but says ENOENT: the errno value then.
            {"a folder nobody may add to", QStringLiteral("/proc/Zelvorin 1.bmp"), SaveFailure::Other, ENOENT},
        };
        for (const auto &c : cases) {
            for (Overwrite overwrite : {Overwrite::Never, Overwrite::Allowed}) {
                const drawing::SaveResult result = write(c.path, kPicture, overwrite);
                QVERIFY2(result.status == Status::Failed, c.name);
                QVERIFY2(result.reason == c.reason && result.errorNumber == c.errorNumber, c.name);
            }
        }
        QCOMPARE(entries(dir), (QStringList{QStringLiteral("a file"), QStringLiteral("loop")}));
    }
};

QTEST_GUILESS_MAIN(PictureFileTest)
#include "picturefile_test.moc"
