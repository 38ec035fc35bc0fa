#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages from debian/ with `dpkg-buildpackage -us -uc -b`
# (the program, and its debug symbols from dh_strip), after installing the
# build dependencies that debian/control names and that are missing. The
# build runs in a fresh copy of the source tree, OUTPUT_DIR/zelvorin (by
# default build-package/zelvorin), so that its folders stay out of the tree;
# the .deb, .buildinfo and .changes files land in OUTPUT_DIR. Prints the path
# of the .changes file. DEB_BUILD_OPTIONS is passed on (nocheck skips the
# tests); the build uses every core unless it names parallel=N.
# Usage: scripts/package.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-package}")
src=$out/zelvorin

rm -rf "$src"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The files of the checkout as they are now, uncommitted changes included.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi

cd "$src"
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  echo "Installing the build dependencies" >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get build-dep -y -qq "$src" >&2
fi

if [[ " ${DEB_BUILD_OPTIONS:-} " != *" parallel="* ]]; then
  export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
fi
dpkg-buildpackage -us -uc -b >&2

echo "$out/zelvorin_$(dpkg-parsechangelog -S Version)_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
