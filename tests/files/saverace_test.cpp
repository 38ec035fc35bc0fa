// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdio>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "files/atomicfile.h"
#include "files/fileoperations.h"
#include "files/saverace.h"

namespace files {
namespace {

// Enough for the old writer, which looked at names again at write time, to
// be caught several times over in every scenario; a few seconds in all.
constexpr int kSaves = 300;

// Saves one picture many times as one user while another user interferes, once per scenario, and
// checks the counts that come back. The test hands saverace::run two callbacks: the first looks at
// a path and stores a Consent, the second writes under that stored Consent. The Consent is the
// state they share, so a look has to come before the write that relies on it.
class ASaveRacedByAnotherUser : public ::testing::TestWithParam<saverace::Scenario>
{
};

TEST_P(ASaveRacedByAnotherUser, ChangesNothingOutsideTheChosenFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to save as one user while another (nobody) races the save; "
                        "run the tests as root to check this.";
    // getpwnam gives null when there is no such user. Its result lives in static storage that a
    // later lookup may overwrite.
    const passwd *other = ::getpwnam("nobody");
    if (!other)
        GTEST_SKIP() << "No user nobody to race the save.";
    const std::string picture = "\x89PNG" + std::string(5000, 'x');
    FileOperations files;
    Consent consent;
    // Both callbacks capture locals by reference, so the saver must not outlive this test body.
    const saverace::Saver saver{
        [&](const std::string &path) { consent = lookAt(path, files); },
        [&](const std::string &path) {
            // Every status other than Saved comes back as false.
            return writeAgreedFile(path, consent, [&](ByteSink &sink) {
                       return sink.write(picture.data(), picture.size());
                   }, files).status == WriteResult::Status::Saved;
        }};
    const saverace::Figures figures = saverace::run(GetParam(), kSaves, other->pw_uid, saver, picture);
    RecordProperty("saved", figures.saved);
    RecordProperty("refused", figures.refused);
    std::printf("%d saves: %d saved, %d refused as changed; %d changed a file outside, %d gave one to the other "
                "user, %d said saved but put it elsewhere\n",
                figures.saves, figures.saved, figures.refused, figures.outsideChanged, figures.theirs,
                figures.misplaced);
    // Without this check, a run that ended early could pass with the three counts below at zero.
    EXPECT_EQ(figures.saves, kSaves);
    EXPECT_EQ(figures.outsideChanged, 0);
    EXPECT_EQ(figures.theirs, 0);
    EXPECT_EQ(figures.misplaced, 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ASaveRacedByAnotherUser,
                         ::testing::Values(saverace::Scenario::PlantedLink, saverace::Scenario::ExchangedFolder),
                         [](const auto &info) {
                             return std::string(info.param == saverace::Scenario::PlantedLink ? "PlantedLinks"
                                                                                              : "ExchangedFolders");
                         });

} // namespace
} // namespace files
