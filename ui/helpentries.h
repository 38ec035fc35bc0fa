// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QMenu;
class QWidget;

namespace ui {

// Adds 帮助… (F1, anywhere in `window`) and 关于 Zelvorin to `menu`. Each
// opens its dialog beside the window, or brings back the one already open.
void addHelpEntries(QWidget &window, QMenu &menu);

} // namespace ui
