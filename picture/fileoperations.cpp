/*
 * Wraps the POSIX and Linux calls for putting a file on disk under a temporary name and then
 * giving it its final one. Failures come back as errno values, taken right after the failing call,
 * before another call can change errno. The functions share no state: the caller holds the
 * descriptor and path from createTemporary() and passes them on.
 */
#include "picture/fileoperations.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace picture {

namespace {

int lastError(int result)
{
    // A successful call leaves errno as it was, so it is read only after a failure.
    return result == 0 ? 0 : errno;
}

} // namespace

std::optional<unsigned> FileOperations::entryMode(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    // Drops the file type and keeps the permission, set-id and sticky bits.
    return static_cast<unsigned>(info.st_mode & 07777);
}

int FileOperations::createTemporary(const std::string &directory, unsigned mode, int &fd, std::string &path)
{
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = "/.Zelvorin-";
        // The array's size counts the closing NUL; without the - 1 that could be drawn too.
        for (int i = 0; i < 8; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        path = directory + name + ".part";
        // O_EXCL makes open fail on a name already taken, even by a symbolic link, so no existing
        // file is opened; only that failure is worth another name.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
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
        // write may take fewer bytes than asked; the loop goes on with the rest.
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

int FileOperations::syncDirectory(const std::string &directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The error is fetched before close, which could overwrite errno.
    const int error = lastError(::fsync(fd));
    ::close(fd);
    return error;
}

} // namespace picture
