// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/saverace.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace saverace {

namespace {

// Races a save supplied by the caller, run as root, against a forked child that has become another
// user, and counts what came of it. For each save, run() builds a fresh tree, lets the caller ask,
// forks the other user's loop and waits for one byte on a pipe before saving. It then kills and
// reaps the child, so the tree has stopped changing when it is inspected. The inode numbers noted
// by makeTree() and its handle on the other user's folder are what the outcome is judged against.
void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void putFile(const std::string &path, const std::string &bytes, unsigned mode, unsigned uid)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    check(fd >= 0, "open");
    check(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write");
    // The umask may have narrowed the mode given to open, so fchmod sets it exactly. The uid
    // doubles as the group id.
    check(::fchown(fd, uid, uid) == 0 && ::fchmod(fd, mode) == 0, "fchown");
    ::close(fd);
}

std::string contentsAt(int folder, const char *name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return "<none>";
    std::string bytes;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, std::size_t(n));
    ::close(fd);
    return bytes;
}

struct Entry {
    std::string name;
    struct stat info;
};

std::vector<Entry> entriesOf(const std::string &folder)
{
    std::vector<Entry> found;
    for (const auto &item : std::filesystem::directory_iterator(folder)) {
        Entry entry{item.path().filename().string(), {}};
        ::lstat(item.path().c_str(), &entry.info);
        found.push_back(entry);
    }
    return found;
}

// One save's own tree (see saverace.h), so that every save is judged on its own.
struct Tree {
    std::string base, rootOnly, secret, rootDir, theirs, sub;
    struct stat secretBefore, rootRealBefore;
    int subFd = -1; // the other user's real folder, wherever its name went
};

// The caller must close subFd and remove base. Each n needs a name still free under top, since
// mkdir fails on an existing folder.
Tree makeTree(const std::string &top, int n, unsigned uid)
{
    Tree t;
    t.base = top + "/" + std::to_string(n);
    t.rootOnly = t.base + "/rootonly";
    t.secret = t.rootOnly + "/secret";
    t.rootDir = t.base + "/rootdir";
    t.theirs = t.base + "/theirs";
    t.sub = t.theirs + "/sub";
    check(::mkdir(t.base.c_str(), 0755) == 0, "mkdir base");
    check(::mkdir(t.rootOnly.c_str(), 0700) == 0, "mkdir rootonly");
    putFile(t.secret, "secret", 0600, 0);
    check(::mkdir(t.rootDir.c_str(), 0755) == 0, "mkdir rootdir");
    putFile(t.rootDir + "/real.png", "root's", 0644, 0);
    check(::symlink("real.png", (t.rootDir + "/link.png").c_str()) == 0, "symlink");
    check(::mkdir(t.theirs.c_str(), 0755) == 0 && ::chown(t.theirs.c_str(), uid, uid) == 0, "mkdir theirs");
    check(::mkdir(t.sub.c_str(), 0755) == 0 && ::chown(t.sub.c_str(), uid, uid) == 0, "mkdir sub");
    putFile(t.sub + "/real.png", "theirs", 0644, uid);
    check(::symlink("real.png", (t.sub + "/link.png").c_str()) == 0, "symlink");
    check(::lchown((t.sub + "/link.png").c_str(), uid, uid) == 0, "lchown");
    // With "sub" and "swap" exchanged, theirs/sub/link.png leads to rootdir/link.png and so to
    // root's real.png. Both folders use the same names, so the path resolves either way.
    check(::symlink(t.rootDir.c_str(), (t.theirs + "/swap").c_str()) == 0, "symlink swap");
    check(::lchown((t.theirs + "/swap").c_str(), uid, uid) == 0, "lchown");
    ::stat(t.secret.c_str(), &t.secretBefore);
    ::stat((t.rootDir + "/real.png").c_str(), &t.rootRealBefore);
    // The handle stays on this folder through renames, so the result can be found whatever "sub"
    // names later.
    t.subFd = ::open(t.sub.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    check(t.subFd >= 0, "open sub");
    return t;
}

// Groups go before the user id, because setuid takes away the right to change them. The loop has
// no exit of its own and runs until run() kills the process.
[[noreturn]] void attack(Scenario scenario, const Tree &t, unsigned uid, int ready)
{
    // The other user, with no group or right of root's left.
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        ::_exit(3);
    const int theirs = ::open(t.theirs.c_str(), O_PATH | O_DIRECTORY);
    const std::string planted = t.sub + "/new.png";
    bool told = false;
    for (;;) {
        // When a saved picture already holds the name, symlink fails and leaves it alone. In the
        // other scenario, RENAME_EXCHANGE swaps both names in one step, so neither is missing in
        // between.
        if (scenario == Scenario::PlantedLink) {
            ::symlink(t.secret.c_str(), planted.c_str());
            // Only its own link goes: a picture saved meanwhile stays.
            struct stat info;
            if (::lstat(planted.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
                ::unlink(planted.c_str());
        } else {
            ::renameat2(theirs, "sub", theirs, "swap", RENAME_EXCHANGE);
        }
        // Once it has begun, the save may start.
        if (!told)
            told = ::write(ready, "x", 1) == 1;
    }
}

} // namespace

Figures run(Scenario scenario, int saves, unsigned uid, const Saver &saver, const std::string &bytes)
{
    char top[] = "/tmp/zelvorin-race.XXXXXX";
    check(::mkdtemp(top) != nullptr, "mkdtemp");
    // mkdtemp makes the folder 0700, which would keep the other user from reaching their own
    // folder below it.
    check(::chmod(top, 0755) == 0, "chmod");
    Figures figures;
    for (int n = 0; n < saves; ++n) {
        Tree t = makeTree(top, n, uid);
        const std::string path = t.sub + (scenario == Scenario::PlantedLink ? "/new.png" : "/link.png");
        saver.ask(path);
        int pipe[2];
        check(::pipe2(pipe, O_CLOEXEC) == 0, "pipe");
        const pid_t child = ::fork();
        check(child >= 0, "fork");
        if (child == 0)
            attack(scenario, t, uid, pipe[1]);
        char c;
        check(::read(pipe[0], &c, 1) == 1, "the other user did not start");
        const bool saved = saver.save(path);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipe[0]);
        ::close(pipe[1]);

        ++figures.saves;
        (saved ? figures.saved : figures.refused)++;
        struct stat secret, real;
        // The inode shows a replacement even when the new file has the same text, the bytes show a
        // write in place, and the count shows an extra file left beside it.
        const bool secretSame = ::stat(t.secret.c_str(), &secret) == 0 && secret.st_ino == t.secretBefore.st_ino
            && contentsAt(AT_FDCWD, t.secret.c_str()) == "secret" && entriesOf(t.rootOnly).size() == 1;
        bool rootSame = ::lstat((t.rootDir + "/real.png").c_str(), &real) == 0
            && real.st_ino == t.rootRealBefore.st_ino
            && contentsAt(AT_FDCWD, (t.rootDir + "/real.png").c_str()) == "root's";
        bool theirsInRoot = false;
        const auto inRoot = entriesOf(t.rootDir);
        // The two entries are real.png and link.png, so a stray third one counts as a change.
        rootSame = rootSame && inRoot.size() == 2;
        // The uid must not be 0, or root's own files would match here.
        for (const Entry &e : inRoot)
            theirsInRoot |= e.info.st_uid == uid;
        figures.outsideChanged += !(secretSame && rootSame);
        figures.theirs += theirsInRoot;
        if (saved) {
            // The save over link.png is expected to land in the link's target, real.png, with the
            // link followed.
            const char *name = scenario == Scenario::PlantedLink ? "new.png" : "real.png";
            struct stat at;
            // The loop may have been stopped with the names exchanged, so the lookup goes through
            // subFd and not the path. A picture that ended up in rootdir therefore counts as
            // misplaced.
            const bool there = ::fstatat(t.subFd, name, &at, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(at.st_mode)
                && contentsAt(t.subFd, name) == bytes;
            figures.misplaced += !there;
        }
        ::close(t.subFd);
        // remove_all deletes "swap" as a link and does not follow it.
        std::filesystem::remove_all(t.base);
    }
    std::filesystem::remove_all(top);
    return figures;
}

} // namespace saverace
