// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/fileoperations.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Thin wrappers over Linux file calls, nearly all working on a folder descriptor plus a name in it
// and returning 0 or the errno value. A new file starts either without a name (createUnnamed) and
// gets one by linking its descriptor, or under a hidden temporary name (createTemporary) that the
// rename, exchange and link calls can then move. One name pattern ties the generator,
// isTemporaryName and removeStaleTemporaries together, so a change to it must reach all three.
// Nothing is kept between calls; the caller owns each descriptor handed out and must close it.
constexpr char kTemporaryPrefix[] = ".Zelvorin-";
constexpr char kTemporarySuffix[] = ".part";
constexpr int kRandomLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Takes the system call's result as its argument, so errno is read before another call can change
// it.
int lastError(int result)
{
    return result == 0 ? 0 : errno;
}

std::string randomTemporaryName()
{
    unsigned char random[kRandomLetters] = {};
    // Unpredictable, so that nobody can take the name first; a failed draw
    // still gives a name, which O_EXCL then guards.
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
        for (unsigned char &byte : random)
            byte = static_cast<unsigned char>(std::rand());
    std::string name = kTemporaryPrefix;
    // The modulus leaves out the terminating zero of kLetters: 62 letters, so byte 200 gives index
    // 14, 'o'.
    for (const unsigned char byte : random)
        name += kLetters[byte % (sizeof kLetters - 1)];
    return name + kTemporarySuffix;
}

// Tries fresh random names until `make` does not find one taken.
template <typename Make>
int withFreshTemporaryName(std::string &name, Make make)
{
    // Starting at EEXIST makes the loop run at least once. Any other error ends it at once, and
    // after 100 taken names EEXIST itself is returned.
    int error = EEXIST;
    for (int tries = 0; tries < 100 && error == EEXIST; ++tries) {
        name = randomTemporaryName();
        error = make(name);
    }
    // Never a name that is not ours: the caller would remove it.
    if (error)
        name.clear();
    return error;
}

// A name in `folder` for the unnamed file `fd`. Naming a descriptor directly
// needs a privilege most users lack; its entry in /proc does the same for everyone.
int linkDescriptor(int fd, int folder, const std::string &name)
{
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    // Only the errors that a missing privilege gives lead to the second way. EEXIST must go
    // straight back, since withFreshTemporaryName draws another name on it.
    if (errno != ENOENT && errno != EPERM)
        return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // AT_SYMLINK_FOLLOW is essential: the /proc entry is a symbolic link, and without the flag the
    // call would try to link that entry instead of the open file.
    return lastError(::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW));
}

// Splits st_mode in two: 0100644 becomes type 0100000 and permissions 0644.
FileEntry entryFrom(const struct stat &info)
{
    return FileEntry{static_cast<unsigned>(info.st_mode & S_IFMT), static_cast<unsigned>(info.st_mode & 07777),
                     static_cast<unsigned>(info.st_uid), static_cast<unsigned>(info.st_gid),
                     static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                     static_cast<unsigned long long>(info.st_nlink)};
}

// On failure `out` becomes -1, so a caller never keeps an old descriptor number.
int descriptorOrError(int fd, int &out)
{
    out = fd;
    return fd >= 0 ? 0 : errno;
}

} // namespace

bool isTemporaryName(const std::string &name)
{
    const std::string prefix = kTemporaryPrefix;
    const std::string suffix = kTemporarySuffix;
    // A full name is 10 + 8 + 5 = 23 characters. Checking this first also keeps the subtraction
    // for the suffix below from wrapping on short names.
    if (name.size() != prefix.size() + kRandomLetters + suffix.size())
        return false;
    if (name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + kRandomLetters; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

int FileOperations::openFolder(const std::string &path, int &folder)
{
    // O_PATH needs no read permission on the folder, but such a descriptor serves only as a
    // starting point for other calls; listing or syncing needs a second one.
    return descriptorOrError(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), folder);
}

int FileOperations::openFolderWithoutLinks(const std::string &path, int &folder)
{
    // Zeroed because the kernel refuses the call when fields or bits it does not know are set.
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    // Only ENOSYS, a kernel without the call, goes on to the walk below; every other failure is
    // the answer.
    if (fd >= 0 || errno != ENOSYS)
        return descriptorOrError(static_cast<int>(fd), folder);
    // Before Linux 5.6: one part after the other, none of them followed.
    if (path.empty() || path[0] != '/')
        return EINVAL;
    int current = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    // For "/home//ann" the parts are "home", "" and "ann"; the empty one is skipped. Each part is
    // opened relative to the one before, and a failed open leaves `current` at -1, which ends the
    // loop.
    for (std::size_t start = 1; current >= 0 && start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        const int next = ::openat(current, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Closing the previous folder may change errno, so the result of openat is kept and put
        // back for descriptorOrError at the end.
        const int error = errno;
        ::close(current);
        current = next;
        errno = error;
    }
    return descriptorOrError(current, folder);
}

int FileOperations::openParent(int folder, int &parent)
{
    // Asks the held folder itself for its parent, so the answer is right even after the folder was
    // moved.
    return descriptorOrError(::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC), parent);
}

std::optional<FileEntry> FileOperations::entryOf(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return entryFrom(info);
}

std::optional<FileEntry> FileOperations::entry(int folder, const std::string &name)
{
    struct stat info;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return entryFrom(info);
}

int FileOperations::resolve(const std::string &path, std::string &resolved)
{
    // With a null buffer realpath allocates the result with malloc, hence std::free. `resolved` is
    // untouched on failure.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return errno;
    resolved = real.get();
    return 0;
}

int FileOperations::checkWritable(int folder, const std::string &name)
{
    // AT_EACCESS tests the effective user and group, the ones a real open is judged by, instead of
    // the real ones.
    return lastError(::faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW));
}

int FileOperations::createUnnamed(int folder, unsigned mode, int &fd)
{
    // O_TMPFILE takes a folder, so "." means the held one. O_EXCL must stay out: with it the file
    // could never be given a name.
    return descriptorOrError(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode)), fd);
}

int FileOperations::nameUnnamed(int fd, int folder, const std::string &name)
{
    return linkDescriptor(fd, folder, name);
}

int FileOperations::nameUnnamedTemporary(int fd, int folder, std::string &name)
{
    return withFreshTemporaryName(name, [&](const std::string &candidate) {
        return linkDescriptor(fd, folder, candidate);
    });
}

int FileOperations::createTemporary(int folder, unsigned mode, int &fd, std::string &name)
{
    return withFreshTemporaryName(name, [&](const std::string &candidate) {
        // O_EXCL turns a taken name, even a dangling link, into EEXIST, which makes the loop try
        // another.
        constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        return descriptorOrError(::openat(folder, candidate.c_str(), kFlags, static_cast<mode_t>(mode)), fd);
    });
}

int FileOperations::removeStaleTemporaries(int folder, long long seconds)
{
    struct CloseFolder {
        void operator()(DIR *dir) const { ::closedir(dir); }
    };
    // The held folder cannot be read; a descriptor of its own can.
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return 0;
    // From here the stream owns `readable` and closedir closes it; only when fdopendir fails must
    // it be closed by hand.
    const std::unique_ptr<DIR, CloseFolder> dir(::fdopendir(readable));
    if (!dir) {
        ::close(readable);
        return 0;
    }
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent *item = ::readdir(dir.get())) {
        if (!isTemporaryName(item->d_name))
            continue;
        // With `seconds` at 3600, a file changed 3599 seconds ago stays and one changed 3600
        // seconds ago goes. A time in the future gives a negative age, so that file stays too.
        struct stat info;
        if (::fstatat(readable, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Another user's file of the same name, or one still being written
        // by a running copy, is not ours to take.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || now - info.st_mtime < seconds)
            continue;
        if (::unlinkat(folder, item->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

int FileOperations::setOwner(int fd, unsigned owner, unsigned group)
{
    // kKeep becomes -1 in both id types, which fchown takes as "no change". A change of owner can
    // clear the set-user-ID and set-group-ID bits, so setMode belongs after it.
    return lastError(::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)));
}

int FileOperations::setMode(int fd, unsigned mode)
{
    return lastError(::fchmod(fd, static_cast<mode_t>(mode)));
}

int FileOperations::write(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        // The kernel may take only part: if 4096 of 10000 bytes go, the next round starts 4096
        // further on with 5904 left. After an error the earlier bytes remain in the file.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // EINTR means nothing was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int FileOperations::sync(int fd)
{
    // Covers the file's contents, not its name in the folder; syncFolder does that.
    return lastError(::fsync(fd));
}

int FileOperations::close(int fd)
{
    // Linux releases the descriptor even when close is interrupted.
    const int result = ::close(fd);
    // EINTR counts as success because a second close could hit a descriptor another thread has
    // just been given.
    return result == 0 || errno == EINTR ? 0 : errno;
}

int FileOperations::renameNoReplace(int folder, const std::string &from, const std::string &to)
{
    return lastError(::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE));
}

int FileOperations::exchange(int folder, const std::string &a, const std::string &b)
{
    // Both names must exist. Afterwards the file that was at `b` is still there under `a`, so it
    // can be checked, swapped back or removed.
    return lastError(::renameat2(folder, a.c_str(), folder, b.c_str(), RENAME_EXCHANGE));
}

int FileOperations::link(int folder, const std::string &from, const std::string &to)
{
    // `from` keeps its name, so a temporary one still has to be removed afterwards.
    return lastError(::linkat(folder, from.c_str(), folder, to.c_str(), 0));
}

int FileOperations::rename(int folder, const std::string &from, const std::string &to)
{
    return lastError(::renameat(folder, from.c_str(), folder, to.c_str()));
}

int FileOperations::remove(int folder, const std::string &name)
{
    // Without flags this removes files and links, never a folder; a link goes itself, not its
    // target.
    return lastError(::unlinkat(folder, name.c_str(), 0));
}

int FileOperations::makeFolder(const std::string &path, unsigned mode)
{
    return lastError(::mkdir(path.c_str(), static_cast<mode_t>(mode)));
}

int FileOperations::syncFolder(int folder)
{
    // A held (O_PATH) folder cannot be synced; a descriptor of its own can.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The error is taken before the close below, which could overwrite errno.
    const int error = lastError(::fsync(fd));
    ::close(fd);
    return error;
}

} // namespace files
