// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "files/results.h"

namespace files {

// Which file, folder or link a name referred to: device and inode.
struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const Identity &) const = default;
};

// What the user was asked about before a Save As, and so agreed to; the
// write does that or nothing (Failure::Changed).
struct Consent {
    enum class Kind {
        Nothing,      // the name was free: it is never replaced
        File,         // a regular file: replaced only while it is still `entry`
        Link,         // a link to the regular file `target`: that file is replaced
        DanglingLink, // a link that leads nowhere: the link itself is replaced
    };
    Kind kind = Kind::Nothing;
    // Not None when the name may not be written at all (a folder, a device,
    // a folder that is missing...): nothing is asked then.
    Failure refusal = Failure::None;
    int errorNumber = 0; // for Failure::Other
    Identity folder;     // the folder the name is in
    Identity entry;      // the file or link at the name
    // The path of the file that will be overwritten, with no link on it
    // (File: its folder's path resolved; Link: the file the link leads to).
    std::string target;
    Identity targetFolder;
    Identity targetEntry;
};

} // namespace files
