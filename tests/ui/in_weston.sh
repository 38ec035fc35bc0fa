#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on Qt's Wayland platform in a headless Weston of its own, in
# a private runtime folder, and stops Weston afterwards. Exits with the
# command's status, or 77 (a skip) when Weston cannot start.
# Usage: in_weston.sh [--scale=N] COMMAND [ARGS...]
set -euo pipefail

scale=1
if [[ ${1:-} == --scale=* ]]; then
    scale=${1#--scale=}
    shift
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/zelvorin-weston.XXXXXX")
chmod 700 "$runtime"
socket=wayland-zelvorin
weston_pid=''

cleanup()
{
    if [[ -n $weston_pid ]]; then
        kill -TERM "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

skip()
{
    echo "SKIP: Weston cannot start here: $*" >&2
    [[ -f $runtime/weston.log ]] && sed 's/^/  weston: /' "$runtime/weston.log" >&2
    exit 77
}

command -v weston >/dev/null || skip "weston is not installed (scripts/setup.sh installs it)"

# No panel: the maximised size must not depend on whether the shell's panel
# client has come up yet.
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
panel-position=none
locking=false
INI

# The time limit keeps Weston from outliving a test runner that kills this
# script outright. Pixman renders the screen, and the debug protocols let
# weston-screenshooter take pictures of it.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
    timeout --kill-after=5 600 weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    --config="$runtime/weston.ini" --width=1920 --height=1080 --scale="$scale" --use-pixman --debug \
    --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!

for _ in $(seq 100); do
    [[ -S $runtime/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || skip "weston exited at start"
    sleep 0.1
done
[[ -S $runtime/$socket ]] || skip "no Weston socket after 10 s"

# Under AddressSanitizer, whole stacks: only they reach the functions of Qt's
# Wayland plugin that scripts/lsan.supp names.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
if ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "FAIL: Weston stopped during the run" >&2
    sed 's/^/  weston: /' "$runtime/weston.log" >&2
    ((status)) || status=1
fi
exit "$status"
