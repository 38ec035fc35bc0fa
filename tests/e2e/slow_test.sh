#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Slow drawing in the real program, driven by mouse and keyboard only:
# Escape stops it and a save keeps what was drawn; clicks made meanwhile
# change nothing; closing the window through the window manager ends the
# program at once.
# Usage: slow_test.sh PROGRAM PICTURECHECK
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"
require_tools
command -v wmctrl >/dev/null || die "wmctrl is missing (scripts/setup.sh installs it)"

readonly CTRL_TEXT1=(480 240 1095 375)
readonly CTRL_SLOW=(120 1440 1455 495)
readonly CTRL_NUMBERING=(120 2040 1455 495)
readonly CTRL_CLEAR_SCREEN=(120 4080 1455 615)
readonly CTRL_CONSTANT=(3360 1200 495 495)

mkdir "$WORK/app" "$WORK/cwd"
cp "$PROGRAM" "$WORK/app/zelvorin"

start_display
launch "$WORK/cwd" "$WORK/app/zelvorin"

# Away from every control, so none shows the pointer hovering.
park_pointer() { xdotool mousemove --sync $((CLIENT_X + CLIENT_W - 20)) $((CLIENT_Y + CLIENT_H - 20)); }

# stopped_on_screen NAME: the screen shows a drawing that ended early, its
# circle drawn (kept as NAME.png, the chord count in NAME.out).
stopped_on_screen()
{
    screenshot "$WORK/$1.png"
    "$PICTURECHECK" stopped "$WORK/$1.png" "$CLIENT_X" "$CLIENT_Y" "$FRAME_H" >"$WORK/$1.out" 2>"$WORK/$1.err"
}

# A slow Draw of y = 2x on 180 points takes 18 s.
click "${CTRL_AXB[@]}"
answer 2
answer 1
click "${CTRL_SLOW[@]}"

# Escape about a second into the drawing stops it; Save is then enabled and
# keeps the chords drawn so far. Escape also stops the redraw after the save,
# and the message still comes.
click "${CTRL_DRAW[@]}"
sleep 1
xdotool key Escape
wait_until 5 "the stopped drawing to end with its circle" stopped_on_screen escaped
log "Escape: $(cat "$WORK/escaped.out")"
click "${CTRL_SAVE[@]}"
# Asked anew at each poll: the picture may land after the first look.
saved_picture() { [[ -n $(pictures_in "$WORK/app") ]]; }
wait_until 10 "the saved picture" saved_picture
PICTURE=$WORK/app/$(pictures_in "$WORK/app")
xdotool key Escape
confirm_message "saved"
"$PICTURECHECK" stopped "$PICTURE" 0 0 "$FRAME_H" >"$WORK/picture.out" || die "the saved picture is wrong"
log "saved picture: $(cat "$WORK/picture.out")"

# Clicks on 清除屏幕 and 标号 during a slow drawing are dropped, not done
# once it has ended. A clear canvas first, so the end shows as the circle.
click "${CTRL_CLEAR_SCREEN[@]}"
park_pointer
screenshot "$WORK/before.png"
click "${CTRL_DRAW[@]}"
sleep 1
click "${CTRL_CLEAR_SCREEN[@]}"
click "${CTRL_NUMBERING[@]}"
park_pointer
xdotool key Escape
wait_until 5 "the stopped drawing to end with its circle" stopped_on_screen clicked
# A click held back until the end would have acted before the click after
# it: the term button c, whose input dialog is cancelled (nothing accepted).
click "${CTRL_CONSTANT[@]}"
wait_dialog
xdotool key Escape
wait_until 30 "the input dialog to close" dialog_gone
park_pointer
wait_until 5 "the window to show the stopped drawing again" stopped_on_screen after
log "clicks dropped: $(cat "$WORK/after.out")"
"$PICTURECHECK" region "$WORK/before.png" "$WORK/after.png" $((CLIENT_X + CTRL_NUMBERING[0] / 15)) \
    $((CLIENT_Y + CTRL_NUMBERING[1] / 15)) $((CTRL_NUMBERING[2] / 15)) $((CTRL_NUMBERING[3] / 15)) ||
    die "标号 changed"

# Closing the window through the window manager, as its close button does,
# about a second into a drawing of 1800 points (3 minutes).
click "${CTRL_TEXT1[@]}"
xdotool key ctrl+a
xdotool type 1800
click "${CTRL_DRAW[@]}"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || die "the program ended before the close"
closed=$(date +%s%N)
wmctrl -i -c "$WINDOW"
for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.01
done
ended=$(date +%s%N)
kill -0 "$APP_PID" 2>/dev/null && die "the program still runs a second after the close"
status=0
wait "$APP_PID" || status=$?
APP_PID=''
log "closed during the drawing: the program ended $(((ended - closed) / 1000000)) ms later, status $status"
((status == 0)) || die "exit status $status"
[[ $(pictures_in "$WORK/app") == "$(basename "$PICTURE")" ]] || die "a picture was written after the close"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"

log "passed"
