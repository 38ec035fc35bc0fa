#!/usr/bin/env bash
# Installs into a fresh prefix, checks what went where, then runs the
# installed program as a user who may not write its folder: the saved
# picture must go to that user's pictures folder.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PICTURECHECK
set -euo pipefail
BUILD_DIR=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
PICTURECHECK=$(realpath "$3")
source "$(dirname "$0")/e2e_lib.sh"
require_tools

prefix=$WORK/prefix
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" || die "install failed: $(cat "$WORK/install.log")"

[[ -x $prefix/bin/zelvorin ]] || die "bin/zelvorin not installed"
desktop=$prefix/share/applications/zelvorin.desktop
[[ -f $desktop ]] || die "zelvorin.desktop not installed"
for entry in 'Name=Zelvorin' 'Name\[zh_CN\]=Zelvorin' 'Comment=.+' 'Comment\[zh_CN\]=.+' 'Exec=zelvorin' \
    'Icon=zelvorin' 'Categories=Graphics;Education;' 'Type=Application'; do
    grep -Eqx "$entry" "$desktop" || die "zelvorin.desktop lacks $entry"
done
if command -v desktop-file-validate >/dev/null; then
    # Hints are advice (two main categories are meant); errors and warnings fail.
    report=$(desktop-file-validate "$desktop" | grep -v ': hint: ' || true)
    [[ -z $report ]] || die "desktop-file-validate: $report"
else
    log "desktop-file-validate not found; entries checked by hand only"
fi
cmp -s "$SOURCE_DIR/resources/zelvorin.svg" "$prefix/share/icons/hicolor/scalable/apps/zelvorin.svg" ||
    die "scalable icon missing or different"
png=$prefix/share/icons/hicolor/256x256/apps/zelvorin.png
cmp -s "$SOURCE_DIR/resources/zelvorin.png" "$png" || die "256x256 icon missing or different"
# Width and height from the PNG header, big-endian at bytes 16..23.
[[ $(od -An -tu1 -j16 -N8 "$png" | tr -s ' ') == ' 0 0 1 0 0 0 1 0' ]] || die "the icon is not 256x256"
log "installed files checked"

# Someone else's installed program: as root, run it as nobody (root would
# write anywhere); as anyone else, take the write bit off its folder.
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
else
    chmod a-w "$prefix/bin"
fi
chmod 700 "$home/runtime"
"${as_user[@]}" test -x "$prefix/bin/zelvorin" ||
    die "the test user cannot reach $prefix (set TMPDIR to a folder everyone may enter)"
if "${as_user[@]}" touch "$prefix/bin/probe" 2>/dev/null; then
    rm -f "$prefix/bin/probe"
    die "the installed bin folder is still writable for the program"
fi

start_display
launch "$WORK/cwd" "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home/runtime" "$prefix/bin/zelvorin"
if ((${#as_user[@]})); then
    [[ $(stat -c %U "/proc/$APP_PID") == nobody ]] || die "the program does not run as nobody"
fi
enter_2x_and_draw
save_and_check "$pictures"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"
[[ -z $(find "$prefix/bin" -mindepth 1 ! -name zelvorin) ]] || die "something was written beside the installed program"
chmod u+w "$prefix/bin"
log "passed"
