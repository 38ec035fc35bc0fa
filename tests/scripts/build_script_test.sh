#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The build scripts configure through their presets every time and stop when
# a configure fails: with a cmake and ctest of their own in PATH that only
# record how they are called, nothing is really configured or built.
# Usage: build_script_test.sh SOURCE_DIR
set -euo pipefail
SOURCE=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zelvorin-build-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

mkdir "$WORK/bin"
for tool in cmake ctest; do
    cat >"$WORK/bin/$tool" <<FAKE
#!/usr/bin/env bash
printf '%s %s\n' $tool "\$*" >>"\$CMAKE_LOG"
if [[ $tool == cmake && \$1 == --preset ]]; then exit "\${CONFIGURE_STATUS:-0}"; fi
FAKE
    chmod +x "$WORK/bin/$tool"
done
export PATH="$WORK/bin:$PATH" CMAKE_LOG="$WORK/cmake.log"

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# expect_calls SCRIPT CALL...: runs SCRIPT and compares its cmake and ctest calls.
expect_calls()
{
    local script=$1 status=0
    shift
    : >"$CMAKE_LOG"
    "$SOURCE/scripts/$script" >/dev/null 2>&1 || status=$?
    local expected
    expected=$(printf '%s\n' "$@")
    [[ $(cat "$CMAKE_LOG") == "$expected" ]] ||
        fail "calls of $script:"$'\n'"$(cat "$CMAKE_LOG")"$'\n'"expected:"$'\n'"$expected"
    LAST_STATUS=$status
}

expect_calls build.sh "cmake --preset default" "cmake --build --preset default"
expect_calls sanitize.sh "cmake --preset sanitize" "cmake --build --preset sanitize" \
    "ctest --preset sanitize --parallel $(nproc)"

# A configure that fails stops the script before any build.
CONFIGURE_STATUS=1 expect_calls build.sh "cmake --preset default"
((LAST_STATUS != 0)) || fail "build.sh succeeded after a failed configure"
CONFIGURE_STATUS=1 expect_calls sanitize.sh "cmake --preset sanitize"
((LAST_STATUS != 0)) || fail "sanitize.sh succeeded after a failed configure"

# Every preset a script or debian/rules names exists, with a build folder of
# its own (the package's is chosen by dh).
presets=$(cd "$SOURCE" && command -p cmake --list-presets)
for name in default sanitize package; do
    grep -q "^  \"$name\"" <<<"$presets" || fail "no configure preset $name: $presets"
done
grep -q -- '--preset=package' "$SOURCE/debian/rules" || fail "debian/rules does not configure through the package preset"

echo "passed"
