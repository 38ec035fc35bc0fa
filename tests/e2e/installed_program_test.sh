#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs an installed program (the Debian package's /usr/bin/zelvorin in the
# autopkgtest) on the offscreen platform as a user who may not write its
# folder, played by the scripteduser plugin: the saved picture must go to
# that user's pictures folder and match the window.
# Usage: installed_program_test.sh PROGRAM PICTURECHECK PLUGIN_DIR
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
PLUGIN_DIR=$(realpath "$3")
source "$(dirname "$0")/e2e_lib.sh"
bin=$(dirname "$PROGRAM")

other_user "$bin"
# The plugin where that user can read it, and a screen that holds the whole circle.
mkdir -p "$WORK/plugins/generic"
cp "$PLUGIN_DIR"/*.so "$WORK/plugins/generic/"
printf '{"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,
  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' >"$WORK/screens.json"
chmod -R a+rX "$WORK/plugins" "$WORK/screens.json"
before=$(find "$bin" -mindepth 1 | sort)
status=0
(cd "$WORK/cwd" && exec "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM="offscreen:configfile=$WORK/screens.json" \
    QT_PLUGIN_PATH="$WORK/plugins" QT_QPA_GENERIC_PLUGINS=scripteduser \
    timeout 120 "$PROGRAM") >"$WORK/app.log" 2>&1 || status=$?
((status == 0)) || die "the program ended with status $status"
grep -q '^scripted user: closes the window$' "$WORK/app.log" || die "the scripted user did not get through"

read -r width height frame _ < <(sed -n 's/^scripted user: window //p' "$WORK/app.log")
names=$(pictures_in "$pictures")
[[ $(wc -l <<<"$names") -eq 1 && $names =~ ^Zelvorin\ [0-9]+\.bmp$ ]] || die "pictures in $pictures: $names"
picture=$pictures/$names
grep -qxF "scripted user: message 图片已保存在$picture" "$WORK/app.log" || die "the message does not name $picture"
"$PICTURECHECK" saved "$picture" "$width" "$height" "$frame" || die "saved picture is wrong"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"
[[ $(find "$bin" -mindepth 1 | sort) == "$before" ]] || die "something was written beside the program"
[[ ! -O $bin ]] || chmod u+w "$bin"
log "passed"
