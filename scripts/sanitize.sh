#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program and all its tests with gcc's AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (the sanitize preset) and runs the
# tests there, but the package and script checks, which use nothing built
# there. Any memory error, leak in our code or undefined behaviour fails the
# run. Configured every time, as scripts/build.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$(nproc)"
