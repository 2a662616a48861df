# Sourced by the scripts that run Windows programs: a Wine prefix inside the
# build tree, GBK code page, and an X display (a private Xvfb when there is
# none). `winenv_cleanup` ends what was started here.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
build=${BUILD_DIR:-$root/build}
export WINEPREFIX="$build/wineprefix"
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export LANG=zh_CN.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
_winenv_xvfb_pid=""

winenv_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 91 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    _winenv_xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  done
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
