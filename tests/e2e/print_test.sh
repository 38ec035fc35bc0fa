#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Printing in a real X server, by keyboard: Ctrl+P opens the toolkit's print
# dialog in Chinese; Enter prints the stamped picture. Through a private CUPS
# queue to its PDF printer where CUPS can be started (as root), otherwise to
# a file chosen in the same dialog (E2E_PRINT_TO_FILE=1 asks for that way);
# the PDF that arrives is checked: one page, vectors only, every chord, the
# circle and the texts, and, rendered by poppler's pdftoppm, the diagram
# centred on the paper with its chords 0.25 mm wide.
# Usage: print_test.sh PROGRAM PICTURECHECK PRINTCHECK
set -euo pipefail
PROGRAM=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
PRINTCHECK=$(realpath "$3")
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/cups_lib.sh"
require_tools
command -v pdftoppm >/dev/null || die "pdftoppm is missing (scripts/setup.sh installs poppler-utils)"

readonly PRINT_TITLE='^打印$'
# f(x) = 2x on 180 points: a chord from every point, the point numbers, the stamp.
readonly CHORDS=180
readonly TEXTS=181

mkdir "$WORK/app" "$WORK/cwd"
cp "$PROGRAM" "$WORK/app/zelvorin"
home=$WORK/home
mkdir -p "$home/.config" "$home/runtime"
chmod 700 "$home/runtime"

print_dialog_active() { titled_active "$PRINT_TITLE"; }
print_dialog_gone() { titled_gone; }

file_printed()
{
    [[ -s $1 ]] || return 1
    # Written whole: the PDF's last line is its end marker.
    tail -c 32 "$1" | grep -q '%%EOF'
}

# E2E_PRINT_TO_FILE=1 takes the second way even where CUPS would start.
if [[ ${E2E_PRINT_TO_FILE:-0} != 1 ]] && start_cups; then
    via=cups
else
    CUPS_UNAVAILABLE=${CUPS_UNAVAILABLE:-E2E_PRINT_TO_FILE is set}
    log "CUPS cannot be started here ($CUPS_UNAVAILABLE); printing to a file through the same dialog instead"
    via=file
    # No scheduler to ask: the dialog offers printing to a file only.
    export CUPS_SERVER=$WORK/no-cups.sock
fi

start_display
launch "$WORK/cwd" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
    "$WORK/app/zelvorin"

# Before the first Draw there is nothing to print.
xdotool key ctrl+p
enter_2x_and_draw print_dialog_active "the print dialog"
xdotool key ctrl+p
wait_until 30 "the print dialog" print_dialog_active
screenshot "$WORK/print-dialog.png"
log "print dialog up ($via)"

if [[ $via == cups ]]; then
    xdotool key Return
    wait_until 30 "the print dialog to close" print_dialog_gone
    wait_until 120 "the PDF printer's file" printed_pdf
    printed=$PRINTED_PDF
else
    # The dialog proposes a file in the home folder, named as Save As names the picture.
    printed="$home/y=2x, 180.pdf"
    xdotool key Return
    wait_until 30 "the print dialog to close" print_dialog_gone
    wait_until 60 "the printed file" file_printed "$printed"
fi
log "printed to $printed"
readonly RENDER_DPI=300
pdftoppm -r "$RENDER_DPI" -gray -singlefile "$printed" "$WORK/page" || die "pdftoppm cannot render the printed PDF"
"$PRINTCHECK" "$printed" "$CHORDS" "$TEXTS" "$WORK/page.pgm" "$RENDER_DPI" 0.25 || die "the printed PDF is wrong"
kill -0 "$APP_PID" 2>/dev/null || die "the program ended while printing"
log "print checked ($via)"
