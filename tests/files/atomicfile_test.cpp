// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <utility>
#include <new>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/fileoperations.h"
#include "files/filetesting.h"

namespace files {
namespace {

using filetesting::contentsOf;
using filetesting::entries;
using filetesting::modeOf;
using filetesting::putFile;
using filetesting::TemporaryFolder;
using Status = WriteResult::Status;
using Names = std::vector<std::string>;
using Failures = std::map<std::string, int>;

// The real system calls, each recorded by name; a name in `failures` fails
// with its errno instead of being made.
class RecordingFiles : public FileOperations
{
public:
    // In the order made, repeats included, so the tests can check both order and number of calls.
    Names calls;
    // Step name to errno. A step listed here fails every time it is called, not just the first.
    Failures failures;
    // Runs just before the first exchange, as another program might.
    std::function<void()> beforeExchange;

    int openFolder(const std::string &path, int &folder) override
    {
        // The lambda holds `folder` by reference: the real call fills it, while a made-up failure
        // leaves it as the caller had it. The same goes for the output parameters of the other
        // overrides.
        return record("openFolder", [&] { return FileOperations::openFolder(path, folder); });
    }
    int openFolderWithoutLinks(const std::string &path, int &folder) override
    {
        return record("openFolderWithoutLinks", [&] { return FileOperations::openFolderWithoutLinks(path, folder); });
    }
    std::optional<FileEntry> entry(int folder, const std::string &name) override
    {
        // There is no errno to return here, so this step is recorded but cannot be made to fail:
        // an "entry" in `failures` would have no effect.
        calls.push_back("entry");
        return FileOperations::entry(folder, name);
    }
    int resolve(const std::string &path, std::string &resolved) override
    {
        return record("resolve", [&] { return FileOperations::resolve(path, resolved); });
    }
    int checkWritable(int folder, const std::string &name) override
    {
        return record("checkWritable", [&] { return FileOperations::checkWritable(folder, name); });
    }
    int createUnnamed(int folder, unsigned mode, int &fd) override
    {
        return record("createUnnamed", [&] { return FileOperations::createUnnamed(folder, mode, fd); });
    }
    int nameUnnamed(int fd, int folder, const std::string &name) override
    {
        return record("nameUnnamed", [&] { return FileOperations::nameUnnamed(fd, folder, name); });
    }
    int nameUnnamedTemporary(int fd, int folder, std::string &name) override
    {
        return record("nameUnnamedTemporary", [&] { return FileOperations::nameUnnamedTemporary(fd, folder, name); });
    }
    int createTemporary(int folder, unsigned mode, int &fd, std::string &name) override
    {
        return record("createTemporary", [&] { return FileOperations::createTemporary(folder, mode, fd, name); });
    }
    int removeStaleTemporaries(int folder, long long seconds) override
    {
        return record("removeStaleTemporaries",
                      [&] { return FileOperations::removeStaleTemporaries(folder, seconds); });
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
    int renameNoReplace(int folder, const std::string &from, const std::string &to) override
    {
        return record("renameNoReplace", [&] { return FileOperations::renameNoReplace(folder, from, to); });
    }
    int exchange(int folder, const std::string &a, const std::string &b) override
    {
        // std::exchange empties the member before the hook runs, so the hook runs once only. The
        // second exchange, which gives a file its name back, finds nothing to run.
        if (beforeExchange)
            std::exchange(beforeExchange, {})();
        return record("exchange", [&] { return FileOperations::exchange(folder, a, b); });
    }
    int link(int folder, const std::string &from, const std::string &to) override
    {
        return record("link", [&] { return FileOperations::link(folder, from, to); });
    }
    int rename(int folder, const std::string &from, const std::string &to) override
    {
        return record("rename", [&] { return FileOperations::rename(folder, from, to); });
    }
    int remove(int folder, const std::string &name) override
    {
        return record("remove", [&] { return FileOperations::remove(folder, name); });
    }
    int syncFolder(int folder) override
    {
        return record("syncFolder", [&] { return FileOperations::syncFolder(folder); });
    }
    // Only the new file's close is of interest: the folders' are not recorded.
    int close(int fd) override
    {
        // Asked before the close, since afterwards the number no longer stands for this file and
        // could not tell a folder from a file.
        const std::optional<FileEntry> what = FileOperations::entryOf(fd);
        // The descriptor goes even when the close is made to fail.
        const int error = FileOperations::close(fd);
        // A descriptor whose kind cannot be found out is recorded like a file's.
        if (what && what->type == S_IFDIR)
            return error;
        // The close has already been made. The lambda only hands on its result, which record()
        // replaces when "close" is in `failures`.
        return record("close", [&] { return error; });
    }

    // Where `step` was first called; calls.size() when never.
    std::size_t at(const std::string &step) const
    {
        // As a step never called counts as calls.size(), it compares as later than every step that
        // was called. With the calls openFolder and write, at("write") is 1 and at("sync") is 2.
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), step) - calls.begin());
    }
    bool called(const std::string &step) const { return at(step) < calls.size(); }

private:
    // The one place where a failure is put in. The name is recorded first, so a step made to fail
    // still shows in `calls`; a fallback can then be followed from the refused step to the one
    // tried next.
    template <typename Call>
    int record(const char *name, Call call)
    {
        calls.emplace_back(name);
        const auto failure = failures.find(name);
        return failure != failures.end() ? failure->second : call();
    }
};

// Save's way (a new file, never replacing) or Save As's (what is there now,
// as if the user agreed to replace it).
enum class Overwrite { Never, Allowed };

// The result points into `path`, so it is good only as long as that string lives unchanged.
// "/tmp/d/a.bmp" gives "a.bmp".
const char *nameIn(const std::string &path)
{
    return path.c_str() + path.rfind('/') + 1;
}

WriteResult writeFile(const std::string &path, const Encoder &encode, Overwrite overwrite, FileOperations &files)
{
    // The look comes directly before the write, so the consent fits what is there now. Tests about
    // a change in between call lookAt and writeAgreedFile themselves.
    if (overwrite == Overwrite::Allowed)
        return writeAgreedFile(path, lookAt(path, files), encode, files);
    // The folder is everything before the last slash, so `path` must contain one. `folder` lives
    // until the write has returned.
    const HeldFolder folder(path.substr(0, path.rfind('/')), files);
    return writeNewFile(folder, nameIn(path), encode, files);
}

WriteResult writeFile(const std::string &path, const Encoder &encode, Overwrite overwrite)
{
    FileOperations files;
    return writeFile(path, encode, overwrite, files);
}

// 5002 bytes, unlike kEarlier in both length and content, so that comparing contents shows which
// of the two is in place and whether it is whole.
const std::string kPicture = "BM" + std::string(5000, 'x');
const std::string kEarlier = "an earlier picture";

// The data is copied into the lambda, so the encoder stays usable after the caller's string is
// gone. It writes everything in one go and passes on the sink's answer.
Encoder bytes(const std::string &data)
{
    return [data](ByteSink &sink) { return sink.write(data.data(), data.size()); };
}

WriteResult write(const std::string &path, const std::string &data, Overwrite overwrite)
{
    return writeFile(path, bytes(data), overwrite);
}

// A file system without unnamed files, as NFS and some FUSE ones are.
const Failures kNoUnnamedFiles{{"createUnnamed", EOPNOTSUPP}};

// The map comes in as a copy, so a shared one such as kNoUnnamedFiles is not changed. An error
// already set for the same step is replaced.
Failures with(Failures failures, const std::string &step, int error)
{
    failures[step] = error;
    return failures;
}

unsigned currentUmask()
{
    // The umask can only be read by setting another, so it is 0 for a moment and then put back. It
    // belongs to the whole process: a file created by another thread in between would get wider
    // permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// One way of saving: whether a file is there before, which steps fail, and which call must then
// name the file.
struct OrderCase {
    const char *name;
    Overwrite overwrite;
    bool earlier;
    Failures failures;
    const char *naming; // the step that gives the file its final name
};

// Without this GoogleTest would print the raw bytes of the struct when a case fails. The other
// case types have one for the same reason.
void PrintTo(const OrderCase &c, std::ostream *os) { *os << c.name; }

class TheOrderThatMatters : public ::testing::TestWithParam<OrderCase>
{
};

// Written, synced, named, folder synced; a file replaced only once it was
// found writable, and given its owner and permissions before its bytes.
TEST_P(TheOrderThatMatters, TheDataIsOnTheDiskBeforeItGetsItsName)
{
    const OrderCase &c = GetParam();
    TemporaryFolder dir;
    const std::string path = dir.filePath("Zelvorin 7.bmp");
    if (c.earlier) {
        // 0640 is not what a new file gets under the common umask of 022 (0644), so permissions
        // kept from the earlier file can be told from fresh ones.
        ASSERT_TRUE(putFile(path, kEarlier));
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    }
    RecordingFiles files;
    files.failures = c.failures;
    ASSERT_EQ(writeFile(path, bytes(kPicture), c.overwrite, files).status, Status::Saved);

    // The one never called counts as calls.size(), so the minimum is the one that was used. Where
    // unnamed files are refused, the refused attempt is recorded too, and the earlier of the two
    // counts.
    const std::size_t created = std::min(files.at("createUnnamed"), files.at("createTemporary"));
    // Were neither called, `created` would be calls.size() and the comparisons below would mean
    // nothing, so the test stops here.
    ASSERT_LT(created, files.calls.size());
    EXPECT_LT(created, files.at("write"));
    EXPECT_LT(files.at("write"), files.at("sync"));
    // Named before its data is on the disk, the file could be found empty or cut short under its
    // final name after a power cut.
    EXPECT_LT(files.at("sync"), files.at(c.naming));
    EXPECT_LT(files.at(c.naming), files.at("syncFolder"));
    // Syncing the folder is what makes the new name itself last. As the last recorded call it also
    // shows that the file was closed before; the folders' own closes are not recorded.
    EXPECT_EQ(files.calls.back(), "syncFolder");
    if (c.earlier) {
        // Renaming over a file asks for rights on the folder, not on the file, so without this
        // check a write-protected file would be replaced without complaint.
        EXPECT_LT(files.at("checkWritable"), created);
        // Changing the owner can clear the set-id bits, so the mode has to come second. Both come
        // before the first byte, so the contents are never readable under looser permissions than
        // the earlier file had.
        EXPECT_LT(files.at("setOwner"), files.at("setMode"));
        EXPECT_LT(files.at("setMode"), files.at("write"));
    } else {
        EXPECT_FALSE(files.called("setOwner") || files.called("setMode"));
    }
    EXPECT_EQ(contentsOf(path), kPicture);
    EXPECT_EQ(entries(dir.path()), Names{"Zelvorin 7.bmp"});
    // With a umask of 022 a new file gets 0666 & ~022 = 0644; a replaced one keeps its 0640.
    EXPECT_EQ(modeOf(path), c.earlier ? 0640u : 0666u & ~currentUmask());
}

// The last column follows from the two before it: a file already there is swapped by exchange, an
// unnamed new file gets its name by nameUnnamed, and a new file that had a temporary name is
// renamed without replacing.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, TheOrderThatMatters,
    ::testing::Values(OrderCase{"NewPicture", Overwrite::Never, false, {}, "nameUnnamed"},
                      OrderCase{"SavedAsANewFile", Overwrite::Allowed, false, {}, "nameUnnamed"},
                      // Swapped in one step, so that what left the name can be checked.
                      OrderCase{"SavedOverAFile", Overwrite::Allowed, true, {}, "exchange"},
                      OrderCase{"NewPictureNamedTemporary", Overwrite::Never, false, kNoUnnamedFiles,
                                "renameNoReplace"},
                      OrderCase{"SavedOverAFileNamedTemporary", Overwrite::Allowed, true, kNoUnnamedFiles,
                                "exchange"}),
    [](const auto &info) { return std::string(info.param.name); });

// Unlike in OrderCase the name is a std::string, because failureCases() puts it together while
// running.
struct FailureCase {
    std::string name;
    Overwrite overwrite;
    Failures failures;
    Status status;
    Failure reason;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

std::vector<FailureCase> failureCases()
{
    const Overwrite never = Overwrite::Never;
    const Overwrite allowed = Overwrite::Allowed;
    const Status failed = Status::Failed;
    std::vector<FailureCase> cases;
    // The nine rows in the loop run once for each kind of temporary file, which with the five
    // cases after it makes 23. `tail` keeps the names apart, as GoogleTest wants each test name in
    // a suite to be unique.
    for (const bool unnamed : {true, false}) {
        const Failures base = unnamed ? Failures{} : kNoUnnamedFiles;
        const std::string create = unnamed ? "createUnnamed" : "createTemporary";
        const std::string tail = unnamed ? "" : "NamedTemporary";
        // Adds the failing step to those of the file system. In the second round "write" with
        // ENOSPC becomes {createUnnamed: EOPNOTSUPP, write: ENOSPC}, so the save first falls back
        // to a named temporary and then fails.
        auto row = [&](const std::string &name, Overwrite overwrite, const std::string &step, int error,
                       Failure reason) {
            cases.push_back({name + tail, overwrite, with(base, step, error), failed, reason});
        };
        row("NoRightToCreate", never, create, EACCES, Failure::NoPermission);
        row("DiskFullWhileWriting", never, "write", ENOSPC, Failure::DiskFull);
        row("QuotaFullWhileWriting", never, "write", EDQUOT, Failure::DiskFull);
        row("DiskErrorOnSync", never, "sync", EIO, Failure::InputOutput);
        // NFS reports a full disk as late as the close.
        row("DiskFullOnClose", never, "close", ENOSPC, Failure::DiskFull);
        row("FolderSyncFails", never, "syncFolder", EIO, Failure::InputOutput);
        row("ReplacingDiskFull", allowed, "write", ENOSPC, Failure::DiskFull);
        row("ReplacingNoRightToRename", allowed, "exchange", EPERM, Failure::NoPermission);
        row("ReplacingFolderSyncFails", allowed, "syncFolder", EIO, Failure::InputOutput);
    }
    // The steps that give the name differ between the two kinds of temporary file, so these cases
    // are written out. EEXIST is no failure in the usual sense: it gives the status NameTaken and
    // no reason.
    cases.push_back({"ReadOnlyOnNaming", never, {{"nameUnnamed", EROFS}}, failed, Failure::ReadOnly});
    cases.push_back({"NameTakenMeanwhile", never, {{"nameUnnamed", EEXIST}}, Status::NameTaken, Failure::None});
    cases.push_back({"ReadOnlyOnRename", never, with(kNoUnnamedFiles, "renameNoReplace", EROFS), failed,
                     Failure::ReadOnly});
    cases.push_back({"NameTakenMeanwhileNamedTemporary", never, with(kNoUnnamedFiles, "renameNoReplace", EEXIST),
                     Status::NameTaken, Failure::None});
    // An exchange needs two names, so an unnamed file has to get a temporary one before it can be
    // swapped with the file being replaced. Here that step fails.
    cases.push_back({"ReplacingCannotNameTheTemporary", allowed, {{"nameUnnamedTemporary", EMLINK}}, failed,
                     Failure::TooManyLinks});
    return cases;
}

class AFailedStep : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(AFailedStep, LeavesNoTemporaryFileAndSaysWhy)
{
    const FailureCase &c = GetParam();
    TemporaryFolder dir;
    const std::string path = dir.filePath("Zelvorin 7.bmp");
    // Only a replacing save starts with a file there. The others start in an empty folder and must
    // leave it empty.
    if (c.overwrite == Overwrite::Allowed) {
        ASSERT_TRUE(putFile(path, kEarlier));
    }
    RecordingFiles files;
    files.failures = c.failures;
    const WriteResult result = writeFile(path, bytes(kPicture), c.overwrite, files);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.reason, c.reason);
    // Each errno in the table has a reason of its own, so no bare number is handed on.
    EXPECT_EQ(result.errorNumber, 0);

    // The folder is synced after the exchange, so when that sync fails the new picture is already
    // under the name. Every other failure of a replacing save comes earlier and must leave the old
    // contents.
    const bool replaced = c.overwrite == Overwrite::Allowed && c.failures.count("syncFolder");
    if (c.overwrite == Overwrite::Never) {
        // Nothing under the name either: what cannot be vouched for is taken back.
        EXPECT_EQ(entries(dir.path()), Names{});
    } else {
        // One name only: the temporary file must be gone whether or not the swap took place.
        EXPECT_EQ(entries(dir.path()), Names{"Zelvorin 7.bmp"});
        // Once replaced, the old file is gone; the new one is whole.
        EXPECT_EQ(contentsOf(path), replaced ? kPicture : kEarlier);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, AFailedStep, ::testing::ValuesIn(failureCases()),
                         [](const auto &info) { return info.param.name; });

// `namingCalls` lists the whole run of calls between the file's close and the folder's sync, so an
// extra or missing step fails the test too.
struct NoReplaceCase {
    const char *name;
    Failures failures;
    Names namingCalls;
    Status status;
};

void PrintTo(const NoReplaceCase &c, std::ostream *os) { *os << c.name; }

class NamingWithoutReplacing : public ::testing::TestWithParam<NoReplaceCase>
{
};

TEST_P(NamingWithoutReplacing, WorksWhereTheFileSystemCannotSayNoReplace)
{
    const NoReplaceCase &c = GetParam();
    TemporaryFolder dir;
    const std::string path = dir.filePath("Zelvorin 7.bmp");
    RecordingFiles files;
    files.failures = c.failures;
    // Unnamed files are refused in each case here, so the picture has a temporary name to begin
    // with and renameNoReplace is the first way tried.
    for (const auto &[step, error] : kNoUnnamedFiles)
        files.failures[step] = error;
    ASSERT_EQ(writeFile(path, bytes(kPicture), Overwrite::Never, files).status, c.status);
    // The naming steps follow the close, in this order.
    const Names naming(files.calls.begin() + static_cast<long>(files.at("close")) + 1,
                       files.calls.end() - (c.status == Status::Saved ? 1 : 0));
    // A successful save ends with syncFolder, which was cut off above. With a hard link the calls
    // after the close are renameNoReplace, link, remove, syncFolder, and the first three are
    // compared.
    EXPECT_EQ(naming, c.namingCalls);
    if (c.status == Status::Saved) {
        EXPECT_EQ(contentsOf(path), kPicture);
        EXPECT_EQ(entries(dir.path()), Names{"Zelvorin 7.bmp"});
    } else {
        EXPECT_EQ(entries(dir.path()), Names{});
    }
}

// A hard link fails when the name exists, so it never replaces either; afterwards the temporary
// name is removed. Where links are refused as well, a look at the name followed by a plain rename
// is left. When the link finds the name taken, the remove clears away the temporary file.
INSTANTIATE_TEST_SUITE_P(
    EveryFallback, NamingWithoutReplacing,
    ::testing::Values(NoReplaceCase{"ByAHardLink", {{"renameNoReplace", EINVAL}}, {"renameNoReplace", "link", "remove"},
                                    Status::Saved},
                      NoReplaceCase{"ByALookBeforeRenaming",
                                    {{"renameNoReplace", ENOSYS}, {"link", EPERM}},
                                    {"renameNoReplace", "link", "entry", "rename"},
                                    Status::Saved},
                      NoReplaceCase{"ALinkFindsTheNameTaken",
                                    {{"renameNoReplace", EINVAL}, {"link", EEXIST}},
                                    {"renameNoReplace", "link", "remove"},
                                    Status::NameTaken}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AtomicFile, ReplacingThroughASymbolicLinkKeepsTheLink)
{
    TemporaryFolder dir;
    ASSERT_EQ(::mkdir(dir.filePath("real").c_str(), 0755), 0);
    const std::string target = dir.filePath("real/real.bmp");
    const std::string link = dir.filePath("link.bmp");
    ASSERT_TRUE(putFile(target, kEarlier));
    // Relative, as links usually are: it counts from the link's folder.
    ASSERT_EQ(::symlink("real/real.bmp", link.c_str()), 0);
    // The consent leads through the link to its target: the target gets the new contents, and its
    // folder must hold no leftover.
    ASSERT_EQ(write(link, kPicture, Overwrite::Allowed).status, Status::Saved);
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report a regular file either way.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(contentsOf(target), kPicture);
    EXPECT_EQ(entries(dir.filePath("real")), Names{"real.bmp"});
    // Never replaces even a dangling link.
    ASSERT_EQ(::unlink(target.c_str()), 0);
    // Nothing can be read through the link any more, but the name is still in use, so a save that
    // must not replace has to refuse it.
    EXPECT_EQ(write(link, kPicture, Overwrite::Never).status, Status::NameTaken);
    // Replacing one, the user agreed to replace the link, not to make a
    // file where it points (the message names the link).
    ASSERT_EQ(write(link, kPicture, Overwrite::Allowed).status, Status::Saved);
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    // The link itself has become the picture. The empty folder below shows that nothing was made
    // where the link pointed.
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(contentsOf(link), kPicture);
    EXPECT_EQ(entries(dir.filePath("real")), Names{});
}

// `kind` chooses what the test puts under the name before saving over it, and `reason` is the
// refusal expected. "device" is the one that falls through to the last branch.
struct KindCase {
    const char *name;
    const char *kind;
    Failure reason;
};

void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }

class OnlyARegularFile : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(OnlyARegularFile, IsReplaced)
{
    const KindCase &c = GetParam();
    const std::string kind = c.kind;
    TemporaryFolder dir;
    const std::string path = dir.filePath("picture.png");
    const std::string fifo = dir.filePath("fifo");
    // Set only for the socket, which stays open during the save. -1 means there is nothing to
    // close.
    int fd = -1;
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else if (kind == "socket") {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, so that at least one zero byte of the cleared address remains after the
        // copied path and ends it.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.data(), path.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    } else if (kind == "folder") {
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    } else if (kind == "device link") {
        // The link to /dev/null needs no special rights, so refusing a device is tested for
        // ordinary users as well.
        ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0);
    } else if (kind == "fifo link") {
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        ASSERT_EQ(::symlink("fifo", path.c_str()), 0);
    } else {
        if (::geteuid() != 0)
            GTEST_SKIP() << "Only root may make a device node; the link to /dev/null checks the same refusal.";
        ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    // lstat, so that for the two links the link itself is compared and not what it leads to. Type,
    // permissions and inode number must all stay the same.
    struct stat before;
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    const Names entriesBefore = entries(dir.path());

    // The refusal has to come before anything opens the path for writing: opening a fifo that way
    // waits for a reader, and there is none here.
    const WriteResult result = write(path, kPicture, Overwrite::Allowed);
    if (fd >= 0)
        ::close(fd);
    // Closing a socket does not remove its name, so the checks that follow still find it.
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.reason, c.reason);
    struct stat after;
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(entries(dir.path()), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, OnlyARegularFile,
    ::testing::Values(KindCase{"AFifo", "fifo", Failure::IsPipeOrSocket},
                      KindCase{"ASocket", "socket", Failure::IsPipeOrSocket},
                      KindCase{"AFolder", "folder", Failure::IsFolder},
                      // As root, /dev/null itself would have become a regular file.
                      KindCase{"ALinkToADevice", "device link", Failure::IsDevice},
                      KindCase{"ADeviceNode", "device", Failure::IsDevice},
                      KindCase{"ALinkToAFifo", "fifo link", Failure::IsPipeOrSocket}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AtomicFile, AReplacedFileKeepsItsOwnerAndGroup)
{
    // Skipped rather than passed for other users, so the test report shows that this was not
    // checked.
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root may give a file to another user; run the tests as root to check this.";
    TemporaryFolder dir;
    const std::string path = dir.filePath("theirs.png");
    ASSERT_TRUE(putFile(path, kEarlier));
    // Plain numbers will do: chown does not ask whether a user or group of that number exists.
    constexpr uid_t kOtherUser = 54321;
    constexpr gid_t kOtherGroup = 54322;
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    ASSERT_EQ(write(path, kPicture, Overwrite::Allowed).status, Status::Saved);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kOtherUser);
    EXPECT_EQ(info.st_gid, kOtherGroup);
    // st_mode also holds the file type; 07777 keeps the permission and set-id bits only.
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(contentsOf(path), kPicture);
}

TEST(AtomicFile, WhereTheOwnerCannotBeGivenBackTheGroupIsTriedAndThePermissionsKept)
{
    TemporaryFolder dir;
    const std::string path = dir.filePath("theirs.png");
    ASSERT_TRUE(putFile(path, kEarlier));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    RecordingFiles files;
    // Both attempts fail here, the one with the owner and the one with the group alone. The save
    // must still succeed, since the picture matters more than whose file it is.
    files.failures["setOwner"] = EPERM;
    ASSERT_EQ(writeFile(path, bytes(kPicture), Overwrite::Allowed, files).status, Status::Saved);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "setOwner"), 2);
    // The first setOwner plus 2 means that the two attempts stand side by side with setMode
    // directly after them: failing to give the owner must not skip the permissions.
    EXPECT_EQ(files.at("setMode"), files.at("setOwner") + 2);
    EXPECT_EQ(modeOf(path), 0640u);
}

class ACrashWhileWriting : public ::testing::TestWithParam<Overwrite>
{
};

// kill -9 in the middle of a save: no hidden temporary file stays.
TEST_P(ACrashWhileWriting, LeavesNothingBehind)
{
    const Overwrite overwrite = GetParam();
    TemporaryFolder dir;
    const std::string path = dir.filePath("Zelvorin 7.bmp");
    if (overwrite == Overwrite::Allowed) {
        ASSERT_TRUE(putFile(path, kEarlier));
    }
    // The save runs in a child process, so that the kill ends only the child and this process can
    // look at the folder afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kill comes from inside the encoder, after a first mebibyte was handed over and
        // before it reports success. SIGKILL cannot be caught, so no clean-up code runs; an
        // unnamed file goes by itself when its last descriptor closes.
        writeFile(path, [](ByteSink &sink) {
            const std::string half(1 << 20, 'x');
            sink.write(half.data(), half.size());
            ::raise(SIGKILL);
            return true;
        }, overwrite);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure that the encoder was reached. A save refused earlier would have come to _exit(0)
    // and left the folder just as clean, proving nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    if (overwrite == Overwrite::Never) {
        EXPECT_EQ(entries(dir.path()), Names{});
    } else {
        // The earlier file must be whole: the swap comes only after the data is written, which
        // never finished here.
        EXPECT_EQ(entries(dir.path()), Names{"Zelvorin 7.bmp"});
        EXPECT_EQ(contentsOf(path), kEarlier);
    }
}

INSTANTIATE_TEST_SUITE_P(NewAndReplacing, ACrashWhileWriting,
                         ::testing::Values(Overwrite::Never, Overwrite::Allowed),
                         [](const auto &info) {
                             return std::string(info.param == Overwrite::Never ? "NewPicture" : "ReplacingAFile");
                         });

TEST(AtomicFile, TheNextSaveRemovesOnlyItsOwnStaleTemporaries)
{
    TemporaryFolder dir;
    // Times set here from the process's own clock, never left to the file
    // system's: the writer judges age by the process's clock (faketime too).
    const long long now = static_cast<long long>(std::time(nullptr));
    // Long enough ago for the writer to take the file as left over from a save that died, not as
    // one still being written.
    const long long twoHoursAgo = now - 2 * 60 * 60;
    const std::string stale = dir.filePath(".Zelvorin-aB3dE6gH.part");
    // Each name fails one condition for removal: too young, too short a middle part, something
    // after .part, no dot in front, a symbolic link, a folder. The code below relies on this
    // order.
    const Names kept{".Zelvorin-young123.part", ".Zelvorin-short.part", ".Zelvorin-aB3dE6gH.part.bak",
                     "Zelvorin-aB3dE6gH.part", ".Zelvorin-link1234.part", ".Zelvorin-folder12.part"};
    ASSERT_TRUE(putFile(stale, kEarlier));
    // The first four are plain files. The link at index 4 and the folder at index 5 are made
    // separately below.
    for (std::size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(putFile(dir.filePath(kept[i]), kEarlier));
    ASSERT_EQ(::symlink(dir.filePath("Zelvorin-aB3dE6gH.part").c_str(), dir.filePath(kept[4]).c_str()), 0);
    ASSERT_EQ(::mkdir(dir.filePath(kept[5]).c_str(), 0755), 0);
    // `stale` is left out of the expected names, so the comparison at the end fails if it is still
    // there.
    Names expected = kept;
    if (::geteuid() == 0) {
        // Another user's file of the same name is not ours to remove.
        const std::string theirs = dir.filePath(".Zelvorin-theirs12.part");
        ASSERT_TRUE(putFile(theirs, kEarlier));
        ASSERT_EQ(::chown(theirs.c_str(), 54321, 54321), 0);
        expected.push_back(".Zelvorin-theirs12.part");
    }
    // Every entry except the young one gets the old time, so the others can only be spared for
    // their name, kind or owner and not for their age.
    for (const std::string &name : entries(dir.path()))
        ASSERT_TRUE(filetesting::setTimes(dir.filePath(name), name.find("young") != std::string::npos ? now
                                                                                                       : twoHoursAgo));

    // The clean-up is part of an ordinary save, so saving any picture in the folder sets it off.
    ASSERT_EQ(write(dir.filePath("Zelvorin 7.bmp"), kPicture, Overwrite::Never).status, Status::Saved);
    expected.push_back("Zelvorin 7.bmp");
    // The lists are compared in order, and names were added at the end, so the expected ones are
    // sorted first.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);
}

TEST(AtomicFile, AFolderWhoseNameIsNotUtf8)
{
    TemporaryFolder dir;
    // The byte E9 alone at the end of a name is not valid UTF-8. Linux takes file names as bytes,
    // so the path has to go through without being converted.
    const std::string folder = dir.path() + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/Zelvorin 7.bmp";
    ASSERT_EQ(write(path, kPicture, Overwrite::Never).status, Status::Saved);
    EXPECT_EQ(contentsOf(path), kPicture);
}

TEST(AtomicFile, AnEncoderThatFailsLeavesNothing)
{
    TemporaryFolder dir;
    const std::string path = dir.filePath("Zelvorin 7.bmp");
    // Two bytes are really written before the encoder returns false, so there is a begun file to
    // clear away. The reason must be the encoder's, since no system call failed.
    const WriteResult result = writeFile(path, [](ByteSink &sink) { return sink.write("BM", 2) && false; },
                                         Overwrite::Never);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.reason, Failure::CannotEncode);
    EXPECT_EQ(entries(dir.path()), Names{});
}

class AnEncoderThatRunsOutOfMemory : public ::testing::TestWithParam<bool>
{
};

// The parameter is true for an unnamed temporary file. With false there is a named one, which does
// not vanish by itself and has to be removed while the exception passes.
TEST_P(AnEncoderThatRunsOutOfMemory, LeavesNothing)
{
    TemporaryFolder dir;
    const std::string path = dir.filePath("Zelvorin 7.bmp");
    RecordingFiles files;
    if (!GetParam())
        files.failures = kNoUnnamedFiles;
    // Counts this process's open descriptors. Listing the folder may need one itself, but that
    // adds the same to both counts, so a difference means that the save left a descriptor open.
    const std::size_t before = entries("/proc/self/fd").size();
    // The exception has to reach the caller unchanged, not be turned into a WriteResult.
    EXPECT_THROW(writeFile(path, [](ByteSink &) -> bool { throw std::bad_alloc(); }, Overwrite::Never, files),
                 std::bad_alloc);
    EXPECT_EQ(entries(dir.path()), Names{});
    EXPECT_EQ(entries("/proc/self/fd").size(), before);
}

INSTANTIATE_TEST_SUITE_P(BothTemporaries, AnEncoderThatRunsOutOfMemory, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "Unnamed" : "Named"); });

// What changed between the question and the write; the write then does
// nothing, and says so.
struct ChangeCase {
    // `before` and `change` are matched by their text in the test. "nothing" matches no branch, so
    // q.png is then missing when the question is asked.
    const char *name;
    const char *before; // what the question saw at "q.png"
    const char *change;
};

void PrintTo(const ChangeCase &c, std::ostream *os) { *os << c.name; }

class AChangeAfterTheQuestion : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(AChangeAfterTheQuestion, WritesNothing)
{
    const ChangeCase &c = GetParam();
    const std::string before = c.before;
    const std::string change = c.change;
    TemporaryFolder dir;
    ASSERT_EQ(::mkdir(dir.filePath("chosen").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.filePath("elsewhere").c_str(), 0755), 0);
    const std::string path = dir.filePath("chosen/q.png");
    const std::string other = dir.filePath("elsewhere/other.png");
    // A second file in another folder, as the target of the links and as a witness that nothing is
    // written through them.
    ASSERT_TRUE(putFile(other, "other"));
    if (before == "file") {
        ASSERT_TRUE(putFile(path, kEarlier));
    } else if (before == "link") {
        ASSERT_EQ(::symlink("../elsewhere/other.png", path.c_str()), 0);
    }
    FileOperations files;
    // The consent is taken here and used only after the change below, which stands for the time a
    // user takes to answer.
    const Consent consent = lookAt(path, files);
    ASSERT_EQ(consent.refusal, Failure::None);

    if (change == "a file appears") {
        ASSERT_TRUE(putFile(path, "theirs"));
    } else if (change == "a link appears") {
        ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
    } else if (change == "another file") {
        // Made beside the old file and renamed over it, so that the name stays the same while the
        // file under it is another one.
        ASSERT_TRUE(putFile(path + ".new", "theirs"));
        ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
    } else if (change == "a link instead") {
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
    } else if (change == "another link") {
        // Kept, so that the new link cannot reuse the old one's inode.
        ASSERT_EQ(::rename(path.c_str(), dir.filePath("elsewhere/old link").c_str()), 0);
        // The new link has the same text as the old one, so comparing only where the links lead
        // would not notice the change.
        ASSERT_EQ(::symlink("../elsewhere/other.png", path.c_str()), 0);
    } else if (change == "the target's folder is a link") {
        // The target's path still leads to the same file, but now through a link at "elsewhere".
        // This must be refused although the file itself has not changed.
        ASSERT_EQ(::rename(dir.filePath("elsewhere").c_str(), dir.filePath("moved").c_str()), 0);
        ASSERT_EQ(::symlink("moved", dir.filePath("elsewhere").c_str()), 0);
    } else if (change == "another folder") {
        // q.png is missing in both the old folder and the new one, so only the folder's own
        // identity shows the change.
        ASSERT_EQ(::rename(dir.filePath("chosen").c_str(), dir.filePath("moved").c_str()), 0);
        ASSERT_EQ(::mkdir(dir.filePath("chosen").c_str(), 0755), 0);
    }
    // Names together with contents, over all the folders a change may involve: this catches an
    // overwritten file, a new one and a forgotten temporary alike. "moved" exists only after the
    // two changes that rename a folder.
    const auto snapshot = [&] {
        std::vector<std::string> seen;
        for (const std::string folder : {"chosen", "elsewhere", "moved"})
            for (const std::string &name : entries(dir.filePath(folder)))
                seen.push_back(folder + "/" + name + "=" + contentsOf(dir.filePath(folder + "/" + name)));
        return seen;
    };
    // Taken after the change, so that only what the refused write does can make a difference.
    const auto seenBefore = snapshot();
    const WriteResult result = writeAgreedFile(path, consent, bytes(kPicture), files);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.reason, Failure::Changed);
    EXPECT_EQ(snapshot(), seenBefore);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, AChangeAfterTheQuestion,
    ::testing::Values(ChangeCase{"NothingThenAFile", "nothing", "a file appears"},
                      ChangeCase{"NothingThenALink", "nothing", "a link appears"},
                      ChangeCase{"AFileThenAnother", "file", "another file"},
                      ChangeCase{"AFileThenALink", "file", "a link instead"},
                      ChangeCase{"ALinkThenAnother", "link", "another link"},
                      ChangeCase{"ALinkWhoseTargetFolderBecameALink", "link", "the target's folder is a link"},
                      ChangeCase{"TheFolderSwapped", "nothing", "another folder"}),
    [](const auto &info) { return std::string(info.param.name); });

// Another file put under the name between the last look and the swap: it
// leaves the name in that same step, so it is seen, and given its name back.
TEST(AtomicFile, AFileSwappedInJustBeforeTheExchangeGetsItsNameBack)
{
    TemporaryFolder dir;
    const std::string path = dir.filePath("q.png");
    ASSERT_TRUE(putFile(path, kEarlier));
    RecordingFiles files;
    const Consent consent = lookAt(path, files);
    // Runs inside the writer after its last look at the name and just before the swap, a moment
    // that a test could not hit from outside.
    files.beforeExchange = [&] {
        ASSERT_TRUE(putFile(path + ".new", "theirs"));
        ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
    };
    const WriteResult result = writeAgreedFile(path, consent, bytes(kPicture), files);
    EXPECT_EQ(result.reason, Failure::Changed);
    // The first exchange brings out a file that is not the one agreed to; the second swaps the two
    // back.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "exchange"), 2);
    EXPECT_EQ(contentsOf(path), "theirs");
    // The other program's file has its name again, and the new picture, then under the temporary
    // name, has been removed.
    EXPECT_EQ(entries(dir.path()), Names{"q.png"});
}

TEST(AtomicFile, TheTargetOfALinkIsReachedWithoutFollowingAnyLink)
{
    TemporaryFolder dir;
    ASSERT_EQ(::mkdir(dir.filePath("real").c_str(), 0755), 0);
    ASSERT_TRUE(putFile(dir.filePath("real/real.png"), kEarlier));
    ASSERT_EQ(::symlink("real/real.png", dir.filePath("q.png").c_str()), 0);
    RecordingFiles files;
    const Consent consent = lookAt(dir.filePath("q.png"), files);
    ASSERT_EQ(consent.kind, Consent::Kind::Link);
    // The link's text is relative, but the consent holds the full path of the target, so the write
    // need not read the link again to know where to go.
    EXPECT_EQ(consent.target, dir.filePath("real/real.png"));
    // Forgets the calls made by the look, so that the checks below are about the write alone.
    files.calls.clear();
    ASSERT_EQ(writeAgreedFile(dir.filePath("q.png"), consent, bytes(kPicture), files).status, Status::Saved);
    EXPECT_TRUE(files.called("openFolderWithoutLinks"));
    // Resolving the path a second time could lead somewhere other than where the user agreed to.
    EXPECT_FALSE(files.called("resolve"));
    EXPECT_EQ(contentsOf(dir.filePath("real/real.png")), kPicture);
}

// Root saving over a file of a user who owns a folder on the way: that user
// could have put the file there for root to write, so the new one stays root's.
TEST(AtomicFile, NoFileIsGivenToAUserWhoControlsAFolderOnThePath)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root may give a file to another user; run the tests as root to check this.";
    TemporaryFolder dir;
    constexpr uid_t kOtherUser = 54321;
    const std::string theirs = dir.filePath("theirs");
    ASSERT_EQ(::mkdir(theirs.c_str(), 0755), 0);
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
    const std::string path = theirs + "/q.png";
    ASSERT_TRUE(putFile(path, kEarlier));
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
    // Set after the chown, which may clear the set-user-ID bit. The leading 4 is that bit.
    ASSERT_EQ(::chmod(path.c_str(), 04755), 0);
    ASSERT_EQ(write(path, kPicture, Overwrite::Allowed).status, Status::Saved);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only the owner and the set-id bit are not carried over: from 04755 the ordinary 0755
    // remains. Keeping the 4 would make a program that anyone could run as root.
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0755u); // and no set-id bit for root's file
    EXPECT_EQ(contentsOf(path), kPicture);
}

TEST(AtomicFile, TheRealSystemsReasons)
{
    TemporaryFolder dir;
    ASSERT_TRUE(putFile(dir.filePath("a file"), kEarlier));
    // A link that leads to itself, so following it never ends and the system gives up with ELOOP.
    ASSERT_EQ(::symlink(dir.filePath("loop").c_str(), dir.filePath("loop").c_str()), 0);
    // A folder removed while it is still open: the same for root and for
    // anyone else (a folder the user may not write would not be).
    ASSERT_EQ(::mkdir(dir.filePath("removed").c_str(), 0777), 0);
    // The descriptor keeps the folder reachable after rmdir. Through its entry in /proc/self/fd
    // the last case gets a path to a folder in which no file can be made any more.
    const int removed = ::open(dir.filePath("removed").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(removed, 0);
    ASSERT_EQ(::rmdir(dir.filePath("removed").c_str()), 0);
    const struct {
        const char *name;
        std::string path;
        Failure reason;
        int errorNumber;
    } cases[] = {
        {"missing folder", dir.filePath("no/such/Zelvorin 1.bmp"), Failure::NoFolder, 0},
        {"a file for a folder", dir.filePath("a file/Zelvorin 1.bmp"), Failure::NotAFolder, 0},
        {"a name too long", dir.filePath(std::string(300, 'n') + ".bmp"), Failure::NameTooLong, 0},
        {"links in a circle", dir.filePath("loop/Zelvorin 1.bmp"), Failure::TooManyLinks, 0},
        {"a folder removed meanwhile", "/proc/self/fd/" + std::to_string(removed) + "/Zelvorin 1.bmp",
         Failure::NoFolder, 0},
    };
    for (const auto &c : cases) {
        // Both ways must give the same reason: Save meets the error while opening the folder or
        // creating the file, Save As possibly already during the look, whose refusal the write has
        // to pass on.
        for (const Overwrite overwrite : {Overwrite::Never, Overwrite::Allowed}) {
            const WriteResult result = write(c.path, kPicture, overwrite);
            // The name is added to each check because all cases share one test, and a failure
            // would not otherwise say which it was.
            EXPECT_EQ(result.status, Status::Failed) << c.name;
            EXPECT_EQ(result.reason, c.reason) << c.name;
            EXPECT_EQ(result.errorNumber, c.errorNumber) << c.name;
        }
    }
    ::close(removed);
    // The extra parentheses are needed: the macro would otherwise take the comma between the names
    // as one between its arguments. Only what the test made itself may be left.
    EXPECT_EQ(entries(dir.path()), (Names{"a file", "loop"}));
}

} // namespace
} // namespace files
