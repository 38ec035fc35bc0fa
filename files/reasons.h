// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "files/results.h"

namespace files {

// Why a file operation in `directory` failed with `error` (an errno value):
// the reason, or Failure::Other with the value where none fits.
WriteResult failureOf(int error, const std::string &directory);

// The same in the folder held open as `folder`.
WriteResult failureIn(int error, int folder);

// Why something of `type` (the S_IFMT bits) other than a regular file is
// not replaced.
Failure refusalFor(unsigned type);

} // namespace files
