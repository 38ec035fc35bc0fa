#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in build/
# (BUILD_DIR names another folder). Configures afresh whenever the folder has
# no build.ninja, so that a configure that failed (say, before the packages
# were installed) is simply run again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [[ ! -f $build/build.ninja ]]; then
  cmake --fresh -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel
