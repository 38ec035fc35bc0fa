#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds the program, its tests and benchmarks in build/
# through the default preset (CMakePresets.json). Configures every time (a
# few seconds), so that a changed preset reaches an existing build/ and a
# configure that failed (say, before the packages were installed) simply runs
# again; the build itself redoes only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default
