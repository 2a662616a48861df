#!/usr/bin/env bash
# Builds the native core with its unit tests and the Windows program with
# its skin kit and end-to-end driver, twice from the same sources: 32-bit
# (build/win32, the program we ship) and 64-bit (build/win64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=$(nproc)
cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/native" -j "$jobs"
for arch in i686:win32 x86_64:win64; do
  cmake -S "$root" -B "$build/${arch#*:}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-${arch%%:*}.cmake" >/dev/null
  cmake --build "$build/${arch#*:}" -j "$jobs"
done
