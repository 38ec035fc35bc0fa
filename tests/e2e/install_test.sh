#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs into a fresh prefix, checks what went where, then runs the
# installed program as a user who may not write its folder: the saved
# picture must go to that user's pictures folder.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PICTURECHECK APP_ID
set -euo pipefail
BUILD_DIR=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
PICTURECHECK=$(realpath "$3")
APP_ID=$4
source "$(dirname "$0")/e2e_lib.sh"
require_tools

prefix=$WORK/prefix
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" || die "install failed: $(cat "$WORK/install.log")"

[[ -x $prefix/bin/zelvorin ]] || die "bin/zelvorin not installed"
desktop=$prefix/share/applications/$APP_ID.desktop
[[ -f $desktop ]] || die "$APP_ID.desktop not installed"
for entry in 'Name=Zelvorin' 'Name\[zh_CN\]=Zelvorin' 'Comment=.+' 'Comment\[zh_CN\]=.+' 'Exec=zelvorin' \
    'Icon=zelvorin' 'StartupWMClass=zelvorin' 'Categories=Education;Math;' 'Type=Application'; do
    grep -Eqx "$entry" "$desktop" || die "$APP_ID.desktop lacks $entry"
done
if command -v desktop-file-validate >/dev/null; then
    # Errors, warnings and hints alike fail.
    report=$(desktop-file-validate "$desktop" 2>&1 || true)
    [[ -z $report ]] || die "desktop-file-validate: $report"
else
    log "desktop-file-validate not found; entries checked by hand only"
fi
cmp -s "$SOURCE_DIR/resources/zelvorin.svg" "$prefix/share/icons/hicolor/scalable/apps/zelvorin.svg" ||
    die "scalable icon missing or different"
png=$prefix/share/icons/hicolor/256x256/apps/zelvorin.png
cmp -s "$SOURCE_DIR/resources/zelvorin.png" "$png" || die "256x256 icon missing or different"
# Width and height from the PNG header, big-endian at bytes 16..23.
[[ $(od -An -tu1 -j16 -N8 "$png" | tr -s ' ') == ' 0 0 1 0 0 0 1 0' ]] || die "the icon is not 256x256"
log "installed files checked"

other_user "$prefix/bin"

start_display
launch "$WORK/cwd" "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home/runtime" "$prefix/bin/zelvorin"
if ((${#as_user[@]})); then
    [[ $(stat -c %U "/proc/$APP_PID") == nobody ]] || die "the program does not run as nobody"
fi
enter_2x_and_draw
save_and_check "$pictures"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"
[[ -z $(find "$prefix/bin" -mindepth 1 ! -name zelvorin) ]] || die "something was written beside the installed program"
chmod u+w "$prefix/bin"
log "passed"
