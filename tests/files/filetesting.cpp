// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/filetesting.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace filetesting {

// Gives tests a scratch folder that lives as long as its object, with thin wrappers over POSIX
// calls to write, read, list and stamp files. A folder that cannot be made throws, whereas the
// file helpers answer failure through their return value, such as false, 0 or a marker string.
// They share no state, so each call needs the full path.
TemporaryFolder::TemporaryFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelvorin-files.XXXXXX";
    // mkdtemp overwrites the six X's in place, so after this call the pattern holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::string contentsOf(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<none>";
    std::string bytes;
    char buffer[1 << 14];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

bool putFile(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // close comes first in the condition, so the descriptor is released even after a failed write.
    return ::close(fd) == 0 && written;
}

std::vector<std::string> entries(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *item = ::readdir(dir)) {
            const std::string name = item->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir promises no order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

unsigned modeOf(const std::string &path)
{
    struct stat info;
    // The mask drops the file type: 0100644 gives 0644.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool setTimes(const std::string &path, long long seconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace filetesting
