#include "picture/picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <string>

#include "picture/fileoperations.h"

namespace picture {

namespace {

using drawing::SaveFailure;
using drawing::SaveResult;
using Status = SaveResult::Status;

// A new picture gets the usual permissions, narrowed by the umask.
constexpr unsigned kNewFileMode = 0666;
// Until it takes an existing file's permissions, nobody else may read it.
constexpr unsigned kPrivateMode = 0600;

// Why a step failed; the errno value itself only where no reason fits.
SaveResult failure(int error, const QString &directory)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return {Status::Failed, SaveFailure::NoPermission};
    case ENOSPC:
    case EDQUOT:
        return {Status::Failed, SaveFailure::DiskFull};
    case EROFS:
        return {Status::Failed, SaveFailure::ReadOnly};
    case ENOENT:
    case ENOTDIR:
        // Some folders (/proc) answer so although they are there.
        if (!QFileInfo(directory).isDir())
            return {Status::Failed, QFileInfo(directory).exists() ? SaveFailure::NotAFolder : SaveFailure::NoFolder};
        break;
    case ENAMETOOLONG:
        return {Status::Failed, SaveFailure::NameTooLong};
    case EISDIR:
        return {Status::Failed, SaveFailure::IsFolder};
    case ELOOP:
    case EMLINK:
        return {Status::Failed, SaveFailure::TooManyLinks};
    case EIO:
        return {Status::Failed, SaveFailure::InputOutput};
    case EMFILE:
    case ENFILE:
        return {Status::Failed, SaveFailure::TooManyFiles};
    case ENOMEM:
        return {Status::Failed, SaveFailure::NoMemory};
    case EBUSY:
    case ETXTBSY:
        return {Status::Failed, SaveFailure::Busy};
    default:
        break;
    }
    return {Status::Failed, SaveFailure::Other, error};
}

// The file system cannot do this at all, as opposed to failing at it.
bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Gives the temporary file its final name unless that name is taken.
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
    if (files.entryMode(target))
        return EEXIST;
    return files.rename(temporary, target);
}

// Where a replacing write really goes: through symbolic links to their
// target, so that the link stays a link.
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

SaveResult writePictureFile(const QString &path, const QByteArray &bytes, Overwrite overwrite)
{
    FileOperations files;
    return writePictureFile(path, bytes, overwrite, files);
}

SaveResult writePictureFile(const QString &path, const QByteArray &bytes, Overwrite overwrite,
                                     FileOperations &files)
{
    const QString targetPath = overwrite == Overwrite::Allowed ? resolvedTarget(path) : path;
    const QString directoryPath = QFileInfo(targetPath).absolutePath();
    const std::string target = QFile::encodeName(targetPath).toStdString();
    const std::string directory = QFile::encodeName(directoryPath).toStdString();
    auto failed = [&](int error) { return failure(error, directoryPath); };

    const std::optional<unsigned> existingMode = files.entryMode(target);
    if (existingMode && overwrite == Overwrite::Never)
        return {Status::NameTaken};
    // Replacing goes round a file's own write protection; it is kept.
    if (existingMode && !QFileInfo(targetPath).isWritable())
        return failed(EACCES);

    int fd = -1;
    std::string temporary;
    if (const int error = files.createTemporary(directory, existingMode ? kPrivateMode : kNewFileMode, fd, temporary))
        return failed(error);

    // The data reaches the disk before the file takes its name, so a crash
    // leaves either no file or the whole picture under the name.
    int error = existingMode ? files.setMode(fd, *existingMode) : 0;
    if (!error)
        error = files.write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!error)
        error = files.sync(fd);
    const int closeError = files.close(fd);
    if (!error)
        error = closeError;
    if (!error)
        error = overwrite == Overwrite::Never ? nameWithoutReplacing(files, temporary, target)
                                              : files.rename(temporary, target);
    if (error) {
        files.remove(temporary);
        if (error == EEXIST && overwrite == Overwrite::Never)
            return {Status::NameTaken};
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

} // namespace picture
