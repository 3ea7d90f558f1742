#!/usr/bin/env bash
# Builds velkora.exe and starts it. On Linux it runs under Wine: mingw-w64,
# Wine (with its 32-bit part) and Xvfb are installed when missing, the real
# display is used when DISPLAY is set, otherwise a virtual one is started.
# On Windows the built velkora.exe is started as it is.
#
# The program lives in build/run-windows/ with its settings file beside it,
# so settings and remembered folders survive between runs. On a first start
# (no game folder in the settings) the program is pointed at a freshly
# generated demo game.
#   scripts/run.sh [car set file]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 4)

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    cmake -S . -B build/windows -DVELKORA_WINDOWS=ON -DVELKORA_TESTS=OFF -DVELKORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Release
    cmake --build build/windows -j"$jobs" --target velkora
    exec build/windows/velkora.exe "$@"
    ;;
esac

# Wine names the Windows side's files in the locale's character set: without
# a UTF-8 locale (a bare machine may set none) a name such as the demo game's
# "français.str" cannot be made.
case "$(locale charmap 2>/dev/null)" in UTF-8) ;; *) export LC_ALL=C.UTF-8 ;; esac
scripts/install-deps.sh windows
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DVELKORA_WINDOWS=ON \
  -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/windows -j"$jobs" --target velkora

program="$root/build/run-windows"
mkdir -p "$program"
cp build/windows/velkora.exe "$program/velkora.exe"
ini="$program/velkora.INI"
winpath() { echo "Z:$1" | tr '/' '\\'; }

# First start: a demo game installation made by the command-line tool.
if ! grep -qi '^RV3Dir=' "$ini" 2>/dev/null; then
  cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DVELKORA_TESTS=OFF -DVELKORA_BENCH=OFF > /dev/null
  cmake --build build/run -j"$jobs" --target velkora-cli > /dev/null
  demo="$program/demo-game"
  rm -rf "$demo"
  build/run/velkora-cli make-demo-game "$demo"
  python3 - "$ini" "$(winpath "$demo")" <<'PY'
import pathlib, sys
path, folder = pathlib.Path(sys.argv[1]), sys.argv[2]
lines = path.read_text(encoding='cp1252').splitlines() if path.exists() else []
at = next((i for i, l in enumerate(lines) if l.strip().lower() == '[setup]'), None)
if at is None:
    lines += ['[Setup]', 'RV3Dir=' + folder]
else:
    lines.insert(at + 1, 'RV3Dir=' + folder)
path.write_bytes(('\r\n'.join(lines) + '\r\n').encode('cp1252'))
PY
  echo "First start: using the demo game in $demo"
fi

export WINEPREFIX="$root/build/wineprefix-run"
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  # The program's windows live on this display: end both together.
  trap 'wineserver -k 2>/dev/null; kill $xvfb_pid 2>/dev/null; exit' EXIT INT TERM
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"
  echo "No DISPLAY set: running on the virtual display $DISPLAY (Xvfb); see it with a VNC server or"
  echo "take a picture with: DISPLAY=$DISPLAY import -window root shot.png"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the Wine prefix (first run only)..."
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi

cd "$program"
args=()
[ $# -gt 0 ] && args=("$(winpath "$(realpath "$1")")")
wine velkora.exe "${args[@]}"
