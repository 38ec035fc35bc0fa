// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace files {

// What is at a path, the path itself when it is a symbolic link.
struct FileEntry {
    unsigned type = 0;        // the S_IFMT bits
    unsigned permissions = 0; // the 07777 bits
    unsigned owner = 0;
    unsigned group = 0;
};

// The system calls a file is written with, one virtual function each
// so that tests can record their order or make one of them fail. Paths are
// in the file system's own encoding. Every call that can fail returns 0 or the
// errno value of the failure.
class FileOperations
{
public:
    // For setOwner: leave this one as it is.
    static constexpr unsigned kKeep = static_cast<unsigned>(-1);

    virtual ~FileOperations() = default;

    // Whatever is at `path`, a dangling symbolic link included; nullopt when
    // nothing is there.
    virtual std::optional<FileEntry> entry(const std::string &path);
    // The path with every symbolic link followed; ENOENT when a link dangles.
    virtual int resolve(const std::string &path, std::string &resolved);
    // 0 when this process may write the file at `path`.
    virtual int checkWritable(const std::string &path);
    // Opens a new file in `directory` that has no name yet (a crash takes it
    // with it), with `mode` narrowed by the umask; sets `fd`. EOPNOTSUPP (or
    // EISDIR, EINVAL on old systems) where the file system cannot.
    virtual int createUnnamed(const std::string &directory, unsigned mode, int &fd);
    // Gives the unnamed file `fd` the name `path`; EEXIST when it is taken.
    virtual int nameUnnamed(int fd, const std::string &path);
    // Gives the unnamed file `fd` a new hidden temporary name in `directory`;
    // sets `path` (left empty on failure).
    virtual int nameUnnamedTemporary(int fd, const std::string &directory, std::string &path);
    // Creates a new, empty, hidden temporary file in `directory` with `mode`
    // (which the umask narrows) and opens it for writing; sets `fd` and `path`
    // (left empty on failure).
    virtual int createTemporary(const std::string &directory, unsigned mode, int &fd, std::string &path);
    // Removes the hidden temporary files of this program in `directory` that
    // belong to this user and are older than `seconds`: what a crash between
    // writing and naming left. Returns how many went.
    virtual int removeStaleTemporaries(const std::string &directory, long long seconds);
    // Gives the file to `owner` and `group` (either may be kKeep).
    virtual int setOwner(int fd, unsigned owner, unsigned group);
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
    // A new folder `path` with `mode` (which the umask narrows); EEXIST when
    // something has that name.
    virtual int makeFolder(const std::string &path, unsigned mode);
    // Waits until the names in `directory` are on the disk.
    virtual int syncDirectory(const std::string &directory);
};

// Whether `name` (without folder) is one of the hidden temporary names
// createTemporary and nameUnnamedTemporary give.
bool isTemporaryName(const std::string &name);

} // namespace files
