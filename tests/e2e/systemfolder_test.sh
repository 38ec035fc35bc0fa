#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program copied into a system folder (/opt) and run as root, who may
# write there: Save must still go to the pictures folder, which it makes,
# and nothing may appear beside the program.
# Usage: systemfolder_test.sh PROGRAM PICTURECHECK
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"
require_tools

if [[ $(id -u) -ne 0 ]]; then
    log "skipped: only root may put a copy into /opt"
    exit 77
fi
SYSTEM=$(mktemp -d /opt/zelvorin-e2e.XXXXXX)
remove_system_copy() { rm -rf "$SYSTEM"; cleanup; }
trap remove_system_copy EXIT
cp "$PROGRAM" "$SYSTEM/zelvorin"

home=$WORK/home
mkdir -p "$home/.config" "$home/runtime" "$WORK/cwd"
chmod 700 "$home/runtime"

start_display
launch "$WORK/cwd" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
    "$SYSTEM/zelvorin"
enter_2x_and_draw
save_and_check "$home/Pictures"
[[ -z $(find "$SYSTEM" -mindepth 1 ! -name zelvorin) ]] || die "something was written beside the program in /opt"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"
log "passed"
