#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window as a screen reader meets it: its accessibility tree read through
# AT-SPI on a session bus of the test's own, with Qt's accessibility on.
# Every control named, the picture described after a Draw, a stopped slow
# drawing and a Clear screen, the picture menu in the tree with its first
# entry focused, help under F1; help and the menu close with Escape.
# Usage: accessibility_test.sh ZELVORIN PICTURECHECK
set -euo pipefail
APP=$1
PICTURECHECK=$2
source "$(dirname "$0")/e2e_lib.sh"
TREE=$(dirname "$0")/accessibletree.py
# Debian's interpreter, which has the GObject bindings, before any other.
PYTHON=/usr/bin/python3
[[ -x $PYTHON ]] || PYTHON=python3

require_tools
command -v dbus-daemon >/dev/null || die "dbus-daemon is missing (scripts/setup.sh installs it)"
[[ -x /usr/libexec/at-spi-bus-launcher ]] || die "at-spi2-core is missing (scripts/setup.sh installs it)"
"$PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    die "python3-gi or gir1.2-atspi-2.0 is missing (scripts/setup.sh installs them)"

tree() { "$PYTHON" "$TREE" "$@"; }
# shows ROLE NAME [--state STATE] [WORD...]: the tree holds such a node.
shows() { wait_until 30 "[$1] '$2' ${*:3} in the accessibility tree" tree find "$@"; }

start_display
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir "$WORK/cwd"
launch "$WORK/cwd" "$APP"

shows frame Zelvorin F1
shows text 'ε：' 32767
shows 'scroll bar' 点数 1800
shows 'push button' 'ax^b' 'a·x^b'
shows 'push button' 'ab^x' 'a·b^x'
shows 'push button' c 常数
for button in Draw 保存图片 清除屏幕 清除函数; do shows 'push button' "$button"; done
for box in 显示圆 观察过程 标号 显示函数; do shows 'check box' "$box"; done
shows label 'y=' 函数
shows image 图片：空白 Draw
log "every control named"

enter_2x_and_draw
shows image '图片：y= 2x 的弦图' 'y= 2x' '180 个点' 标了号 画了圆
log "the picture described"

xdotool key shift+F10
shows 'popup menu' 图片菜单
shows 'menu item' 保存图片 --state focused
shows 'menu item' 帮助…
xdotool key Down
shows 'menu item' 另存为… --state focused
xdotool key Escape
wait_until 30 "the menu to leave the tree" bash -c "! $PYTHON $TREE find 'popup menu' 图片菜单"
log "the picture menu announced"

xdotool key F1
shows dialog 'Zelvorin 帮助'
xdotool key Escape
wait_until 30 "help to close" bash -c "! $PYTHON $TREE find dialog 'Zelvorin 帮助'"
log "help opened and closed"

# A slow drawing stopped by Escape says so.
readonly CTRL_SLOW=(120 1440 1455 495)
readonly CTRL_CLEAR_SCREEN=(120 4080 1455 615)
click "${CTRL_SLOW[@]}"
click "${CTRL_CLEAR_SCREEN[@]}"
shows image 图片：空白
click "${CTRL_DRAW[@]}"
xdotool key Escape
shows image '图片：y= 2x 的弦图' 'y= 2x' 停下
log "a stopped drawing described"

tree dump >"$WORK/tree.txt"
sed 's/^/  tree: /' "$WORK/tree.txt"
log "passed"
