#!/usr/bin/env bash
# scripts/build.sh decides when to configure: with a cmake of its own in PATH
# that only records how it is called, nothing is really configured or built.
# Usage: build_script_test.sh SOURCE_DIR
set -euo pipefail
SOURCE=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zelvorin-build-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

mkdir "$WORK/bin"
cat >"$WORK/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
printf '%s\n' "$*" >>"$CMAKE_LOG"
if [[ $1 != --build ]]; then exit "${CONFIGURE_STATUS:-0}"; fi
FAKE
chmod +x "$WORK/bin/cmake"
export PATH="$WORK/bin:$PATH" CMAKE_LOG="$WORK/cmake.log"

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
configure_line() { echo "--fresh -S . -B $1 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo"; }
build_line() { echo "--build $1 --parallel"; }

# Runs build.sh on the folder `$1` and compares the cmake calls with the rest.
expect_calls()
{
    local folder=$1 status=0
    shift
    : >"$CMAKE_LOG"
    BUILD_DIR=$folder "$SOURCE/scripts/build.sh" >/dev/null 2>&1 || status=$?
    local expected
    expected=$(printf '%s\n' "$@")
    [[ $(cat "$CMAKE_LOG") == "$expected" ]] ||
        fail "calls for $folder:"$'\n'"$(cat "$CMAKE_LOG")"$'\n'"expected:"$'\n'"$expected"
    LAST_STATUS=$status
}

fresh="$WORK/fresh"
expect_calls "$fresh" "$(configure_line "$fresh")" "$(build_line "$fresh")"

# A first configure that stopped before generating: CMakeCache.txt, no build.ninja.
failed="$WORK/failed"
mkdir -p "$failed/CMakeFiles"
touch "$failed/CMakeCache.txt"
expect_calls "$failed" "$(configure_line "$failed")" "$(build_line "$failed")"

configured="$WORK/configured"
mkdir "$configured"
touch "$configured/CMakeCache.txt" "$configured/build.ninja"
expect_calls "$configured" "$(build_line "$configured")"

# A configure that fails again stops the script before any build.
CONFIGURE_STATUS=1 expect_calls "$failed" "$(configure_line "$failed")"
((LAST_STATUS != 0)) || fail "build.sh succeeded after a failed configure"

# Without BUILD_DIR the folder is build/ in the project, as always.
: >"$CMAKE_LOG"
(unset BUILD_DIR; "$SOURCE/scripts/build.sh" >/dev/null 2>&1)
[[ $(tail -n 1 "$CMAKE_LOG") == "$(build_line build)" ]] || fail "default folder: $(cat "$CMAKE_LOG")"

echo "passed"
