#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests and, under
# Wine, the end-to-end tests of the 32-bit and of the 64-bit build (the
# 32-bit run reports itself skipped where the machine runs no 32-bit code).
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
status=0
ctest --test-dir "$build/native" --output-on-failure -j "$(nproc)" || status=1
for tree in win32 win64; do
  ctest --test-dir "$build/$tree" --output-on-failure || status=1
  # ctest keeps a skipped test's output to itself; its reason is worth seeing.
  grep -h '^e2e-win.. skipped:' "$build/$tree/Testing/Temporary/LastTest.log" 2>/dev/null || true
done
exit $status
