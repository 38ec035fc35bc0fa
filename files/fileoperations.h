// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace files {

// What is at a name, the name itself when it is a symbolic link.
struct FileEntry {
    unsigned type = 0;        // the S_IFMT bits
    unsigned permissions = 0; // the 07777 bits
    unsigned owner = 0;
    unsigned group = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long links = 0; // 0 for a folder removed while held open
};

// The system calls a file is written with, one virtual function each so that
// tests can record their order or make one of them fail. Every step after a
// folder is opened refers to that folder's descriptor and a name in it,
// never to a path: a folder renamed or swapped for a link meanwhile cannot
// redirect it. Names and paths are in the file system's own encoding. Every
// call that can fail returns 0 or the errno value of the failure.
class FileOperations
{
public:
    // For setOwner: leave this one as it is.
    static constexpr unsigned kKeep = static_cast<unsigned>(-1);

    virtual ~FileOperations() = default;

    // Holds the folder `path` open (O_PATH), following symbolic links on
    // the way as the user's own path does; sets `folder`.
    virtual int openFolder(const std::string &path, int &folder);
    // The same for an absolute `path` that must hold no symbolic link at
    // all (one resolved earlier); ELOOP when a part of it has become one.
    virtual int openFolderWithoutLinks(const std::string &path, int &folder);
    // The folder that holds `folder`; itself at the root.
    virtual int openParent(int folder, int &parent);
    // What the descriptor `fd` refers to.
    virtual std::optional<FileEntry> entryOf(int fd);
    // Whatever is at `name` in `folder`, a dangling symbolic link included;
    // nullopt when nothing is there.
    virtual std::optional<FileEntry> entry(int folder, const std::string &name);
    // The path with every symbolic link followed; ENOENT when a link dangles.
    // Only for a question to the user, never for a write.
    virtual int resolve(const std::string &path, std::string &resolved);
    // 0 when this process may write the file at `name` itself (no link followed).
    virtual int checkWritable(int folder, const std::string &name);
    // Opens a new file in `folder` that has no name yet (a crash takes it
    // with it), with `mode` narrowed by the umask; sets `fd`. EOPNOTSUPP (or
    // EISDIR, EINVAL on old systems) where the file system cannot.
    virtual int createUnnamed(int folder, unsigned mode, int &fd);
    // Gives the unnamed file `fd` the name `name` in `folder`; EEXIST when it is taken.
    virtual int nameUnnamed(int fd, int folder, const std::string &name);
    // Gives the unnamed file `fd` a new hidden temporary name in `folder`;
    // sets `name` (left empty on failure).
    virtual int nameUnnamedTemporary(int fd, int folder, std::string &name);
    // Creates a new, empty, hidden temporary file in `folder` with `mode`
    // (which the umask narrows), never through a link, and opens it for
    // writing; sets `fd` and `name` (left empty on failure).
    virtual int createTemporary(int folder, unsigned mode, int &fd, std::string &name);
    // Removes the hidden temporary files of this program in `folder` that
    // belong to this user and are older than `seconds` by the process's
    // clock: what a crash between writing and naming left. Returns how many went.
    virtual int removeStaleTemporaries(int folder, long long seconds);
    // Gives the file to `owner` and `group` (either may be kKeep).
    virtual int setOwner(int fd, unsigned owner, unsigned group);
    // Sets the permission bits exactly, whatever the umask.
    virtual int setMode(int fd, unsigned mode);
    // All `size` bytes, or an error.
    virtual int write(int fd, const char *data, std::size_t size);
    // Waits until the file's data and size are on the disk.
    virtual int sync(int fd);
    virtual int close(int fd);
    // Gives `from` the name `to` in `folder` unless `to` exists (EEXIST
    // then). EINVAL or ENOSYS when the file system cannot do it in one step.
    virtual int renameNoReplace(int folder, const std::string &from, const std::string &to);
    // Swaps what the names `a` and `b` in `folder` hold, in one step. EINVAL
    // or ENOSYS when the file system cannot.
    virtual int exchange(int folder, const std::string &a, const std::string &b);
    // A second name `to` for `from` in `folder`; EEXIST when `to` exists.
    virtual int link(int folder, const std::string &from, const std::string &to);
    // Gives `from` the name `to` in `folder`, replacing what is there.
    virtual int rename(int folder, const std::string &from, const std::string &to);
    virtual int remove(int folder, const std::string &name);
    // A new folder `path` with `mode` (which the umask narrows); EEXIST when
    // something has that name.
    virtual int makeFolder(const std::string &path, unsigned mode);
    // Waits until the names in `folder` are on the disk.
    virtual int syncFolder(int folder);
};

// Whether `name` (without folder) is one of the hidden temporary names
// createTemporary and nameUnnamedTemporary give.
bool isTemporaryName(const std::string &name);

} // namespace files
