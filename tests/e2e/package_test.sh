#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages, built twice by scripts/package.sh as buildds build
# them, by a user who is not root (nobody, when the test runs as root), with
# the tests on, from two copies of the source in different folders: the
# second at another file time, time zone, locale and umask, and with its
# clock 400 days ahead (faketime). The .deb files must be byte for byte the
# same. Then the package's fields, contents and lint (lintian --pedantic on
# the .changes and on the source package that scripts/make-tarball.sh and
# dpkg-buildpackage -S make from the committed tree: no error or warning),
# its software-centre data and desktop entry (no hint either), and its
# autopkgtest, which installs it and runs the program offscreen as a user
# who is not root.
# Usage: package_test.sh SOURCE_DIR APP_ID
set -euo pipefail
SOURCE_DIR=$(realpath "$1")
APP_ID=$2
PICTURECHECK=true
source "$(dirname "$0")/e2e_lib.sh"
for tool in dpkg-buildpackage dpkg-deb lintian appstreamcli desktop-file-validate autopkgtest faketime; do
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

# The builds run as someone who may not write outside their build folder,
# as buildds build; as that user the build dependencies cannot be installed,
# so they are installed here first when one is missing.
builder=()
if [[ $(id -u) -eq 0 ]]; then
    builder=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$WORK"
    if ! (cd "$SOURCE_DIR" && dpkg-checkbuilddeps) >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq "$SOURCE_DIR" >"$WORK/build-dep.log" 2>&1 ||
            die "installing the build dependencies: $(tail -n 20 "$WORK/build-dep.log")"
    fi
fi

# build NAME ENV...: builds from a fresh copy in WORK/NAME as the builder,
# with ENV (UMASK sets the umask, FAKETIME the clock); sets CHANGES. Only the
# clock is faked, not the file times that stat reads (NO_FAKE_STAT, as
# reprotest does): a copy made with faked file times lies in the future of
# every file written after it, and ninja would regenerate for ever.
build()
{
    local name=$1
    shift
    copy_source "$WORK/$name/source"
    mkdir -p "$WORK/$name/out" "$WORK/$name/home"
    if ((${#builder[@]})); then chown -R nobody:nogroup "$WORK/$name"; fi
    CHANGES=$("${builder[@]}" env HOME="$WORK/$name/home" "$@" bash -c '
        umask "$UMASK"
        if [[ -n ${FAKETIME:-} ]]; then NO_FAKE_STAT=1 exec faketime -f "$FAKETIME" "$0" "$1"; fi
        exec "$0" "$1"' "$WORK/$name/source/scripts/package.sh" "$WORK/$name/out" 2>"$WORK/$name.log" | tail -n 1) ||
        die "the package build in $name failed: $(tail -n 60 "$WORK/$name.log")"
    grep -q 'tests passed' "$WORK/$name.log" || die "the build in $name ran no tests"
    log "built $CHANGES as $("${builder[@]}" id -un), tests: $(grep -m1 'tests passed' "$WORK/$name.log")"
}

# The folders have no blanks: dpkg-buildflags maps the build folder away with
# -ffile-prefix-map, which cannot hold one.
build first TZ=UTC LC_ALL=C.UTF-8 UMASK=022
first=$CHANGES
sleep 2
build second/elsewhere/deeper TZ=Asia/Shanghai LC_ALL=C UMASK=002 FAKETIME=+400d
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

# Lintian may be older than the policy the package follows (bookworm's knows
# 4.6.2 at most): then, and only then, its newer-standards-version is not
# counted.
standards=$(sed -n 's/^Standards-Version: //p' "$SOURCE_DIR/debian/control")
newer=()
if ! grep -Eq "\"version\" *: *\"${standards//./\\.}(\\.|\")" /usr/share/lintian/data/debian-policy/releases.json; then
    newer=(--suppress-tags newer-standards-version)
    log "$(lintian --version) knows no policy $standards: its newer-standards-version is not counted"
fi

# An error or a warning fails; everything lintian says is shown, the
# overridden tags too, and only the one override in debian/ may be used.
lintian --pedantic -I -E --fail-on error,warning "$first" >"$WORK/lintian.log" 2>&1 ||
    die "lintian: $(cat "$WORK/lintian.log")"
lintian --pedantic -I -E --show-overrides "$first" 2>&1 | grep -v 'running with root privileges' >"$WORK/lintian.log" || true
sed 's/^/  lintian: /' "$WORK/lintian.log"
overrides=$(sed -n 's/^O: \([^ ]*\) \([^ ]*\).*/\1 \2/p' "$WORK/lintian.log" | sort -u)
[[ -z $overrides || $overrides == 'zelvorin: initial-upload-closes-no-bugs' ]] || die "overridden: $overrides"

# The source package as an upload would carry it, made as from a clean
# clone: the committed tree (with the changes to committed files, not new
# files), its upstream tarball from scripts/make-tarball.sh, and
# dpkg-buildpackage -S; linted the same way.
upstream=${version%-*}
sources=$WORK/source-package
tree=$(git -C "$SOURCE_DIR" stash create 2>/dev/null || true)
tree=${tree:-HEAD}
untracked=$(git -C "$SOURCE_DIR" ls-files --others --exclude-standard | head -n 5)
[[ -z $untracked ]] || log "not in the source package until added to git: $(echo $untracked)"
mkdir -p "$sources/zelvorin-$upstream"
git -C "$SOURCE_DIR" archive --format=tar "$tree" | tar -xf - -C "$sources/zelvorin-$upstream"
"$SOURCE_DIR/scripts/make-tarball.sh" "$sources" "$tree" >"$WORK/tarball.log" 2>&1 ||
    die "make-tarball.sh: $(cat "$WORK/tarball.log")"
(cd "$sources/zelvorin-$upstream" && dpkg-buildpackage -S -us -uc -d) >"$WORK/dpkg-source.log" 2>&1 ||
    die "dpkg-buildpackage -S: $(tail -n 30 "$WORK/dpkg-source.log")"
grep -q 'dpkg-source: info: local changes detected' "$WORK/dpkg-source.log" &&
    die "the tree differs from its upstream tarball: $(cat "$WORK/dpkg-source.log")"
lintian --pedantic -I -E "${newer[@]}" --fail-on error,warning "$sources/zelvorin_$version.dsc" \
    >"$WORK/lintian-source.log" 2>&1 || die "lintian on the source: $(cat "$WORK/lintian-source.log")"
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
# The home page is set twice, for CMake and in debian/control: one value.
grep -q "<url type=\"homepage\">$(field Homepage)</url>" "$metainfo" ||
    die "the metainfo's home page is not debian/control's $(field Homepage)"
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
