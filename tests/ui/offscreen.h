// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGuiApplication>
#include <QTest>

namespace ui::testing {

// What the offscreen platform warns of when it is asked for what it cannot do.
inline constexpr char kNoSizeHints[] = "This plugin does not support propagateSizeHints()";
inline constexpr char kNoRaise[] = "This plugin does not support raise()";
inline constexpr char kNoKeyboardGrab[] = "This plugin does not support grabbing the keyboard";

// Expects `message` `times` times where the tests run offscreen; elsewhere
// the platform says nothing.
inline void ignoreOffscreenWarning(const char *message, int times = 1)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    for (int time = 0; time < times; ++time)
        QTest::ignoreMessage(QtWarningMsg, message);
}

} // namespace ui::testing
