// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/reasons.h"

#include <cerrno>
#include <sys/stat.h>

namespace files {

namespace {

using Status = WriteResult::Status;

// `folder` is what stat said of the folder, or null when there is none.
WriteResult reasonFor(int error, const struct stat *folder)
{
    // A folder removed while it was being saved into answers EPERM or
    // ENOENT, whatever the rights.
    if (folder && S_ISDIR(folder->st_mode) && folder->st_nlink == 0)
        return {Status::Failed, Failure::NoFolder};
    switch (error) {
    case EACCES:
    case EPERM:
        return {Status::Failed, Failure::NoPermission};
    case ENOSPC:
    case EDQUOT:
        return {Status::Failed, Failure::DiskFull};
    case EROFS:
        return {Status::Failed, Failure::ReadOnly};
    case ENOENT:
    case ENOTDIR:
        // Some folders (/proc) answer so although they are there.
        if (!folder)
            return {Status::Failed, Failure::NoFolder};
        if (!S_ISDIR(folder->st_mode))
            return {Status::Failed, Failure::NotAFolder};
        break;
    case ENAMETOOLONG:
        return {Status::Failed, Failure::NameTooLong};
    case EISDIR:
        return {Status::Failed, Failure::IsFolder};
    case ELOOP:
    case EMLINK:
        return {Status::Failed, Failure::TooManyLinks};
    case EIO:
        return {Status::Failed, Failure::InputOutput};
    case EMFILE:
    case ENFILE:
        return {Status::Failed, Failure::TooManyFiles};
    case ENOMEM:
        return {Status::Failed, Failure::OutOfMemory};
    case EBUSY:
    case ETXTBSY:
        return {Status::Failed, Failure::Busy};
    default:
        break;
    }
    return {Status::Failed, Failure::Other, error};
}

} // namespace

WriteResult failureOf(int error, const std::string &directory)
{
    struct stat folder;
    return reasonFor(error, ::stat(directory.c_str(), &folder) == 0 ? &folder : nullptr);
}

WriteResult failureIn(int error, int folder)
{
    struct stat info;
    return reasonFor(error, ::fstat(folder, &info) == 0 ? &info : nullptr);
}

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

} // namespace files
