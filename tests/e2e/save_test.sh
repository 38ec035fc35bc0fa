#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program in a real X server, driven by mouse and keyboard only: enter
# y = 2x, draw, save beside the program, then Draw with no function.
# Usage: save_test.sh PROGRAM PICTURECHECK
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"
require_tools

# A copy of its own, so its pictures land in a folder of this run; started
# elsewhere, so the working directory cannot pass for the program's. The
# folder's name is not valid UTF-8 (Latin-1 "café"): the picture still goes
# beside the program, never to the pictures folder or to "/".
APP=$WORK/caf$'\xe9'
mkdir "$APP" "$WORK/cwd"
cp "$PROGRAM" "$APP/zelvorin"

start_display
launch "$WORK/cwd" "$APP/zelvorin"
enter_2x_and_draw
save_and_check "$APP"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"

# The window is drawn again after the save, without the stamp.
wait_until 30 "the diagram back on screen after the save" screen_shows saved

# With the function cleared, Draw only complains, and the picture stays.
click "${CTRL_CLEAR_FUNCTION[@]}"
click "${CTRL_DRAW[@]}"
confirm_message "no function to draw"
same_as_after_save()
{
    screenshot "$WORK/kept.png"
    "$PICTURECHECK" same "$WORK/saved.png" "$WORK/kept.png" "$CLIENT_X" "$CLIENT_Y" "$CLIENT_W" "$CLIENT_H" \
        2>"$WORK/kept.err"
}
wait_until 30 "the canvas to show the same picture as before" same_as_after_save
[[ $(pictures_in "$APP") == "$(basename "$PICTURE")" ]] || die "Draw without a function wrote a picture"

log "passed"
