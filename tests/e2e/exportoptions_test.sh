#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Save As's options row and Copy in a real X server, by keyboard: 只有图形,
# 白色 and 2x chosen in the dialog give a PNG of the diagram alone, framed
# evenly, on white, at twice the screen's size; a width of letters is refused
# with a message and the dialog stays for another; Copy then offers the same
# picture as image/png, an SVG and the formula as text, read back with xclip.
# Usage: exportoptions_test.sh PROGRAM PICTURECHECK
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"
require_tools
for tool in xclip convert identify compare; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done

readonly SAVE_AS_TITLE='^另存为$'
save_dialog_active() { titled_active "$SAVE_AS_TITLE"; }
save_dialog_gone() { titled_gone; }

mkdir "$WORK/cwd" "$WORK/out"
home=$WORK/home
mkdir -p "$home/.config" "$home/runtime"
chmod 700 "$home/runtime"

open_save_as()
{
    xdotool key ctrl+shift+s
    wait_until 30 "the save dialog" save_dialog_active
}

# name NAME: Alt+N to the name box, NAME typed over what it holds. Last:
# while the name's completer lists a folder, it would take the keys meant
# for the options.
name()
{
    xdotool key alt+n ctrl+a
    xdotool type --delay 20 "$1"
}

# choose KEY STEPS: Alt+KEY to an option's box, then STEPS times Down.
choose()
{
    xdotool key "alt+$1"
    local step
    for ((step = 0; step < $2; ++step)); do
        xdotool key Down
    done
}

# pixel FILE X Y: the colour of one pixel, as ImageMagick names it.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

start_display
launch "$WORK/cwd" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" "$PROGRAM"
enter_2x_and_draw

# 只有图形, 白色, 2x.
open_save_as
choose r 1
choose b 1
choose x 1
name "$WORK/out/slide"
screenshot "$WORK/dialog.png"
xdotool key Return
wait_until 30 "the save dialog to close" save_dialog_gone
confirm_message "saved the slide"
slide=$WORK/out/slide.png
[[ -f $slide ]] || die "no slide.png; out holds: $(ls -A "$WORK/out")"
read -r width height < <(identify -format '%w %h\n' "$slide")
((width % 2 == 0 && height % 2 == 0)) || die "slide.png is ${width}x$height, not twice a screen size"
((width < 2 * CLIENT_W && width > CLIENT_H)) || die "slide.png is $width wide: not the diagram alone at 2x"
[[ $(pixel "$slide" $((width - 3)) $((height - 3))) =~ ^(white|srgb\(255,255,255\)|gray\(255\))$ ]] ||
    die "slide.png's corner is $(pixel "$slide" $((width - 3)) $((height - 3))), not white"
# Below the stamp, the ink's margins left and right.
read -r left inked < <(convert "$slide" -crop "${width}x$((height - 80))+0+80" +repage -trim -format '%X %w\n' info:)
left=${left#+}
right=$((width - left - inked))
((left > 0 && right > 0 && left - right <= 6 && right - left <= 6)) ||
    die "margins left $left, right $right"
log "slide.png ${width}x$height on white, margins $left and $right"

# A width of letters is refused, the dialog stays, and 3000 then saves.
open_save_as
choose x 2
xdotool type --delay 20 "abc"
name "$WORK/out/wide"
xdotool key Return
confirm_message "the width refused"
wait_until 30 "the save dialog, still open" save_dialog_active
[[ ! -e $WORK/out/wide.png ]] || die "wide.png written with a width of letters"
xdotool key ctrl+a
xdotool type --delay 20 "3000"
xdotool key Return
wait_until 30 "the save dialog to close" save_dialog_gone
confirm_message "saved wide"
[[ $(identify -format '%w' "$WORK/out/wide.png") == 3000 ]] || die "wide.png is not 3000 wide"
log "a width of letters refused, wide.png 3000 wide"

# Copy takes the options last chosen (3000 wide now); the formula as text.
xdotool key ctrl+c
targets()
{
    xclip -selection clipboard -t TARGETS -o >"$WORK/targets" 2>/dev/null &&
        grep -qx 'image/png' "$WORK/targets" && grep -qx 'image/svg+xml' "$WORK/targets" &&
        grep -qx 'text/plain' "$WORK/targets"
}
wait_until 30 "the clipboard to offer PNG, SVG and text" targets
[[ $(xclip -selection clipboard -t text/plain -o) == 'y= 2x' ]] || die "the clipboard's text is not the formula"
xclip -selection clipboard -t image/png -o >"$WORK/copied.png"
xclip -selection clipboard -t image/svg+xml -o >"$WORK/copied.svg"
grep -q '<title>y= 2x</title>' "$WORK/copied.svg" || die "the copied SVG is not the stamped picture"
[[ $(compare -metric AE "$WORK/copied.png" "$WORK/out/wide.png" null: 2>&1) == 0 ]] ||
    die "the copied PNG differs from wide.png"
log "Copy: $(tr '\n' ' ' <"$WORK/targets")"
log "passed"
