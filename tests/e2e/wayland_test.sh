#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on Qt's Wayland platform, in the Weston that in_weston.sh
# started, played by the scripteduser plugin (the compositor has no seat, so
# no input reaches it from outside): y = 2x drawn and on screen in Qt's own
# frame, then saved beside the program.
# Usage: in_weston.sh wayland_test.sh PROGRAM PICTURECHECK PLUGIN_DIR (the generic/ folder)
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
PLUGIN_DIR=$(realpath "$3")
[[ -n ${WAYLAND_DISPLAY:-} ]] || { echo "run me through in_weston.sh" >&2; exit 2; }
source "$(dirname "$0")/e2e_lib.sh"
command -v weston-screenshooter >/dev/null || die "weston-screenshooter is missing (scripts/setup.sh installs weston)"

mkdir "$WORK/app" "$WORK/cwd" "$WORK/shots"
cp "$PROGRAM" "$WORK/app/zelvorin"
# Without a seat, Qt 6.4's Wayland text input dereferences a missing input
# device as soon as a focused line edit draws its cursor; no input method
# here, then.
(cd "$WORK/cwd" && exec env QT_IM_MODULE=none QT_PLUGIN_PATH="$(dirname "$PLUGIN_DIR")" \
    QT_QPA_GENERIC_PLUGINS=scripteduser SCRIPTED_USER_SAVE_AFTER="$WORK/save" "$WORK/app/zelvorin") \
    >"$WORK/app.log" 2>&1 &
APP_PID=$!

drawn()
{
    kill -0 "$APP_PID" 2>/dev/null || die "the program exited early"
    grep -q '^scripted user: window ' "$WORK/app.log"
}
wait_until 60 "the diagram" drawn
read -r width height frame left top < <(sed -n 's/^scripted user: window //p' "$WORK/app.log")
log "window ${width}x$height, frame height $frame, client at ($left, $top) in it"
# Maximised on a screen without a panel: the frame at the screen's corner.
screen_shows()
{
    rm -f "$WORK"/shots/*.png
    (cd "$WORK/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
    local shot
    shot=$(ls "$WORK"/shots/*.png 2>/dev/null | head -n 1)
    [[ -n $shot ]] && cp "$shot" "$WORK/screen.png" &&
        "$PICTURECHECK" screen "$WORK/screen.png" "$left" "$top" "$frame" 2>"$WORK/screen.err"
}
wait_until 30 "the diagram on screen" screen_shows
log "diagram on screen"

touch "$WORK/save"
wait_until 60 "the program to end" bash -c "! kill -0 $APP_PID 2>/dev/null"
status=0
wait "$APP_PID" || status=$?
APP_PID=''
((status == 0)) || die "the program ended with status $status"
names=$(pictures_in "$WORK/app")
[[ $(wc -l <<<"$names") -eq 1 && $names =~ ^Zelvorin\ [0-9]+\.bmp$ ]] || die "pictures beside the program: $names"
picture=$WORK/app/$names
grep -qxF "scripted user: message 图片已保存在$picture" "$WORK/app.log" || die "the message does not name $picture"
"$PICTURECHECK" saved "$picture" "$width" "$height" "$frame" || die "saved picture is wrong"
log "passed"
