// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/atomicfile.h"

#include <cerrno>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/fileoperations.h"
#include "files/reasons.h"

namespace files {

namespace {

using Status = WriteResult::Status;

// A new picture gets the usual permissions, narrowed by the umask.
constexpr unsigned kNewFileMode = 0666;
// Until it takes an existing file's permissions, nobody else may read it.
constexpr unsigned kPrivateMode = 0600;
// A temporary file this old is no longer being written by anyone.
constexpr long long kStaleSeconds = 60 * 60;
// Few large writes instead of the encoders' many small ones.
constexpr std::size_t kBufferBytes = 1 << 16;

} // namespace

namespace {

// Why something that is not a regular file is not replaced.
Failure refusalFor(unsigned type)
{
    switch (type) {
    case S_IFDIR:
        return Failure::IsFolder;
    case S_IFCHR:
    case S_IFBLK:
        return Failure::IsDevice;
    default:
        return Failure::IsPipeOrSocket;
    }
}

// The file system cannot do this at all, as opposed to failing at it.
bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// O_TMPFILE refused: an older kernel says EISDIR, some file systems EOPNOTSUPP.
bool noUnnamedFiles(int error)
{
    return unsupported(error) || error == EISDIR;
}

std::string directoryOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Gives the named temporary file its final name unless that name is taken.
int nameWithoutReplacing(FileOperations &files, const std::string &temporary, const std::string &target)
{
    int error = files.renameNoReplace(temporary, target);
    if (!unsupported(error))
        return error;
    // NFS and some FUSE file systems rename only by replacing; a hard link
    // never replaces.
    error = files.link(temporary, target);
    if (error == 0) {
        files.remove(temporary);
        return 0;
    }
    // EPERM here: no hard links on this file system, though it may be written.
    if (!unsupported(error) && error != EPERM)
        return error;
    // Neither: a look just before the rename is the best left.
    if (files.entry(target))
        return EEXIST;
    return files.rename(temporary, target);
}

// The file as a sink the encoders write into; keeps the first error.
class FileSink : public ByteSink
{
public:
    FileSink(FileOperations &files, int fd)
        : m_files(files)
        , m_fd(fd)
    {
        m_buffer.reserve(kBufferBytes);
    }

    int error() const { return m_error; }

    bool flushBuffer()
    {
        if (!m_error && !m_buffer.empty())
            m_error = m_files.write(m_fd, m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return m_error == 0;
    }

    bool write(const char *data, std::size_t size) override
    {
        if (m_error)
            return false;
        if (m_buffer.size() + size > kBufferBytes && !flushBuffer())
            return false;
        if (size >= kBufferBytes) {
            m_error = m_files.write(m_fd, data, size);
            return m_error == 0;
        }
        m_buffer.insert(m_buffer.end(), data, data + size);
        return true;
    }

private:
    FileOperations &m_files;
    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

// Where a replacing write goes, or why it may not.
struct Destination {
    std::string path;
    std::optional<FileEntry> existing;
    Failure refusal = Failure::None;
};

Destination destinationFor(FileOperations &files, const std::string &path, Overwrite overwrite)
{
    Destination destination{path, files.entry(path)};
    if (overwrite == Overwrite::Never || !destination.existing)
        return destination;
    if (destination.existing->type == S_IFLNK) {
        // Written through, so that the link stays a link. A dangling one
        // (or a loop) is never followed, which would make a file where the
        // user never looked: the link itself is the name replaced.
        std::string resolved;
        if (files.resolve(path, resolved) != 0)
            return {path, std::nullopt};
        destination.path = resolved;
        destination.existing = files.entry(resolved);
        if (!destination.existing)
            return {path, std::nullopt};
    }
    if (destination.existing->type != S_IFREG)
        destination.refusal = refusalFor(destination.existing->type);
    return destination;
}

} // namespace

WriteResult writeFile(const std::string &path, const Encoder &encode, Overwrite overwrite)
{
    FileOperations files;
    return writeFile(path, encode, overwrite, files);
}

WriteResult writeFile(const std::string &path, const Encoder &encode, Overwrite overwrite, FileOperations &files)
{
    const Destination destination = destinationFor(files, path, overwrite);
    const std::string &target = destination.path;
    const std::string directory = directoryOf(target);
    auto failed = [&](int error) { return failureOf(error, directory); };

    if (destination.existing && overwrite == Overwrite::Never)
        return {Status::NameTaken};
    if (destination.refusal != Failure::None)
        return {Status::Failed, destination.refusal};
    const std::optional<FileEntry> &existing = destination.existing;
    // Replacing goes round a file's own write protection; it is kept.
    if (existing && files.checkWritable(target) != 0)
        return failed(EACCES);

    files.removeStaleTemporaries(directory, kStaleSeconds);
    const unsigned mode = existing ? kPrivateMode : kNewFileMode;
    int fd = -1;
    std::string temporary; // empty while the file has no name
    int error = files.createUnnamed(directory, mode, fd);
    if (error && noUnnamedFiles(error))
        error = files.createTemporary(directory, mode, fd, temporary);
    if (error)
        return failed(error);

    if (existing) {
        // Only root gives a file away; a member of the file's group may at
        // least give the group back. Where neither, the permissions are kept.
        if (files.setOwner(fd, existing->owner, existing->group) != 0)
            files.setOwner(fd, FileOperations::kKeep, existing->group);
        // After the owner: a change of owner clears the set-id bits.
        error = files.setMode(fd, existing->permissions);
    }
    bool encoded = false;
    if (!error) {
        FileSink sink(files, fd);
        try {
            encoded = encode(sink) && sink.flushBuffer();
        } catch (...) {
            // Out of memory, most likely: the caller says so; nothing stays.
            files.close(fd);
            if (!temporary.empty())
                files.remove(temporary);
            throw;
        }
        error = sink.error();
    }
    // The data reaches the disk before the file takes its name, so a crash
    // leaves either no file or the whole picture under the name.
    if (!error && encoded)
        error = files.sync(fd);
    if (!error && encoded && temporary.empty()) {
        error = overwrite == Overwrite::Never ? files.nameUnnamed(fd, target)
                                              : files.nameUnnamedTemporary(fd, directory, temporary);
    }
    // A named picture whose close failed cannot be vouched for either.
    const bool namedTarget = !error && encoded && temporary.empty();
    const int closeError = files.close(fd);
    if (!error && closeError && namedTarget)
        files.remove(target);
    if (!error)
        error = closeError;
    if (!error && encoded && !temporary.empty()) {
        error = overwrite == Overwrite::Never ? nameWithoutReplacing(files, temporary, target)
                                              : files.rename(temporary, target);
    }
    if (error || !encoded) {
        if (!temporary.empty())
            files.remove(temporary);
        if (error == EEXIST && overwrite == Overwrite::Never)
            return {Status::NameTaken};
        if (!error)
            return {Status::Failed, Failure::CannotEncode};
        return failed(error);
    }

    // Only now is the new name itself safe from a power cut.
    error = files.syncDirectory(directory);
    // A file system that cannot sync a folder, or a folder that may be
    // written but not read, gives the name no more safety than it has.
    if (error && !unsupported(error) && error != EACCES) {
        // A new picture we cannot vouch for is taken back; a replaced file
        // is gone already, so the new one stays.
        if (overwrite == Overwrite::Never)
            files.remove(target);
        return failed(error);
    }
    return {Status::Saved};
}

} // namespace files
