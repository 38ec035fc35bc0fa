// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;

namespace ui {

// Whether `folder` lies on a file system the kernel makes up rather than on
// a disk: /proc, /sys and its kin, or the device folder /dev. Its files are
// no place for a picture, and some block whoever reads them.
bool isVirtualFolder(const QString &folder);

} // namespace ui
