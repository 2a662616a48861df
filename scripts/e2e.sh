#!/usr/bin/env bash
# Runs the end-to-end driver under Wine beside the program it tests:
#   e2e.sh DRIVER.exe PROGRAM.exe [driver options, e.g. --gtest_filter=...]
# One wineserver serves the whole run; the driver starts the program itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
driver=$(realpath "$1")
exe=$(realpath "$2")
shift 2
# Each build tree keeps its own Wine prefix: <build>/win/AutoClicker.exe.
BUILD_DIR=$(dirname "$(dirname "$exe")")
export BUILD_DIR
source "$root/scripts/winenv.sh"
trap winenv_cleanup EXIT
# Always a private Xvfb: the tests move the pointer and press keys, which
# must not reach the desktop of whoever runs them.
unset DISPLAY
winenv_display
winenv_prefix
status=0
wine "$driver" --exe="$(winepath -w "$exe")" "$@" || status=$?
exit $status
