#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace picture {

// The system calls a picture file is written with, one virtual function each
// so that tests can record their order or make one of them fail. Paths are
// in the file system's own encoding. Every call that can fail returns 0 or the
// errno value of the failure.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // The permission bits of whatever is at `path`, a dangling symbolic link
    // included; nullopt when nothing is there.
    virtual std::optional<unsigned> entryMode(const std::string &path);
    // Creates a new, empty, hidden file in `directory` with `mode` (which the
    // umask narrows) and opens it for writing; sets `fd` and `path`.
    virtual int createTemporary(const std::string &directory, unsigned mode, int &fd, std::string &path);
    // Sets the permission bits exactly, whatever the umask.
    virtual int setMode(int fd, unsigned mode);
    // All `size` bytes, or an error.
    virtual int write(int fd, const char *data, std::size_t size);
    // Waits until the file's data and size are on the disk.
    virtual int sync(int fd);
    virtual int close(int fd);
    // Gives `from` the name `to` unless `to` exists (EEXIST then). EINVAL or
    // ENOSYS when the file system cannot do it in one step.
    virtual int renameNoReplace(const std::string &from, const std::string &to);
    // A second name `to` for `from`; EEXIST when `to` exists.
    virtual int link(const std::string &from, const std::string &to);
    // Gives `from` the name `to`, replacing a file there.
    virtual int rename(const std::string &from, const std::string &to);
    virtual int remove(const std::string &path);
    // Waits until the names in `directory` are on the disk.
    virtual int syncDirectory(const std::string &directory);
};

} // namespace picture
