#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Save As through the real window, as root, into a folder another user
# (nobody) owns while that user keeps planting and removing a link at the
# chosen name that leads to a root-only file. A question about such a link
# is answered No, as a user reading it would; every other save either
# writes the picture under the name, owned by root, or says it was not
# saved. The root-only file never changes.
# Usage: saverace_test.sh PROGRAM PICTURECHECK SAVERACER
set -euo pipefail
if ((EUID != 0)); then
    echo "SKIP: needs root, to save as root while the user nobody races the save"
    exit 77
fi
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
SAVERACER=$(realpath "$3")
source "$(dirname "$0")/e2e_lib.sh"
require_tools
id nobody >/dev/null 2>&1 || die "no user nobody to race the save"

readonly SAVE_AS_TITLE='^另存为$'
readonly SAVES=5

chmod 755 "$WORK"
mkdir "$WORK/app" "$WORK/cwd"
cp "$PROGRAM" "$WORK/app/zelvorin"
home=$WORK/home
mkdir -p "$home/.config" "$home/runtime" "$home/Bilder"
chmod 700 "$home/runtime"
mkdir -m 700 "$WORK/rootonly"
secret=$WORK/rootonly/secret
printf 'root only' >"$secret"
chmod 600 "$secret"
secret_inode=$(stat -c %i "$secret")
theirs=$WORK/theirs
mkdir -p "$theirs/sub"
chown -R nobody: "$theirs"
chosen=$theirs/sub/new.png

cp "$SAVERACER" "$WORK/saveracer"
chmod 755 "$WORK/saveracer"
runuser -u nobody -- "$WORK/saveracer" "$chosen" "$secret" &
racer=$!
trap 'stop_process "$racer"; cleanup' EXIT

save_dialog_active() { titled_active "$SAVE_AS_TITLE"; }
save_dialog_gone() { titled_gone; }

start_display
launch "$WORK/cwd" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
    "$WORK/app/zelvorin"
enter_2x_and_draw

saved=0
for ((i = 1; i <= SAVES; ++i)); do
    # A picture of an earlier round goes, so that the name is free again.
    rm -f "$chosen"
    # After a No or a failure the dialog is open again already.
    save_dialog_active || xdotool key ctrl+shift+s
    wait_until 30 "the save dialog" save_dialog_active
    xdotool key ctrl+a
    xdotool type --delay 10 "$chosen"
    xdotool key Return
    wait_until 30 "the save dialog to close" save_dialog_gone
    # The question about a planted link (No), or the message (closed).
    wait_dialog
    xdotool key Escape
    wait_until 30 "the question or the message to close" dialog_gone
    # One look: the other user's own link comes and goes, but a picture,
    # once there, stays (the link is only ever removed by its owner's check).
    kind=$(stat -c '%F:%U' "$chosen" 2>/dev/null || true)
    if [[ $kind == regular* ]]; then
        [[ $kind == *:root ]] || die "the picture is $kind"
        cp "$chosen" "$WORK/check.png"
        "$PICTURECHECK" saved "$WORK/check.png" "$CLIENT_W" "$CLIENT_H" "$FRAME_H" || die "the picture is wrong"
        saved=$((saved + 1))
    fi
    [[ $(cat "$secret") == 'root only' && $(stat -c %i "$secret") == "$secret_inode" ]] ||
        die "the root-only file changed in save $i"
    [[ $(ls -A "$WORK/rootonly") == secret ]] || die "the root-only folder holds: $(ls -A "$WORK/rootonly")"
done
stop_process "$racer"
log "passed: $SAVES saves raced, $saved written under the chosen name, the root-only file unchanged"
