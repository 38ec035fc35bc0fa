// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Two users racing one save: this process (root) saves into a folder another
// user owns while that user plants links or exchanges folders. Each save has
// a tree of its own: a root-only file in a mode 700 folder, a root-owned
// folder with a file and a link in it, and the other user's folder "theirs"
// holding "sub" (their folder, with their file real.png and their link
// link.png to it) and "swap" (a link to the root-owned folder).

#include <functional>
#include <string>

namespace saverace {

struct Figures {
    int saves = 0;
    int saved = 0;          // the writer said it saved
    int refused = 0;        // ... that it did not
    int outsideChanged = 0; // a file outside the chosen folder changed (root-only secret, root's folder)
    int theirs = 0;         // a file in root's folder came to belong to the other user
    int misplaced = 0;      // said saved, but the picture is not where the user chose
};

// PlantedLink: the picture goes to theirs/sub/new.png, free at the question;
// the other user plants and removes a link there to the root-only file.
// ExchangedFolder: the picture goes over theirs/sub/link.png (agreed to at
// the question); the other user keeps exchanging "sub" and "swap".
enum class Scenario { PlantedLink, ExchangedFolder };

// `ask` runs before the other user starts (the question); `save` writes the
// picture at the path and says whether the writer reported it saved.
struct Saver {
    std::function<void(const std::string &path)> ask;
    std::function<bool(const std::string &path)> save;
};

// Runs `saves` saves of `bytes` for `scenario`, the user `uid` racing each;
// needs root. Throws std::runtime_error when the trees cannot be made.
Figures run(Scenario scenario, int saves, unsigned uid, const Saver &saver, const std::string &bytes);

} // namespace saverace
