# Sourced by the scripts that run Windows programs: a Wine prefix inside
# each Windows build tree, GBK code page, and an X display (a private Xvfb
# when there is none). `winenv_cleanup` ends what was started here.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
build=${BUILD_DIR:-$root/build}
# /usr/bin/wine picks the 32-bit loader whenever it is installed, even where
# the kernel cannot run it, so the loader is always named.
wine32_loader=${WINE32_LOADER:-/usr/lib/wine/wine}
wine64_loader=/usr/lib/wine/wine64

winenv_runs_32bit() { "$wine32_loader" --version >/dev/null 2>&1; }

# winenv_arch [32|64]: the build tree, loader and prefix of one width; with
# no argument the 32-bit program where the machine runs it, else the 64-bit.
winenv_arch() {
  bits=${1:-}
  if [ -z "$bits" ]; then if winenv_runs_32bit; then bits=32; else bits=64; fi; fi
  win="$build/win$bits"
  export WINEPREFIX="$win/wineprefix"
  if [ "$bits" = 32 ]; then
    export WINEARCH=win32 WINELOADER="$wine32_loader"
  else
    export WINEARCH=win64 WINELOADER="$wine64_loader"
  fi
}
wine() { "$WINELOADER" "$@"; }
wineboot() { "$WINELOADER" wineboot.exe "$@"; }
winepath() { "$WINELOADER" winepath.exe "$@"; }

export WINEDEBUG=${WINEDEBUG:--all}
export LANG=zh_CN.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
_winenv_xvfb_pid=""

winenv_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  # Xvfb takes a free display itself and names it when it is ready, so runs
  # side by side never share one.
  local named n
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  _winenv_xvfb_pid=$!
  for _ in $(seq 1 100); do
    n=$(head -n 1 "$named")
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$named"
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    xdpyinfo >/dev/null 2>&1 && return 0
  fi
  echo "winenv: could not start Xvfb" >&2
  return 1
}

winenv_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    # Every program of this prefix runs in one virtual desktop of a fixed
    # size, where windows get frames and focus as on a real desktop.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    # The Chinese faces the program asks for come from the CJK font on
    # this machine; without it Wine would draw empty boxes.
    local reg="$WINEPREFIX/fonts.reg"
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
      '"宋体"="WenQuanYi Micro Hei"' '"SimSun"="WenQuanYi Micro Hei"' \
      '"新宋体"="WenQuanYi Micro Hei"' '"NSimSun"="WenQuanYi Micro Hei"' '' |
      iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
    wine regedit /S "$reg" >/dev/null 2>&1
    wineserver -w
  fi
}

winenv_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$_winenv_xvfb_pid" ]; then kill "$_winenv_xvfb_pid" 2>/dev/null || true; wait "$_winenv_xvfb_pid" 2>/dev/null || true; fi
}
