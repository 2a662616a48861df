#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests and, under
# Wine, the end-to-end tests. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
status=0
ctest --test-dir "$build/native" --output-on-failure -j "$(nproc)" || status=1
ctest --test-dir "$build/win" --output-on-failure || status=1
exit $status
