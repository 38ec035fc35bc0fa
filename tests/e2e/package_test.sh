#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages, built twice by scripts/package.sh from two copies of
# the source in different folders, at different times and with different
# file times, time zones and umasks: the .deb files must be byte for byte the
# same. Then the package's fields, contents and lint (lintian --pedantic on
# the .changes and on a source package made from the same tree: no error or
# warning), its software-centre data and desktop
# entry (no hint either), and its autopkgtest, which installs it and runs the
# program offscreen as a user who is not root.
# Usage: package_test.sh SOURCE_DIR APP_ID
set -euo pipefail
SOURCE_DIR=$(realpath "$1")
APP_ID=$2
PICTURECHECK=true
source "$(dirname "$0")/e2e_lib.sh"
for tool in dpkg-buildpackage dpkg-deb lintian appstreamcli desktop-file-validate autopkgtest; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done

# copy_source DIR: the source tree as it is now, every file with a new time.
copy_source()
{
    mkdir -p "$1"
    (cd "$SOURCE_DIR" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
        tar --null -T - --mtime=now -cf -) | tar -xf - -C "$1"
}

# build NAME ENV...: builds from a fresh copy in WORK/NAME; sets CHANGES.
build()
{
    local name=$1
    shift
    copy_source "$WORK/$name/source"
    CHANGES=$(env "$@" bash -c 'umask "$UMASK"; exec "$0" "$1"' \
        "$WORK/$name/source/scripts/package.sh" "$WORK/$name/out" 2>"$WORK/$name.log" | tail -n 1) ||
        die "the package build in $name failed: $(tail -n 60 "$WORK/$name.log")"
    log "built $CHANGES"
}

# The folders have no blanks: dpkg-buildflags maps the build folder away with
# -ffile-prefix-map, which cannot hold one.
build first TZ=UTC LC_ALL=C.UTF-8 UMASK=022
first=$CHANGES
sleep 2
build second/elsewhere/deeper TZ=Asia/Shanghai LC_ALL=C UMASK=002
second=$CHANGES
debs() { find "$(dirname "$1")" -maxdepth 1 -name '*.deb' -printf '%f\n' | sort; }
[[ $(debs "$first") == "$(debs "$second")" ]] || die "the builds made different packages"
for deb in $(debs "$first"); do
    a=$(sha256sum <"$(dirname "$first")/$deb" | cut -d' ' -f1)
    b=$(sha256sum <"$(dirname "$second")/$deb" | cut -d' ' -f1)
    [[ $a == "$b" ]] || die "$deb differs between the two builds: $a and $b"
    log "reproducible: $deb sha256 $a"
done

out=$(dirname "$first")
version=$(sed -n 's/^Version: //p' "$first")
arch=$(dpkg --print-architecture)
deb=$out/zelvorin_${version}_$arch.deb
[[ -f $deb && -f $out/zelvorin-dbgsym_${version}_$arch.deb ]] || die "packages in $out: $(ls "$out")"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $version == *-* && $(field Package) == zelvorin && $(field Section) == graphics ]] ||
    die "package fields: $(dpkg-deb --field "$deb" Package Version Section)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ && -n $(field Homepage) ]] || die "maintainer or home page missing"
# From shlibdeps, and the platform plugins that the binary does not show.
depends=$(field Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || die "Depends lacks $needed: $depends"
done

expected="./usr/bin/zelvorin
./usr/share/applications/$APP_ID.desktop
./usr/share/doc/zelvorin/changelog.Debian.gz
./usr/share/doc/zelvorin/copyright
./usr/share/icons/hicolor/256x256/apps/zelvorin.png
./usr/share/icons/hicolor/scalable/apps/zelvorin.svg
./usr/share/lintian/overrides/zelvorin
./usr/share/man/man1/zelvorin.1.gz
./usr/share/metainfo/$APP_ID.metainfo.xml"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[[ $files == "$expected" ]] || die "package contents differ:$(diff <(echo "$expected") <(echo "$files") | sed 's/^/  /')"

# An error or a warning fails; everything lintian says is shown, the
# overridden tags too, and only the one override in debian/ may be used.
lintian --pedantic -I --fail-on error,warning "$first" >"$WORK/lintian.log" 2>&1 ||
    die "lintian: $(cat "$WORK/lintian.log")"
lintian --pedantic -I --show-overrides "$first" 2>&1 | grep -v 'running with root privileges' >"$WORK/lintian.log" || true
sed 's/^/  lintian: /' "$WORK/lintian.log"
overrides=$(sed -n 's/^O: \([^ ]*\) \([^ ]*\).*/\1 \2/p' "$WORK/lintian.log" | sort -u)
[[ -z $overrides || $overrides == 'zelvorin: initial-upload-closes-no-bugs' ]] || die "overridden: $overrides"

# The source package as an upload would carry it, linted the same way: the
# tree without debian/ as the upstream tarball, and dpkg-source.
upstream=${version%-*}
sources=$WORK/source-package
copy_source "$sources/zelvorin-$upstream"
mv "$sources/zelvorin-$upstream/debian" "$sources/debian"
(cd "$sources" && tar --sort=name --mtime=@0 --owner=0 --group=0 -cJf "zelvorin_$upstream.orig.tar.xz" "zelvorin-$upstream")
mv "$sources/debian" "$sources/zelvorin-$upstream/debian"
(cd "$sources" && dpkg-source -b "zelvorin-$upstream") >"$WORK/dpkg-source.log" 2>&1 ||
    die "dpkg-source: $(cat "$WORK/dpkg-source.log")"
lintian --pedantic -I --fail-on error,warning "$sources/zelvorin_$version.dsc" >"$WORK/lintian-source.log" 2>&1 ||
    die "lintian on the source: $(cat "$WORK/lintian-source.log")"
grep -v 'running with root privileges' "$WORK/lintian-source.log" | sed 's/^/  lintian (source): /' || true

root=$WORK/root
dpkg-deb -x "$deb" "$root"
if readelf -d "$root/usr/bin/zelvorin" | grep -Eq 'RPATH|RUNPATH'; then die "the program has a RUNPATH"; fi
readelf -d "$root/usr/bin/zelvorin" | grep -q 'FLAGS_1.*NOW PIE' || die "the program is not PIE with BIND_NOW"
metainfo=$root/usr/share/metainfo/$APP_ID.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$WORK/appstream.log" 2>&1 ||
    die "appstreamcli: $(cat "$WORK/appstream.log")"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || die "metainfo names another licence"
report=$(desktop-file-validate "$root/usr/share/applications/$APP_ID.desktop" 2>&1 || true)
[[ -z $report ]] || die "desktop-file-validate: $report"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" || die "metainfo launches no $APP_ID.desktop"
# Each names the upstream version it belongs to.
grep -q "<release version=\"$upstream\"" "$metainfo" || die "metainfo has no release $upstream"
zcat "$root/usr/share/man/man1/zelvorin.1.gz" | grep -q "^\.TH ZELVORIN 1 .* \"zelvorin $upstream\"" ||
    die "manual page is not for $upstream"
grep -q '^License: GPL-3+$' "$root/usr/share/doc/zelvorin/copyright" || die "copyright names no GPL-3+"
log "package $version checked"

# The autopkgtest installs the package on this machine (root is needed for
# that), and takes it off again when it was not installed before.
if [[ $(id -u) -ne 0 ]]; then
    log "autopkgtest skipped: it installs the package, which needs root"
    exit 0
fi
installed=$(dpkg-query -W -f='${Status}' zelvorin 2>/dev/null || true)
status=0
timeout 900 autopkgtest --output-dir "$WORK/autopkgtest" "$deb" "$(dirname "$out")/source" -- null \
    >"$WORK/autopkgtest.log" 2>&1 || status=$?
if [[ $installed != *'install ok installed'* ]]; then
    dpkg --purge zelvorin >/dev/null 2>&1 || true
fi
((status == 0)) || die "autopkgtest (status $status): $(tail -n 60 "$WORK/autopkgtest.log")"
grep -E '^installed-program +PASS' "$WORK/autopkgtest/summary" >/dev/null || die "autopkgtest: $(cat "$WORK/autopkgtest/summary")"
log "autopkgtest: $(cat "$WORK/autopkgtest/summary")"
log "passed"
