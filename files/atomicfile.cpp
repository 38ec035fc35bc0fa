// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/atomicfile.h"

#include <cerrno>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/fileoperations.h"
#include "files/reasons.h"

namespace files {

namespace {

using Status = WriteResult::Status;

// A new file gets the usual permissions, narrowed by the umask.
constexpr unsigned kNewFileMode = 0666;
// Until it takes an existing file's permissions, nobody else may read it.
constexpr unsigned kPrivateMode = 0600;
// A temporary file this old is no longer being written by anyone.
constexpr long long kStaleSeconds = 60 * 60;
// Few large writes instead of the encoders' many small ones.
constexpr std::size_t kBufferBytes = 1 << 16;
// Deeper than any real folder tree; a loop of ".." ends here.
constexpr int kMaxDepth = 4096;

const WriteResult kChanged{Status::Failed, Failure::Changed};

Identity identityOf(const FileEntry &entry)
{
    return {entry.device, entry.inode};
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

struct Split {
    std::string folder;
    std::string name;
};

Split split(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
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

// A descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(FileOperations &files) : m_files(files) {}
    ~Descriptor()
    {
        if (fd >= 0)
            m_files.close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd = -1;

private:
    FileOperations &m_files;
};

bool isMember(unsigned user, unsigned group)
{
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    return false;
}

// Whether `user` (or `group`) could have moved things about on the way to
// `folder`: owns a folder from it up to the root, or may write one that has
// no sticky bit. Such a user is never given a file we write: they could
// have put it where we did not mean to.
bool controlsAFolderAbove(FileOperations &files, int folder, unsigned user, unsigned group)
{
    Descriptor current(files);
    int at = folder;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const std::optional<FileEntry> here = files.entryOf(at);
        if (!here)
            return true;
        if (here->owner == user)
            return true;
        const bool sticky = here->permissions & S_ISVTX;
        if (!sticky && (here->permissions & S_IWOTH))
            return true;
        if (!sticky && (here->permissions & S_IWGRP) && (here->group == group || isMember(user, here->group)))
            return true;
        Descriptor parent(files);
        if (files.openParent(at, parent.fd) != 0)
            return true;
        const std::optional<FileEntry> above = files.entryOf(parent.fd);
        if (!above)
            return true;
        if (identityOf(*above) == identityOf(*here))
            return false; // the root
        std::swap(current.fd, parent.fd);
        at = current.fd;
    }
    return true;
}

// What one write does in its folder.
struct Plan {
    enum class Mode {
        New,     // Save: a taken name is NameTaken
        Free,    // Save As where nothing was: a taken name is Changed
        Replace, // Save As over `expected`
    };
    Mode mode = Mode::New;
    int folder = -1;
    std::string name;
    Identity expected;
    unsigned expectedType = S_IFREG;
};

// Names the named temporary `temporary` as `name` unless the name is taken.
int nameWithoutReplacing(FileOperations &files, int folder, const std::string &temporary, const std::string &name)
{
    int error = files.renameNoReplace(folder, temporary, name);
    if (!unsupported(error))
        return error;
    // NFS and some FUSE file systems rename only by replacing; a hard link
    // never replaces.
    error = files.link(folder, temporary, name);
    if (error == 0) {
        files.remove(folder, temporary);
        return 0;
    }
    // EPERM here: no hard links on this file system, though it may be written.
    if (!unsupported(error) && error != EPERM)
        return error;
    // Neither: a look just before the rename is the best left.
    if (files.entry(folder, name))
        return EEXIST;
    return files.rename(folder, temporary, name);
}

bool stillExpected(FileOperations &files, const Plan &plan, const std::string &name)
{
    const std::optional<FileEntry> now = files.entry(plan.folder, name);
    return now && now->type == plan.expectedType && identityOf(*now) == plan.expected;
}

// Puts the written temporary `temporary` in place of the expected file, and
// takes the old one away. Swapped in one step, what left the name is checked
// to be the file agreed to; anything else is swapped back. `temporary` is
// cleared when what it names is no longer ours to remove.
int replaceWith(FileOperations &files, const Plan &plan, std::string &temporary, bool &changed)
{
    int error = files.exchange(plan.folder, temporary, plan.name);
    if (unsupported(error)) {
        // No exchange on this file system: a look just before the rename.
        if (!stillExpected(files, plan, plan.name)) {
            changed = true;
            return 0;
        }
        error = files.rename(plan.folder, temporary, plan.name);
        if (!error)
            temporary.clear();
        return error;
    }
    if (error)
        return error;
    if (!stillExpected(files, plan, temporary)) {
        changed = true;
        // Whatever was put there meanwhile gets its name back; ours goes.
        error = files.exchange(plan.folder, temporary, plan.name);
        if (error)
            temporary.clear(); // theirs stays under the temporary name
        return error;
    }
    files.remove(plan.folder, temporary);
    temporary.clear();
    return 0;
}

WriteResult write(FileOperations &files, const Plan &plan, const Encoder &encode)
{
    const int folder = plan.folder;
    auto failed = [&](int error) { return failureIn(error, folder); };

    const std::optional<FileEntry> existing = files.entry(folder, plan.name);
    if (plan.mode == Plan::Mode::New && existing)
        return {Status::NameTaken};
    if (plan.mode == Plan::Mode::Free && existing)
        return kChanged;
    if (plan.mode == Plan::Mode::Replace && !stillExpected(files, plan, plan.name))
        return kChanged;
    // Replacing goes round a file's own write protection; it is kept.
    const bool replacingFile = plan.mode == Plan::Mode::Replace && plan.expectedType == S_IFREG;
    if (replacingFile && files.checkWritable(folder, plan.name) != 0)
        return failed(EACCES);

    files.removeStaleTemporaries(folder, kStaleSeconds);
    const unsigned mode = replacingFile ? kPrivateMode : kNewFileMode;
    int fd = -1;
    std::string temporary; // empty while the file has no name
    int error = files.createUnnamed(folder, mode, fd);
    if (error && noUnnamedFiles(error))
        error = files.createTemporary(folder, mode, fd, temporary);
    if (error)
        return failed(error);

    if (replacingFile) {
        unsigned permissions = existing->permissions;
        // Giving a file to ourselves hands nothing over.
        const bool ours = existing->owner == static_cast<unsigned>(::geteuid());
        if (ours || !controlsAFolderAbove(files, folder, existing->owner, existing->group)) {
            // Only root gives a file away; a member of the file's group may at
            // least give the group back. Where neither, the permissions are kept.
            if (files.setOwner(fd, existing->owner, existing->group) != 0)
                files.setOwner(fd, FileOperations::kKeep, existing->group);
        } else {
            // Kept ours, the file gets no set-id bits it had for its owner.
            permissions &= 0777;
        }
        // After the owner: a change of owner clears the set-id bits.
        error = files.setMode(fd, permissions);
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
                files.remove(folder, temporary);
            throw;
        }
        error = sink.error();
    }
    // The data reaches the disk before the file takes its name, so a crash
    // leaves either no file or the whole file under the name.
    if (!error && encoded)
        error = files.sync(fd);
    const bool replacing = plan.mode == Plan::Mode::Replace;
    if (!error && encoded && temporary.empty()) {
        error = replacing ? files.nameUnnamedTemporary(fd, folder, temporary)
                          : files.nameUnnamed(fd, folder, plan.name);
    }
    // A named file whose close failed cannot be vouched for either.
    const bool namedTarget = !error && encoded && temporary.empty();
    const int closeError = files.close(fd);
    if (!error && closeError && namedTarget)
        files.remove(folder, plan.name);
    if (!error)
        error = closeError;
    bool changed = false;
    if (!error && encoded && !temporary.empty()) {
        error = replacing ? replaceWith(files, plan, temporary, changed)
                          : nameWithoutReplacing(files, folder, temporary, plan.name);
    }
    if (error || !encoded || changed) {
        if (!temporary.empty())
            files.remove(folder, temporary);
        if (error == EEXIST && plan.mode == Plan::Mode::New)
            return {Status::NameTaken};
        if (changed || (error == EEXIST && plan.mode == Plan::Mode::Free))
            return kChanged;
        if (!error)
            return {Status::Failed, Failure::CannotEncode};
        return failed(error);
    }

    // Only now is the new name itself safe from a power cut.
    error = files.syncFolder(folder);
    // A file system that cannot sync a folder, or a folder that may be
    // written but not read, gives the name no more safety than it has.
    if (error && !unsupported(error) && error != EACCES) {
        // A new file we cannot vouch for is taken back; a replaced file
        // is gone already, so the new one stays.
        if (!replacing)
            files.remove(folder, plan.name);
        return failed(error);
    }
    return {Status::Saved};
}

} // namespace

HeldFolder::HeldFolder(const std::string &path, FileOperations &files)
    : m_files(files)
    , m_path(path)
{
    m_error = files.openFolder(path, m_fd);
    if (m_error)
        m_fd = -1;
}

HeldFolder::~HeldFolder()
{
    if (m_fd >= 0)
        m_files.close(m_fd);
}

WriteResult writeNewFile(const HeldFolder &folder, const std::string &name, const Encoder &encode,
                         FileOperations &files)
{
    if (folder.error())
        return failureOf(folder.error(), folder.path());
    Plan plan;
    plan.folder = folder.descriptor();
    plan.name = name;
    return write(files, plan, encode);
}

Consent lookAt(const std::string &path, FileOperations &files)
{
    Consent consent;
    const Split parts = split(path);
    const HeldFolder folder(parts.folder, files);
    auto refuse = [&](const WriteResult &why) {
        consent.refusal = why.reason;
        consent.errorNumber = why.errorNumber;
        return consent;
    };
    if (folder.error())
        return refuse(failureOf(folder.error(), parts.folder));
    const std::optional<FileEntry> folderEntry = files.entryOf(folder.descriptor());
    if (!folderEntry)
        return refuse(failureIn(errno, folder.descriptor()));
    consent.folder = identityOf(*folderEntry);
    const std::optional<FileEntry> at = files.entry(folder.descriptor(), parts.name);
    if (!at)
        return consent;
    consent.entry = identityOf(*at);
    if (at->type == S_IFREG) {
        consent.kind = Consent::Kind::File;
        // Where the file really is, for the question: the folder's path may
        // run through links.
        std::string resolvedFolder;
        if (files.resolve(parts.folder, resolvedFolder) == 0)
            consent.target = resolvedFolder == "/" ? "/" + parts.name : resolvedFolder + "/" + parts.name;
        return consent;
    }
    if (at->type != S_IFLNK)
        return refuse({Status::Failed, refusalFor(at->type)});
    // A link that leads nowhere (or round in a circle) is never followed,
    // which would make a file where the user never looked: the link itself
    // is the name replaced.
    std::string resolved;
    if (files.resolve(path, resolved) != 0) {
        consent.kind = Consent::Kind::DanglingLink;
        return consent;
    }
    const Split target = split(resolved);
    const HeldFolder targetFolder(target.folder, files);
    const std::optional<FileEntry> targetFolderEntry =
        targetFolder.error() ? std::nullopt : files.entryOf(targetFolder.descriptor());
    const std::optional<FileEntry> targetEntry =
        targetFolderEntry ? files.entry(targetFolder.descriptor(), target.name) : std::nullopt;
    if (!targetEntry) {
        consent.kind = Consent::Kind::DanglingLink;
        return consent;
    }
    if (targetEntry->type != S_IFREG)
        return refuse({Status::Failed, refusalFor(targetEntry->type)});
    consent.kind = Consent::Kind::Link;
    consent.target = resolved;
    consent.targetFolder = identityOf(*targetFolderEntry);
    consent.targetEntry = identityOf(*targetEntry);
    return consent;
}

WriteResult writeAgreedFile(const std::string &path, const Consent &consent, const Encoder &encode,
                            FileOperations &files)
{
    if (consent.refusal != Failure::None)
        return {Status::Failed, consent.refusal, consent.errorNumber};
    const Split parts = split(path);
    // The folder as the user typed or browsed it, links followed: it must
    // still be the one the question was about.
    const HeldFolder folder(parts.folder, files);
    if (folder.error())
        return failureOf(folder.error(), parts.folder);
    const std::optional<FileEntry> folderEntry = files.entryOf(folder.descriptor());
    if (!folderEntry || identityOf(*folderEntry) != consent.folder)
        return kChanged;

    Plan plan;
    plan.folder = folder.descriptor();
    plan.name = parts.name;
    switch (consent.kind) {
    case Consent::Kind::Nothing:
        plan.mode = Plan::Mode::Free;
        return write(files, plan, encode);
    case Consent::Kind::File:
        plan.mode = Plan::Mode::Replace;
        plan.expected = consent.entry;
        return write(files, plan, encode);
    case Consent::Kind::DanglingLink:
        plan.mode = Plan::Mode::Replace;
        plan.expected = consent.entry;
        plan.expectedType = S_IFLNK;
        return write(files, plan, encode);
    case Consent::Kind::Link:
        break;
    }
    // Through the link: it must still be the link asked about, and the file
    // it led to is reached by a path on which nothing is followed.
    const std::optional<FileEntry> link = files.entry(folder.descriptor(), parts.name);
    if (!link || link->type != S_IFLNK || identityOf(*link) != consent.entry)
        return kChanged;
    const Split target = split(consent.target);
    int targetFd = -1;
    if (const int error = files.openFolderWithoutLinks(target.folder, targetFd)) {
        if (error == ELOOP || error == ENOTDIR || error == ENOENT)
            return kChanged;
        return failureOf(error, target.folder);
    }
    struct Closing {
        FileOperations &files;
        int fd;
        ~Closing() { files.close(fd); }
    } closing{files, targetFd};
    const std::optional<FileEntry> targetFolder = files.entryOf(targetFd);
    if (!targetFolder || identityOf(*targetFolder) != consent.targetFolder)
        return kChanged;
    plan.mode = Plan::Mode::Replace;
    plan.folder = targetFd;
    plan.name = target.name;
    plan.expected = consent.targetEntry;
    return write(files, plan, encode);
}

} // namespace files
