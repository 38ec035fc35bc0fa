#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh, which keeps its build
# folder), checks its fields, contents, lint and metadata, unpacks it into a
# scratch root and runs the program from there on the offscreen platform as
# a user who may not write it, played by the scripteduser plugin: the saved
# picture must go to that user's pictures folder.
# Usage: package_test.sh SOURCE_DIR PICTURECHECK PLUGIN_DIR APP_ID
set -euo pipefail
SOURCE_DIR=$(realpath "$1")
PICTURECHECK=$(realpath "$2")
PLUGIN_DIR=$(realpath "$3")
APP_ID=$4
source "$(dirname "$0")/e2e_lib.sh"
for tool in dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done

deb=$("$SOURCE_DIR/scripts/package.sh" "$WORK/out" 2>"$WORK/package.log" | tail -n 1) ||
    die "the package build failed: $(tail -n 40 "$WORK/package.log")"
log "built $deb"

field() { dpkg-deb --field "$deb" "$1"; }
version=$(field Version)
[[ $(basename "$deb") == "zelvorin_${version}_amd64.deb" ]] || die "package file named $(basename "$deb")"
[[ $(field Package) == zelvorin && $(field Architecture) == amd64 && $(field Section) == graphics ]] ||
    die "package fields: $(dpkg-deb --field "$deb" Package Architecture Section)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || die "maintainer '$(field Maintainer)'"
# From shlibdeps, and the platform plugins that the binary does not show.
depends=$(field Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || die "Depends lacks $needed: $depends"
done

expected="./usr/bin/zelvorin
./usr/share/applications/$APP_ID.desktop
./usr/share/doc/zelvorin/changelog.gz
./usr/share/doc/zelvorin/copyright
./usr/share/icons/hicolor/256x256/apps/zelvorin.png
./usr/share/icons/hicolor/scalable/apps/zelvorin.svg
./usr/share/man/man1/zelvorin.1.gz
./usr/share/metainfo/$APP_ID.metainfo.xml"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[[ $files == "$expected" ]] || die "package contents differ:$(diff <(echo "$expected") <(echo "$files") | sed 's/^/  /')"
owners=$(dpkg-deb --contents "$deb" | awk '{print $2}' | sort -u)
[[ $owners == root/root ]] || die "files owned by $owners"

# Errors fail; warnings are shown.
lintian --fail-on error --display-info "$deb" >"$WORK/lintian.log" 2>&1 || die "lintian: $(cat "$WORK/lintian.log")"
grep -v 'running with root privileges' "$WORK/lintian.log" | sed 's/^/  lintian: /' || true
log "lintian: $(grep -c '^[EW]:' "$WORK/lintian.log" || true) errors and warnings"

root=$WORK/root
dpkg-deb -x "$deb" "$root"
metainfo=$root/usr/share/metainfo/$APP_ID.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 || die "appstreamcli: $(cat "$WORK/appstream.log")"
# Hints are advice (two main categories are meant); errors and warnings fail.
report=$(desktop-file-validate "$root/usr/share/applications/$APP_ID.desktop" | grep -v ': hint: ' || true)
[[ -z $report ]] || die "desktop-file-validate: $report"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" || die "metainfo launches no $APP_ID.desktop"
# Each names the version it belongs to.
grep -q "<release version=\"$version\"" "$metainfo" || die "metainfo has no release $version"
[[ $(zcat "$root/usr/share/doc/zelvorin/changelog.gz" | head -n 1) == "zelvorin ($version) "* ]] ||
    die "changelog does not start with $version"
zcat "$root/usr/share/man/man1/zelvorin.1.gz" | grep -q "^\.TH ZELVORIN 1 .* \"zelvorin $version\"" ||
    die "manual page is not for $version"
log "package $version checked"

other_user "$root/usr/bin"
# The plugin where that user can read it, and a screen that holds the whole circle.
mkdir -p "$WORK/plugins/generic"
cp "$PLUGIN_DIR"/*.so "$WORK/plugins/generic/"
printf '{"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,
  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' >"$WORK/screens.json"
chmod -R a+rX "$WORK/plugins" "$WORK/screens.json"
status=0
(cd "$WORK/cwd" && exec "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM="offscreen:configfile=$WORK/screens.json" \
    QT_PLUGIN_PATH="$WORK/plugins" QT_QPA_GENERIC_PLUGINS=scripteduser \
    timeout 120 "$root/usr/bin/zelvorin") >"$WORK/app.log" 2>&1 || status=$?
((status == 0)) || die "the program ended with status $status"
grep -q '^scripted user: closes the window$' "$WORK/app.log" || die "the scripted user did not get through"

read -r width height frame _ < <(sed -n 's/^scripted user: window //p' "$WORK/app.log")
names=$(pictures_in "$pictures")
[[ $(wc -l <<<"$names") -eq 1 && $names =~ ^Zelvorin\ [0-9]+\.bmp$ ]] || die "pictures in $pictures: $names"
picture=$pictures/$names
grep -qxF "scripted user: message 图片已保存在$picture" "$WORK/app.log" || die "the message does not name $picture"
"$PICTURECHECK" saved "$picture" "$width" "$height" "$frame" || die "saved picture is wrong"
[[ -z $(ls -A "$WORK/cwd") ]] || die "the program wrote into its working directory"
[[ -z $(find "$root/usr/bin" -mindepth 1 ! -name zelvorin) ]] || die "something was written beside the program"
chmod -R u+w "$root"
log "passed"
