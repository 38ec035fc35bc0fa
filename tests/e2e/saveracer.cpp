// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Another user racing a save, until killed: plants a symbolic link at LINK
// leading to TARGET and removes it again, over and over.
// Usage: saveracer LINK TARGET

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: saveracer LINK TARGET\n");
        return 2;
    }
    for (;;) {
        ::symlink(argv[2], argv[1]);
        // Only its own link goes; a picture saved there stays.
        struct stat info;
        if (::lstat(argv[1], &info) == 0 && S_ISLNK(info.st_mode))
            ::unlink(argv[1]);
    }
}
