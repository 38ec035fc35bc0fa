// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "files/results.h"

namespace files {

class FileOperations;

// Makes the folder `path` and each missing one above it, as mkdir -p does.
// Ready when a folder is there afterwards; otherwise why not.
FolderResult makeFolders(const std::string &path, FileOperations &files);

} // namespace files
