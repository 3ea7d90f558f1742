#!/usr/bin/env bash
# Tests of the real Windows program: builds velkora.exe and the test driver
# with mingw-w64, makes a Wine prefix under build/, starts a virtual X
# display of its own, and runs every case of the driver, each in a fresh
# program folder. Screenshots of the checked screens go to build/gui-screens/.
# The last line is "gui: N passed, M failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
export HOME=${HOME:-/root}

passed=0
failed=0
finish() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" >/dev/null 2>&1
  echo "gui: $passed passed, $failed failed"
}
trap finish EXIT

fail_setup() {
  echo "gui setup failed: $*"
  failed=$((failed + 1))
  exit 1
}

scripts/install-deps.sh windows || fail_setup "packages could not be installed"

echo "== building velkora.exe and the driver"
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DVELKORA_WINDOWS=ON \
  -DCMAKE_BUILD_TYPE=Release > build-windows-configure.log 2>&1 || { cat build-windows-configure.log; fail_setup "configure"; }
rm -f build-windows-configure.log
cmake --build build/windows -j"$(nproc)" --target velkora velkora-driver 2>&1 | tail -20
[ -f build/windows/velkora.exe ] && [ -f build/windows/velkora-driver.exe ] || fail_setup "build"

echo "== virtual display"
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || fail_setup "no free X display number"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || fail_setup "Xvfb did not start"
export DISPLAY=":$display"

echo "== Wine prefix"
export WINEPREFIX="$root/build/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  rm -rf "$WINEPREFIX"
  timeout 300 wineboot -i >/dev/null 2>&1 || fail_setup "wineboot"
  # Without a window manager Wine draws the frames and captions itself.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  timeout 60 wineserver -w
fi
wineserver -p >/dev/null 2>&1

winpath() { echo "Z:$1" | tr '/' '\\'; }
screens="$root/build/gui-screens"
work="$root/build/gui-run"
rm -rf "$screens" "$work"
mkdir -p "$screens" "$work"

echo "== cases"
cases=$(timeout 60 wine build/windows/velkora-driver.exe --list 2>/dev/null | tr -d '\r')
[ -n "$cases" ] || fail_setup "the driver lists no cases"
for name in $cases; do
  echo "-- $name"
  log="$work/$name.log"
  timeout 300 wine build/windows/velkora-driver.exe "$name" "$(winpath "$root/build/windows/velkora.exe")" \
    "$(winpath "$work")" "$(winpath "$screens")" > "$log" 2>&1
  code=$?
  # Wine's note about the volume label of Z: is noise.
  tr -d '\r' < "$log" | grep -v "FS volume label and serial are not available"
  if [ $code -eq 0 ] && grep -q "^PASS $name" <(tr -d '\r' < "$log"); then
    passed=$((passed + 1))
  else
    [ $code -eq 124 ] && echo "FAIL $name: timed out"
    failed=$((failed + 1))
  fi
  # A case that failed may leave its program behind; end it before the next.
  wineserver -k >/dev/null 2>&1
  wineserver -p >/dev/null 2>&1
done

for shot in "$screens"/*.bmp; do
  [ -e "$shot" ] || continue
  convert "$shot" "${shot%.bmp}.png" >/dev/null 2>&1 && rm -f "$shot"
done
echo "screenshots: $screens"
[ $failed -eq 0 ]
