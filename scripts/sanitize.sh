#!/usr/bin/env bash
# Builds the program and all its tests with gcc's AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs the tests there. Any
# memory error, leak in our code or undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

# Set for the build too: gtest_discover_tests runs the test programs.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

# Debug keeps assert() and _GLIBCXX_ASSERTIONS bounds checks on; -O1 keeps
# the sanitized tests reasonably fast. Configured every time (a second or
# two) so that a change of flags here reaches an existing build-asan/.
cmake -S . -B build-asan -G Ninja \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -D_GLIBCXX_ASSERTIONS $flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DZELVORIN_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --parallel
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
