// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/folders.h"

#include <cerrno>
#include <sys/stat.h>

#include "files/fileoperations.h"
#include "files/reasons.h"

namespace files {

namespace {

FolderResult asFolderResult(const WriteResult &failed)
{
    return {FolderResult::Status::Failed, failed.reason, failed.errorNumber};
}

} // namespace

FolderResult makeFolders(const std::string &path, FileOperations &files)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (const int error = files.makeFolder(folder, 0777); error != 0 && error != EEXIST)
            return asFolderResult(failureOf(error, folder));
        if (slash == std::string::npos)
            break;
    }
    // What is there at the end must be a folder, also through a link.
    int fd = -1;
    if (files.openFolder(path, fd) != 0)
        return {FolderResult::Status::Failed, Failure::NoFolder};
    files.close(fd);
    return {FolderResult::Status::Ready};
}

} // namespace files
