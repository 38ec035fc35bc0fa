// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace filetesting {

// A fresh folder, removed with all it holds at the end.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::string &path() const { return m_path; }
    std::string filePath(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The bytes of the file at `path` (links followed); "<none>" when it cannot be read.
std::string contentsOf(const std::string &path);
// Makes the file at `path` hold `bytes`; false when it cannot.
bool putFile(const std::string &path, const std::string &bytes);
// The names in `folder`, hidden ones included, sorted.
std::vector<std::string> entries(const std::string &folder);
// The 07777 bits of what `path` leads to; 0 when nothing.
unsigned modeOf(const std::string &path);
// Sets both times of `path` itself (not of a link's target) to `seconds` since the epoch.
bool setTimes(const std::string &path, long long seconds);

} // namespace filetesting
