# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts: a private X server with a window manager,
# the program started in it, and real input through xdotool; a scratch user
# for an installed program.
# Sourced; expects PICTURECHECK to name the picture checker.

set -euo pipefail

# Controls at their designed places, in twips from the client area's corner:
# left top width height.
readonly CTRL_AXB=(2160 1200 615 495)
readonly CTRL_DRAW=(120 5400 1455 495)
readonly CTRL_SAVE=(120 4680 1455 495)
readonly CTRL_CLEAR_FUNCTION=(120 3480 1455 615)
readonly DIALOG_TITLE='^Torvessa$'
readonly WINDOW_TITLE='^Zelvorin$'

# Only the X server started here is ever used.
unset DISPLAY
# xdotool reads window titles in the locale's encoding; in the C locale a
# Chinese title such as the save dialog's matches nothing.
export LC_ALL=C.UTF-8
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zelvorin-e2e.XXXXXX")
XVFB_PID=''
WM_PID=''
APP_PID=''
STARTED=$SECONDS

log() { printf '[%3ds] %s\n' $((SECONDS - STARTED)) "$*"; }

die()
{
    printf 'FAIL: %s\n' "$*" >&2
    if [[ -n ${DISPLAY:-} ]]; then
        import -window root "$WORK/failure.png" 2>/dev/null || true
        xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2 || true
    fi
    [[ -f $WORK/app.log ]] && sed 's/^/  app: /' "$WORK/app.log" >&2
    cat "$WORK"/*.err 2>/dev/null >&2 || true
    KEEP_WORK=1
    exit 1
}

stop_process()
{
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup()
{
    local status=$?
    stop_process "$APP_PID"
    stop_process "$WM_PID"
    stop_process "$XVFB_PID"
    if declare -F stop_cups >/dev/null; then stop_cups; fi
    if [[ ${KEEP_WORK:-0} == 1 || $status -ne 0 ]]; then
        echo "Kept for inspection: $WORK" >&2
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

require_tools()
{
    local tool
    for tool in Xvfb openbox xdotool xwininfo xprop import "$PICTURECHECK"; do
        command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
    done
}

# wait_until SECONDS DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
wait_until()
{
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || die "timed out after ${limit}s waiting for $what"
        sleep 0.1
    done
}

start_display()
{
    local fifo=$WORK/displayfd
    : >"$fifo"
    # Xvfb picks a free display number itself and writes it to the descriptor.
    Xvfb -displayfd 9 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp -noreset \
        9>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until 30 "Xvfb to choose a display" grep -q '[0-9]' "$fifo"
    export DISPLAY=":$(tr -dc '0-9' <"$fifo")"
    wait_until 30 "the X server on $DISPLAY" xprop -root _XKB_RULES_NAMES >/dev/null 2>&1
    log "X server on $DISPLAY"

    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until 30 "openbox" wm_ready
    log "openbox running"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# launch DIR COMMAND...: starts the program in DIR with Qt on this X server.
launch()
{
    local dir=$1
    shift
    (cd "$dir" && exec env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_AUTO_SCREEN_SCALE_FACTOR=0 \
        "$@") >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until 60 "the maximised main window" main_window_ready
    log "main window $WINDOW at ($CLIENT_X, $CLIENT_Y) ${CLIENT_W}x$CLIENT_H, frame height $FRAME_H"
}

window_field() { xwininfo -id "$1" | awk -v key="$2" -F': *' '$1 ~ key {print $2; exit}'; }

# The top-level frame around a client window: its ancestor just below the root.
frame_of()
{
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
    while :; do
        parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4; exit}')
        [[ -z $parent || $((parent)) -eq $((root)) ]] && break
        window=$parent
    done
    echo "$window"
}

main_window_ready()
{
    kill -0 "$APP_PID" 2>/dev/null || die "the program exited early"
    local ids id
    ids=$(xdotool search --onlyvisible --name "$WINDOW_TITLE" 2>/dev/null) || return 1
    for id in $ids; do
        [[ $(window_field "$id" 'Map State') == IsViewable ]] || continue
        local state
        state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
        [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || continue
        local geometry
        geometry=$(window_geometry "$id")
        # Settled when two looks a moment apart agree.
        sleep 0.3
        [[ $(window_geometry "$id") == "$geometry" ]] || return 1
        WINDOW=$id
        read -r CLIENT_X CLIENT_Y CLIENT_W CLIENT_H FRAME_H <<<"$geometry"
        return 0
    done
    return 1
}

window_geometry()
{
    local id=$1 frame
    frame=$(frame_of "$id")
    echo "$(window_field "$id" 'Absolute upper-left X') $(window_field "$id" 'Absolute upper-left Y')" \
        "$(window_field "$id" '^  Width') $(window_field "$id" '^  Height') $(window_field "$frame" '^  Height')"
}

# click LEFT TOP WIDTH HEIGHT: clicks the middle of a control placed in twips.
click()
{
    local x=$((CLIENT_X + ($1 + $3 / 2) / 15)) y=$((CLIENT_Y + ($2 + $4 / 2) / 15))
    xdotool mousemove --sync "$x" "$y"
    xdotool click 1
}

visible_dialog()
{
    local id
    for id in $(xdotool search --onlyvisible --name "$DIALOG_TITLE" 2>/dev/null); do
        [[ $(window_field "$id" 'Map State') == IsViewable ]] && { echo "$id"; return 0; }
    done
    return 1
}

dialog_active()
{
    DIALOG=$(visible_dialog) || return 1
    [[ $(xdotool getactivewindow 2>/dev/null) == "$DIALOG" ]] && return 0
    xdotool windowactivate "$DIALOG" 2>/dev/null || true
    return 1
}

# titled_active PATTERN: a visible window titled to match PATTERN has the
# input focus (one that lacks it is activated); sets TITLED.
titled_active()
{
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        [[ $(window_field "$id" 'Map State') == IsViewable ]] || continue
        TITLED=$id
        [[ $(xdotool getactivewindow 2>/dev/null) == "$id" ]] && return 0
        xdotool windowactivate "$id" 2>/dev/null || true
    done
    return 1
}

# The window in TITLED has closed.
titled_gone() { [[ $(window_field "$TITLED" 'Map State' 2>/dev/null) != IsViewable ]]; }

# The dialog in DIALOG has closed (the next one may already be up).
dialog_gone() { [[ $(window_field "$DIALOG" 'Map State' 2>/dev/null) != IsViewable ]]; }

# wait_dialog: waits for a dialog to come up with the input focus; sets DIALOG.
wait_dialog()
{
    wait_until 30 "a Torvessa dialog" dialog_active
}

# answer TEXT: types TEXT into the input dialog that is up and accepts it.
answer()
{
    wait_dialog
    xdotool type --delay 40 "$1"
    xdotool key Return
    wait_until 30 "the input dialog to close" dialog_gone
}

# confirm_message WHAT: closes the message box that comes up. Its text cannot
# be read from outside (Qt copies a message box's text only on Windows), so
# callers check what the message is about by its effects.
confirm_message()
{
    wait_dialog
    log "message box: $1"
    xdotool key Return
    wait_until 30 "the message box to close" dialog_gone
}

screenshot() { import -window root "$1"; }

# screen_shows NAME: the window shows the diagram and no stamp (kept as NAME.png).
screen_shows()
{
    screenshot "$WORK/$1.png"
    "$PICTURECHECK" screen "$WORK/$1.png" "$CLIENT_X" "$CLIENT_Y" "$FRAME_H" 2>"$WORK/$1.err"
}

# pictures_in DIR: the saved pictures there, one a line.
pictures_in() { [[ ! -d $1 ]] || find "$1" -maxdepth 1 -name '*.bmp' -printf '%f\n' | sort; }

# enter_2x_and_draw [UP WHAT]: the formula y = 2x through the term button,
# then Draw. With UP, a check that WHAT has not opened: pressed before, it
# would be up before the term's input dialog, so the test dies if UP holds
# once that dialog is.
enter_2x_and_draw()
{
    click "${CTRL_AXB[@]}"
    if (($# == 2)); then
        wait_dialog
        ! "$1" || die "$2 opened before anything was drawn"
    fi
    answer 2
    answer 1
    click "${CTRL_DRAW[@]}"
    wait_until 30 "the diagram on screen" screen_shows drawn
    log "diagram drawn"
}

# save_and_check DIR: presses Save, closes the message and checks the one new
# picture in DIR against the window; sets PICTURE.
save_and_check()
{
    local dir=$1
    click "${CTRL_SAVE[@]}"
    wait_dialog
    local names
    names=$(pictures_in "$dir")
    [[ $(wc -l <<<"$names") -eq 1 && -n $names ]] || die "expected one picture in $dir, found: $names"
    [[ $names =~ ^Zelvorin\ ([0-9]+)\.bmp$ ]] || die "picture named '$names'"
    local number=${BASH_REMATCH[1]}
    ((10#$number <= 86399)) || die "picture number $number beyond a day's seconds"
    PICTURE=$dir/$names
    confirm_message "saved"
    [[ -z $(find "$dir" -maxdepth 1 -name '.Zelvorin-*') ]] || die "a temporary file was left in $dir"
    # Qt cannot open a path that is not valid UTF-8; a copy can be checked.
    cp "$PICTURE" "$WORK/check.bmp"
    "$PICTURECHECK" saved "$WORK/check.bmp" "$CLIENT_W" "$CLIENT_H" "$FRAME_H" || die "saved picture is wrong"
    log "picture $PICTURE checked"
}

# other_user BIN_DIR: someone else's installed program in BIN_DIR. As root,
# the program is to run as nobody (root would write anywhere); as anyone
# else, the write bit comes off the folder when it is theirs. Sets home (with a pictures folder
# of its own name, pictures), and as_user, the command prefix that runs as
# that user; makes WORK/cwd for the program to start in.
other_user()
{
    local bin=$1
    home=$WORK/home
    pictures=$home/Bilder
    mkdir -p "$home/.config" "$home/runtime" "$WORK/cwd"
    # A pictures folder by another name than the default, as a user may set it.
    printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$home/.config/user-dirs.dirs"
    as_user=()
    if [[ $(id -u) -eq 0 ]]; then
        chown -R nobody:nogroup "$home" "$WORK/cwd"
        chmod 755 "$WORK"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    elif [[ -O $bin ]]; then
        chmod a-w "$bin"
    fi
    chmod 700 "$home/runtime"
    "${as_user[@]}" test -x "$bin/zelvorin" ||
        die "the test user cannot reach $bin (set TMPDIR to a folder everyone may enter)"
    if "${as_user[@]}" touch "$bin/probe" 2>/dev/null; then
        rm -f "$bin/probe"
        die "the installed bin folder is still writable for the program"
    fi
}
