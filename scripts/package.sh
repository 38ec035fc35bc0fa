#!/usr/bin/env bash
# Builds the Debian package zelvorin_<version>_amd64.deb from a Release build
# with prefix /usr in build-package/ (kept, so a second run rebuilds only what
# changed), packed by CPack, and puts it into OUTPUT_DIR (the project folder
# by default). Prints the package's path.
# Usage: scripts/package.sh [OUTPUT_DIR]
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/..}")
cd "$(dirname "$0")/.."

if [[ ! -f build-package/CMakeCache.txt ]]; then
  # Debian's own compiler and linker flags, with all hardening.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DZELVORIN_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build-package --parallel >&2
(cd build-package && cpack -G DEB >cpack.log) || { cat build-package/cpack.log >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
deb=zelvorin_${version}_amd64.deb
mkdir -p "$out"
mv -f "build-package/$deb" "$out/$deb"
echo "$out/$deb"
