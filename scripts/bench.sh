#!/usr/bin/env bash
# Start-up to window visible under Wine, against a bare one-window program
# (median of RUNS each, in one run), the exe's size and its imports.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-7}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
source "$root/scripts/winenv.sh"
trap winenv_cleanup EXIT
winenv_arch
echo "measuring the ${bits}-bit build in $win (32-bit where this machine runs it, else 64-bit)"
winenv_display
winenv_prefix
tmp=$(mktemp -d); export TMP="Z:${tmp//\//\\}" TEMP="Z:${tmp//\//\\}"
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
wine "$win/StartupTimer.exe" "$win/BareWindow.exe" 1 >/dev/null  # warm Wine's caches
bare=$(wine "$win/StartupTimer.exe" "$win/BareWindow.exe" "$runs" | tr -d '\r' | median)
prog=$(wine "$win/StartupTimer.exe" "$win/AutoClicker.exe" "$runs" | tr -d '\r' | median)
rm -rf "$tmp"
echo "start-up to window visible, median of $runs: AutoClicker ${prog} ms, bare window ${bare} ms, ratio $(awk -v a="$prog" -v b="$bare" 'BEGIN{printf "%.2f", a/b}')"
echo "AutoClicker.exe: $(stat -c %s "$win/AutoClicker.exe") bytes; SkinH_EL.dll: $(stat -c %s "$win/skinkit/SkinH_EL.dll") bytes; skin: $(stat -c %s "$root/assets/default.skin") bytes"
echo "imports of AutoClicker.exe: $(x86_64-w64-mingw32-objdump -p "$win/AutoClicker.exe" | awk '/DLL Name/ {print $3}' | sort -u | tr '\n' ' ')"
echo "imports of SkinH_EL.dll: $(x86_64-w64-mingw32-objdump -p "$win/skinkit/SkinH_EL.dll" | awk '/DLL Name/ {print $3}' | sort -u | tr '\n' ' ')"
