#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the upstream tarball zelvorin_VERSION.orig.tar.xz that the Debian
# source package is built from, with `git archive`: the tree of the release
# tag vVERSION (VERSION being the upstream part of debian/changelog's), or of
# TREE-ISH when one is given, without debian/, under zelvorin-VERSION/. The
# files carry the commit's time, so one commit always gives the same bytes.
# Writes it into OUTPUT_DIR (by default the folder above the project, where
# dpkg-buildpackage -S looks for it) and prints its path.
# Usage: scripts/make-tarball.sh [OUTPUT_DIR [TREE-ISH]]
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
upstream=${upstream#*:}
project=$(sed -n 's/^project(zelvorin VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
if [[ $project != "$upstream" ]]; then
  echo "CMakeLists.txt says $project, debian/changelog $upstream: make them one" >&2
  exit 1
fi
out=$(realpath -m "${1:-..}")
tag=v$upstream
if [[ -n ${2:-} ]]; then
  tree=$2
elif git rev-parse -q --verify "refs/tags/$tag" >/dev/null; then
  tree=$tag
else
  tree=HEAD
  echo "No tag $tag yet: the tarball is made from HEAD" >&2
fi
mkdir -p "$out"
tarball=$out/zelvorin_$upstream.orig.tar.xz
git archive --format=tar --prefix="zelvorin-$upstream/" "$tree" -- . ':(exclude)debian' |
  xz -6 -T1 >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
