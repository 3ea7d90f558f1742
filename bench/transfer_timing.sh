#!/usr/bin/env bash
# Whole-command timing of the transfer work, through the program's windows
# and through velkora-cli, on fresh demo installations:
#   - the menu art expansion at the first start (the progress dialog's life),
#   - Import of everything (IMPORT pressed to the program answering again),
#   - Save of the self-contained set, and Export of everything it holds,
# against `velkora-cli import` (which reads and saves everything) and
# `velkora-cli export`, natively and as a Windows program under the same
# Wine. Prints the median of RUNS runs (default 5) of each, in ms.
#
#   bash bench/transfer_timing.sh [RUNS]
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && cmake --build build/test -j4 --target velkora-cli >/dev/null || exit 1
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DVELKORA_WINDOWS=ON \
  -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build build/windows -j4 --target velkora velkora-driver >/dev/null || exit 1
# The command-line tool as a Windows program, for timing it under Wine too.
# Its JSON library is a header-only Debian package under /usr/include, which
# the cross compiler does not search: that one folder is offered alone.
mkdir -p build/windows/cli-include && ln -sfn /usr/include/nlohmann build/windows/cli-include/nlohmann
i686-w64-mingw32-g++ -std=c++17 -O2 -DNOMINMAX -Isrc -Ibuild/windows/gen -Ibuild/windows/cli-include tools/velkora-cli/*.cpp \
  build/windows/libvelkora_core.a -lole32 -luuid -static -static-libgcc -static-libstdc++ -o build/windows/velkora-cli.exe || exit 1

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }
now_ms() { date +%s%3N; }

work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1' EXIT

# --- through the windows (the GUI case selection-timing prints TIME lines) ---
: >"$work/gui.txt"
for _ in $(seq "$runs"); do
  VELKORA_GUI_CASES='selection-timing' bash tests/gui/run.sh 2>&1 | tr -d '\r' | grep -a '^TIME ' >>"$work/gui.txt"
done

# --- velkora-cli, native and under Wine --------------------------------------
cli=build/test/velkora-cli
export WINEPREFIX="$root/build/wineprefix-bench" WINEARCH=win32 WINEDEBUG=-all
[ -f "$WINEPREFIX/system.reg" ] || cp -a build/wineprefix "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
winpath() { echo "Z:$1" | tr '/' '\\'; }
: >"$work/cli.txt"
for _ in $(seq "$runs"); do
  rm -rf "$work/a" "$work/b" "$work/all.rv3"
  "$cli" make-demo-game "$work/a" >/dev/null 2>&1
  t=$(now_ms); "$cli" import "$work/a" "$work/all.rv3" >/dev/null 2>&1; echo "native-import $(( $(now_ms) - t ))" >>"$work/cli.txt"
  # The export into the game the set came from (its menu art expanded by the
  # import), as the program's Export does: files that come out the same are
  # not written, so a second export into the same copy would time nothing.
  cp -r "$work/a" "$work/b"
  t=$(now_ms); "$cli" export "$work/all.rv3" "$work/b" >/dev/null 2>&1; echo "native-export $(( $(now_ms) - t ))" >>"$work/cli.txt"
  rm -rf "$work/b" "$work/all.rv3"
  t=$(now_ms); wine build/windows/velkora-cli.exe import "$(winpath "$work/a")" "$(winpath "$work/all.rv3")" >/dev/null 2>&1
  echo "wine-import $(( $(now_ms) - t ))" >>"$work/cli.txt"
  cp -r "$work/a" "$work/b"
  t=$(now_ms); wine build/windows/velkora-cli.exe export "$(winpath "$work/all.rv3")" "$(winpath "$work/b")" >/dev/null 2>&1
  echo "wine-export $(( $(now_ms) - t ))" >>"$work/cli.txt"
  t=$(now_ms); wine build/windows/velkora-cli.exe recognise "$(winpath "$work/b")" >/dev/null 2>&1
  echo "wine-start $(( $(now_ms) - t ))" >>"$work/cli.txt"
done

echo "median of $runs runs, ms (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
for what in expansion import save export; do
  printf '  windows, %-28s %6s\n' "$what" "$(awk -v w="$what" '$2 == w {print $3}' "$work/gui.txt" | median)"
done
for what in native-import native-export wine-import wine-export wine-start; do
  printf '  velkora-cli, %-24s %6s\n' "$what" "$(awk -v w="$what" '$1 == w {print $2}' "$work/cli.txt" | median)"
done
