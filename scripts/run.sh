#!/usr/bin/env bash
# Builds the program and runs it under Wine: on the current X display, or on a
# private Xvfb, where it stays up a few seconds and leaves a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/winenv.sh"
trap winenv_cleanup EXIT
had_display=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then had_display=1; fi
winenv_arch
if [ "$bits" = 32 ]; then
  echo "Running the 32-bit program: $win/AutoClicker.exe"
else
  echo "This machine runs no 32-bit code; running the 64-bit build: $win/AutoClicker.exe"
fi
winenv_display
winenv_prefix
exe="$win/AutoClicker.exe"
if [ $had_display = 1 ]; then
  wine "$exe"
else
  wine "$exe" &
  sleep 8
  shot="$build/screenshot.png"
  import -window root "$shot"
  echo "The program ran on a private Xvfb; screenshot: $shot"
fi
