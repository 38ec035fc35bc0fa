#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Save As in a real X server, by keyboard: Ctrl+Shift+S opens the save dialog
# in the pictures folder with a proposed name; a typed path without a suffix
# gets the chosen type's (PNG); a bare name goes to the folder used last and
# a typed suffix picks the format (photo.jpg a JPEG); a failed save says why
# and opens the dialog again. The window keeps its picture throughout.
# Usage: saveas_test.sh PROGRAM PICTURECHECK
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"
require_tools

readonly SAVE_AS_TITLE='^另存为$'

mkdir "$WORK/app" "$WORK/cwd" "$WORK/out"
cp "$PROGRAM" "$WORK/app/zelvorin"
home=$WORK/home
pictures=$home/Bilder
mkdir -p "$home/.config" "$home/runtime" "$pictures"
chmod 700 "$home/runtime"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$home/.config/user-dirs.dirs"

save_dialog_active() { titled_active "$SAVE_AS_TITLE"; }
save_dialog_gone() { titled_gone; }

# save_as [TEXT]: Ctrl+Shift+S, then TEXT typed over the proposed name (or
# the proposed name kept), then Enter; closes the message that follows.
save_as()
{
    xdotool key ctrl+shift+s
    wait_until 30 "the save dialog" save_dialog_active
    if (($#)); then
        xdotool key ctrl+a
        xdotool type --delay 20 "$1"
    fi
    xdotool key Return
    wait_until 30 "the save dialog to close" save_dialog_gone
    confirm_message "saved as ${1:-the proposed name}"
}

# check_saved PATH: the one picture at PATH holds the window's picture and the stamp.
check_saved()
{
    [[ -f $1 ]] || die "no picture at $1; pictures folder: $(ls -A "$pictures"), out: $(ls -A "$WORK/out")"
    "$PICTURECHECK" saved "$1" "$CLIENT_W" "$CLIENT_H" "$FRAME_H" || die "$1 is wrong"
    log "picture $1 checked"
}

start_display
launch "$WORK/cwd" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
    "$WORK/app/zelvorin"

# Before the first Draw there is nothing to save.
xdotool key ctrl+shift+s
enter_2x_and_draw save_dialog_active "the save dialog"
screenshot "$WORK/before.png"

save_as
check_saved "$pictures/y=2x, 180.png"
save_as "$WORK/out/picture"
check_saved "$WORK/out/picture.png"
save_as "again.bmp"
check_saved "$WORK/out/again.bmp"
[[ $(head -c 2 "$WORK/out/again.bmp") == BM ]] || die "again.bmp is not a bitmap"
[[ $(head -c 4 "$WORK/out/picture.png" | tail -c 3) == PNG ]] || die "picture.png is not a PNG"
save_as "photo.jpg"
check_saved "$WORK/out/photo.jpg"
[[ $(head -c 3 "$WORK/out/photo.jpg" | od -An -tx1 | tr -d ' ') == ffd8ff ]] || die "photo.jpg is not a JPEG"

# A failed save says why, and the dialog opens again for another place.
xdotool key ctrl+shift+s
wait_until 30 "the save dialog" save_dialog_active
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/gone/heart.png"
xdotool key Return
wait_until 30 "the save dialog to close" save_dialog_gone
confirm_message "not saved"
wait_until 30 "the save dialog again after the failure" save_dialog_active
screenshot "$WORK/reopened.png"
xdotool key Escape
wait_until 30 "the save dialog to close on Cancel" save_dialog_gone

# Nothing else was written, and the window shows the same picture as before.
[[ $(ls -A "$pictures") == 'y=2x, 180.png' ]] || die "pictures folder holds: $(ls -A "$pictures")"
[[ $(ls -A "$WORK/out" | tr '\n' ' ') == 'again.bmp photo.jpg picture.png ' ]] || die "out holds: $(ls -A "$WORK/out")"
[[ -z $(ls -A "$WORK/app" | grep -v '^zelvorin$') ]] || die "something was saved beside the program"
unchanged()
{
    screenshot "$WORK/after.png"
    "$PICTURECHECK" same "$WORK/before.png" "$WORK/after.png" "$CLIENT_X" "$CLIENT_Y" "$CLIENT_W" "$CLIENT_H" \
        2>"$WORK/after.err"
}
wait_until 30 "the window to show the picture as before" unchanged
log "passed"
