#!/usr/bin/env bash
# Tests of the real Windows program: builds velkora.exe and the test driver
# with mingw-w64, makes one Wine prefix under build/, and runs the driver's
# cases on workers that each have a copy of that prefix (so a Wine server of
# their own) and a virtual X display of their own. Each case runs in a fresh
# program folder; screenshots of the checked screens go to build/gui-screens/.
#
#   bash tests/gui/run.sh [pattern...]      e.g. 'wheels-*' startup-low-counter
#   VELKORA_GUI_CASES='wheels-* teams-*'    the same through the environment
#   VELKORA_GUI_WORKERS=N                   workers (default: half the cores, at most 4)
#
# The last line is "gui: N passed, M failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
export HOME=${HOME:-/root}
# Wine names the Windows side's files in the locale's character set: without
# a UTF-8 locale (a bare machine may set none) a name such as the demo game's
# "français.str" cannot be made.
case "$(locale charmap 2>/dev/null)" in UTF-8) ;; *) export LC_ALL=C.UTF-8 ;; esac

passed=0
failed=0
xvfb_pids=()
prefixes=()
finish() {
  for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1; done
  for pid in "${xvfb_pids[@]}"; do kill "$pid" >/dev/null 2>&1; done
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
cmake --build build/windows -j"${VELKORA_BUILD_JOBS:-$(nproc)}" --target velkora velkora-driver 2>&1 | tail -20
[ -f build/windows/velkora.exe ] && [ -f build/windows/velkora-driver.exe ] || fail_setup "build"

# The native check of the program file's resources (manifest, version)
# needs the program just built; the native suite alone reports it skipped.
echo "== resources of velkora.exe"
check_log=$(mktemp)
if { [ -f build/test/CMakeCache.txt ] || cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null; } &&
   cmake --build build/test -j"${VELKORA_BUILD_JOBS:-$(nproc)}" --target test_resources > "$check_log" 2>&1 &&
   VELKORA_EXE="$root/build/windows/velkora.exe" build/test/tests/test_resources --gtest_filter='ExecutableResources.*' \
     > "$check_log" 2>&1 && ! grep -q "SKIPPED" "$check_log"; then
  echo "PASS exe-resources"; passed=$((passed + 1))
else
  cat "$check_log"; echo "FAIL exe-resources"; failed=$((failed + 1))
fi
rm -f "$check_log"

export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# A display number nobody holds; Xvfb is told to fail rather than share one.
start_display() {  # prints the display number
  local n
  for n in $(seq 91 190); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { echo "$n $pid"; return 0; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" >/dev/null 2>&1
  done
  return 1
}

echo "== Wine prefix"
base="$root/build/wineprefix"
if [ ! -f "$base/system.reg" ] || [ ! -f "$base/.velkora-ready" ]; then
  rm -rf "$base"
  read -r display pid < <(start_display) || fail_setup "no virtual display"
  xvfb_pids+=("$pid")
  prefixes+=("$base")
  export DISPLAY=":$display"
  WINEPREFIX=$base timeout 300 wineboot -i >/dev/null 2>&1 || fail_setup "wineboot"
  # Without a window manager Wine draws the frames and captions itself.
  WINEPREFIX=$base wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  WINEPREFIX=$base timeout 60 wineserver -w
  touch "$base/.velkora-ready"
fi

winpath() { echo "Z:$1" | tr '/' '\\'; }
screens="$root/build/gui-screens"
work="$root/build/gui-run"
rm -rf "$work"
mkdir -p "$screens" "$work/logs" "$work/results"

echo "== cases"
all=$(WINEPREFIX=$base timeout 60 wine build/windows/velkora-driver.exe --list 2>/dev/null | tr -d '\r')
WINEPREFIX=$base wineserver -k >/dev/null 2>&1
[ -n "$all" ] || fail_setup "the driver lists no cases"
# The cases' screenshots of an earlier run go; the folder is shared with the
# native tests' own screenshots (the car set report in a browser), which stay.
for name in $all; do rm -f "$screens/$name"-[0-9][0-9]-*.png "$screens/$name"-[0-9][0-9]-*.bmp; done
patterns=("$@")
[ ${#patterns[@]} -eq 0 ] && [ -n "${VELKORA_GUI_CASES:-}" ] && read -r -a patterns <<< "${VELKORA_GUI_CASES//,/ }"
cases=()
for name in $all; do
  if [ ${#patterns[@]} -eq 0 ]; then cases+=("$name"); continue; fi
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053
    if [[ $name == $pattern ]]; then cases+=("$name"); break; fi
  done
done
[ ${#cases[@]} -gt 0 ] || fail_setup "no case matches: ${patterns[*]}"

workers=${VELKORA_GUI_WORKERS:-$(( $(nproc) / 2 ))}
[ "$workers" -gt 4 ] && [ -z "${VELKORA_GUI_WORKERS:-}" ] && workers=4
[ "$workers" -lt 1 ] && workers=1
[ "$workers" -gt ${#cases[@]} ] && workers=${#cases[@]}
echo "${#cases[@]} cases on $workers workers"

# The longest cases of the last run go first, so that no worker is left
# with a long case at the end while the others wait.
durations="$root/build/gui-durations.txt"
queue="$work/queue"
for name in "${cases[@]}"; do
  seconds=$( [ -f "$durations" ] && awk -v n="$name" '$1 == n { print $2 }' "$durations")
  echo "${seconds:-999} $name"
done | sort -k1,1nr -k2 | cut -d' ' -f2 > "$queue"
next_case() {  # takes the first name off the queue
  flock "$queue.lock" bash -c 'name=$(head -n 1 "$1"); [ -n "$name" ] || exit 1; sed -i 1d "$1"; echo "$name"' _ "$queue"
}

run_case() {  # name; runs with this worker's WINEPREFIX and DISPLAY
  local name=$1 log="$work/logs/$1.log" code start=$SECONDS
  timeout 300 wine build/windows/velkora-driver.exe "$name" "$(winpath "$root/build/windows/velkora.exe")" \
    "$(winpath "$work")" "$(winpath "$screens")" > "$log.raw" 2>&1
  code=$?
  echo "$name $((SECONDS - start))" > "$work/results/$name.time"
  # Wine's note about the volume label of Z: is noise.
  { echo "-- $name"; tr -d '\r' < "$log.raw" | grep -v "FS volume label and serial are not available"
    [ $code -eq 124 ] && echo "FAIL $name: timed out"; } > "$log"
  rm -f "$log.raw"
  if [ $code -eq 0 ] && grep -q "^PASS $name" "$log"; then touch "$work/results/$name.pass"
  else touch "$work/results/$name.fail"; fi
  flock "$work/print.lock" cat "$log"
  # A case that failed may leave its program behind; end it before the next.
  wineserver -k >/dev/null 2>&1
  for shot in "$screens/$name"-*.bmp; do
    [ -e "$shot" ] || continue
    convert "$shot" "${shot%.bmp}.png" >/dev/null 2>&1 && rm -f "$shot"
  done
}

worker() {  # index
  local prefix="$root/build/wineprefix-$1"
  if [ ! -f "$prefix/.velkora-ready" ] || [ "$base/.velkora-ready" -nt "$prefix/.velkora-ready" ]; then
    rm -rf "$prefix"
    cp -a "$base" "$prefix"
    touch "$prefix/.velkora-ready"
  fi
  export WINEPREFIX=$prefix
  export DISPLAY=":$2"
  wineserver -p >/dev/null 2>&1
  local name
  while name=$(next_case); do run_case "$name"; done
  wineserver -k >/dev/null 2>&1
}

started=$(date +%s)
worker_pids=()
for i in $(seq 1 "$workers"); do
  read -r display pid < <(start_display) || fail_setup "no virtual display for worker $i"
  xvfb_pids+=("$pid")
  prefixes+=("$root/build/wineprefix-$i")
  worker "$i" "$display" &
  worker_pids+=($!)
done
for pid in "${worker_pids[@]}"; do wait "$pid"; done

# Durations of this run replace those of the cases it ran.
{ [ -f "$durations" ] && cat "$durations"; cat "$work/results/"*.time 2>/dev/null; } |
  awk '{ d[$1] = $2 } END { for (n in d) print n, d[n] }' | sort > "$durations.new" && mv "$durations.new" "$durations"
for name in "${cases[@]}"; do
  if [ -e "$work/results/$name.pass" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
[ $failed -gt 0 ] && echo "failed: $(cd "$work/results" && ls -- *.fail 2>/dev/null | sed 's/\.fail$//' | tr '\n' ' ')"
echo "cases took $(( $(date +%s) - started )) s on $workers workers"
echo "screenshots: $screens"
[ $failed -eq 0 ]
