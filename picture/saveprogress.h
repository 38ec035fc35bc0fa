// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace picture {

// Shows how far a save has come, once it runs long enough for the user to
// wonder; Save As may be cancelled from it.
class SaveProgress
{
public:
    virtual ~SaveProgress() = default;

    // A save begins; `cancellable` when the user may stop it.
    virtual void begin(bool cancellable) = 0;
    // `done` of `total` steps; false once the user has cancelled.
    virtual bool advance(std::size_t done, std::size_t total) = 0;
    // The save has ended, however it went.
    virtual void end() = 0;
};


// Counts the steps of a save and tells `progress` (which may be null) of
// every few thousand; remembers a cancel.
class ProgressSteps
{
public:
    ProgressSteps(SaveProgress *progress, std::size_t total)
        : m_progress(progress)
        , m_total(total)
    {
    }

    // One more step done; false once the user has cancelled.
    bool step()
    {
        if (++m_done % kStepsBetweenReports == 0 && m_progress && !m_cancelled)
            m_cancelled = !m_progress->advance(m_done, m_total);
        return !m_cancelled;
    }
    bool cancelled() const { return m_cancelled; }

private:
    // Often enough for a smooth bar, rarely enough to cost nothing.
    static constexpr std::size_t kStepsBetweenReports = 4096;

    SaveProgress *m_progress;
    std::size_t m_total;
    std::size_t m_done = 0;
    bool m_cancelled = false;
};

} // namespace picture
