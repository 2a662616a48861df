#!/usr/bin/env bash
# Runs the end-to-end driver under Wine beside the program it tests:
#   e2e.sh BITS DRIVER.exe PROGRAM.exe [driver options, e.g. --gtest_filter=...]
# BITS (32 or 64) is the width of both. One wineserver serves the whole run;
# the driver starts the program itself. Exits 77 (skipped) when the machine
# cannot run that width.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bits=$1
driver=$(realpath "$2")
exe=$(realpath "$3")
shift 3
# The build tree of PROGRAM.exe holds its Wine prefix: <build>/win<BITS>/.
BUILD_DIR=$(dirname "$(dirname "$exe")")
export BUILD_DIR
source "$root/scripts/winenv.sh"
if [ "$bits" = 32 ] && ! winenv_runs_32bit; then
  echo "e2e-win32 skipped: this machine runs no 32-bit code, so only the 64-bit build was tried end to end."
  exit 77
fi
winenv_arch "$bits"
trap winenv_cleanup EXIT
# Always a private Xvfb: the tests move the pointer and press keys, which
# must not reach the desktop of whoever runs them.
unset DISPLAY
winenv_display
winenv_prefix
status=0
wine "$driver" --exe="$(winepath -w "$exe")" "$@" || status=$?
exit $status
