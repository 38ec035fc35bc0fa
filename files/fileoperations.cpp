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
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

constexpr char kTemporaryPrefix[] = ".Zelvorin-";
constexpr char kTemporarySuffix[] = ".part";
constexpr int kRandomLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

int lastError(int result)
{
    return result == 0 ? 0 : errno;
}

std::string randomTemporaryPath(const std::string &directory)
{
    unsigned char random[kRandomLetters] = {};
    // Unpredictable, so that nobody can take the name first; a failed draw
    // still gives a name, which O_EXCL then guards.
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
        for (unsigned char &byte : random)
            byte = static_cast<unsigned char>(std::rand());
    std::string name = std::string("/") + kTemporaryPrefix;
    for (const unsigned char byte : random)
        name += kLetters[byte % (sizeof kLetters - 1)];
    return directory + name + kTemporarySuffix;
}

// Tries fresh random names until `make` does not find one taken.
template <typename Make>
int withFreshTemporaryName(const std::string &directory, std::string &path, Make make)
{
    int error = EEXIST;
    for (int tries = 0; tries < 100 && error == EEXIST; ++tries) {
        path = randomTemporaryPath(directory);
        error = make(path);
    }
    // Never a name that is not ours: the caller would remove it.
    if (error)
        path.clear();
    return error;
}

// A name for the unnamed file `fd`. Naming a descriptor directly needs a
// privilege most users lack; its entry in /proc does the same for everyone.
int linkDescriptor(int fd, const std::string &path)
{
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return lastError(::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW));
}

} // namespace

bool isTemporaryName(const std::string &name)
{
    const std::string prefix = kTemporaryPrefix;
    const std::string suffix = kTemporarySuffix;
    if (name.size() != prefix.size() + kRandomLetters + suffix.size())
        return false;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + kRandomLetters; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

std::optional<FileEntry> FileOperations::entry(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileEntry{static_cast<unsigned>(info.st_mode & S_IFMT), static_cast<unsigned>(info.st_mode & 07777),
                     static_cast<unsigned>(info.st_uid), static_cast<unsigned>(info.st_gid)};
}

int FileOperations::resolve(const std::string &path, std::string &resolved)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return errno;
    resolved = real.get();
    return 0;
}

int FileOperations::checkWritable(const std::string &path)
{
    return lastError(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS));
}

int FileOperations::createUnnamed(const std::string &directory, unsigned mode, int &fd)
{
    fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    return fd >= 0 ? 0 : errno;
}

int FileOperations::nameUnnamed(int fd, const std::string &path)
{
    return linkDescriptor(fd, path);
}

int FileOperations::nameUnnamedTemporary(int fd, const std::string &directory, std::string &path)
{
    return withFreshTemporaryName(directory, path, [&](const std::string &candidate) {
        return linkDescriptor(fd, candidate);
    });
}

int FileOperations::createTemporary(const std::string &directory, unsigned mode, int &fd, std::string &path)
{
    return withFreshTemporaryName(directory, path, [&](const std::string &candidate) {
        fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        return fd >= 0 ? 0 : errno;
    });
}

int FileOperations::removeStaleTemporaries(const std::string &directory, long long seconds)
{
    struct CloseFolder {
        void operator()(DIR *folder) const { ::closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseFolder> folder(::opendir(directory.c_str()));
    if (!folder)
        return 0;
    const int folderFd = ::dirfd(folder.get());
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent *item = ::readdir(folder.get())) {
        if (!isTemporaryName(item->d_name))
            continue;
        struct stat info;
        if (::fstatat(folderFd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Another user's file of the same name, or one still being written
        // by a running copy, is not ours to take.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || now - info.st_mtime < seconds)
            continue;
        if (::unlinkat(folderFd, item->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

int FileOperations::setOwner(int fd, unsigned owner, unsigned group)
{
    return lastError(::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)));
}

int FileOperations::setMode(int fd, unsigned mode)
{
    return lastError(::fchmod(fd, static_cast<mode_t>(mode)));
}

int FileOperations::write(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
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
    return lastError(::fsync(fd));
}

int FileOperations::close(int fd)
{
    // Linux releases the descriptor even when close is interrupted.
    const int result = ::close(fd);
    return result == 0 || errno == EINTR ? 0 : errno;
}

int FileOperations::renameNoReplace(const std::string &from, const std::string &to)
{
    return lastError(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
}

int FileOperations::link(const std::string &from, const std::string &to)
{
    return lastError(::link(from.c_str(), to.c_str()));
}

int FileOperations::rename(const std::string &from, const std::string &to)
{
    return lastError(std::rename(from.c_str(), to.c_str()));
}

int FileOperations::remove(const std::string &path)
{
    return lastError(::unlink(path.c_str()));
}

int FileOperations::makeFolder(const std::string &path, unsigned mode)
{
    return lastError(::mkdir(path.c_str(), static_cast<mode_t>(mode)));
}

int FileOperations::syncDirectory(const std::string &directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = lastError(::fsync(fd));
    ::close(fd);
    return error;
}

} // namespace files
