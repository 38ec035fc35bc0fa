#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets (fuzz/) with clang in build-fuzz/ and runs each
# for a bounded time on a copy of its committed seed corpus. Any crash,
# sanitizer report, failed check, leak, timeout or memory blow-up fails.
# ZELVORIN_FUZZ_SECONDS sets the time per target (30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${ZELVORIN_FUZZ_SECONDS:-30}
targets=(numbertext_fuzz imageindex_fuzz)

# fuzz/ is a project of its own, with its own preset.
(cd fuzz && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)

# The fuzzer adds inputs to its corpus; the committed one stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"

failed=()
for target in "${targets[@]}"; do
  corpus="$work/$target"
  cp -r "fuzz/corpus/$target" "$corpus"
  dict=()
  if [[ -f "fuzz/$target.dict" ]]; then dict=(-dict="fuzz/$target.dict"); fi
  log="$work/$target.log"
  status=0
  "build-fuzz/$target" "${dict[@]}" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1 || status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  size=$(find "$corpus" -type f | wc -l)
  if ((status == 0)); then
    echo "fuzz $target: ${runs:-?} executions, corpus $size inputs, no findings"
  else
    echo "fuzz $target: FAILED (exit $status) after ${runs:-?} executions; reproducer in $artifacts/:"
    tail -n 60 "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
