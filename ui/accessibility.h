// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace ui {

class AccessiblePicture;

// Makes the main window `window` (with its controls already made) readable by
// a screen reader: names and descriptions for the controls whose captions do
// not say what they do, the ε： label as the name of its box, the window as a
// frame whose children are its controls, the picture, and the picture menu
// while it is open. Returns the picture's stand-in, a child of `window`, for
// the window to tell what it draws.
AccessiblePicture *describeForAssistiveTechnology(QWidget &window);

} // namespace ui
