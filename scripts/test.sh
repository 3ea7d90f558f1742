#!/usr/bin/env bash
# Runs every test of Velkora: the native tests (plain, then with
# AddressSanitizer and UndefinedBehaviorSanitizer), the command-line checks,
# a short run of every fuzz target, and the Windows program's tests under
# Wine when that build exists. Installs what it needs first.
#
# The parts are independent, so they run side by side under one make, whose
# job slots (one per core) the builds share: the plain, sanitizer, fuzzing
# and Windows builds, then each part's tests as soon as its build is done,
# every fuzz target's short run in a slot of its own. The packages of the
# Windows program install while the native parts build. Each part's output
# goes to build/test-run/<part>.log and is shown when the part ends.
#
# The last line is "total: N passed, M failed"; the exit status is 0 only
# when every part built and passed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/install-deps.sh native

run=build/test-run
rm -rf "$run"
mkdir -p "$run/results"

# Shares of the cores for the parts that run several things at once (the
# builds need none: they take make's slots); each takes its share from
# make's slots, so the parts never run more than one job per core between
# them. On a small machine the parts still overlap, each one at a time.
share() { local n=$(( (jobs + $1 - 1) / $1 )); [ "$n" -lt 1 ] && n=1; echo "$n"; }
native_jobs=$(share 5)
asan_jobs=$(share 3)
gui_workers=$(share 4)
[ "$gui_workers" -gt 4 ] && gui_workers=4

targets=()
for source in fuzz/fuzz_*.cpp; do [ -e "$source" ] && targets+=("$(basename "${source%.cpp}")"); done
gui=no
[ -f tests/gui/run.sh ] && gui=yes

part="scripts/test-part.sh"
{
  echo "all: $([ $gui = yes ] && echo gui) asan native ${targets[*]}"
  echo "native-build: ; +@$part build native"
  echo "native: native-build ; +@$part ctest native $native_jobs"
  echo "asan-build: ; +@$part build asan"
  echo "asan: asan-build ; +@$part ctest asan $asan_jobs"
  echo "fuzz-build: ; +@$part build fuzz"
  for target in "${targets[@]}"; do echo "$target: fuzz-build ; @$part fuzz $target"; done
  echo "windows-deps: ; @$part install windows"
  echo "windows-build: windows-deps ; +@$part build windows"
  echo "gui: windows-build native-build ; +@$part gui $gui_workers"
  echo ".PHONY: all native-build native asan-build asan fuzz-build windows-deps windows-build gui ${targets[*]}"
} > "$run/Makefile"

echo "== $jobs cores: native tests -j$native_jobs, sanitizer tests -j$asan_jobs, ${#targets[@]} fuzz targets one per slot$([ $gui = yes ] && echo ", Windows program on $gui_workers workers")"
# A part that fails is counted and shown; make goes on with the others.
make -k -j"$jobs" -f "$run/Makefile" all || true

passed=0
failed=0
for count in "$run"/results/*.count; do
  [ -e "$count" ] || continue
  read -r p f < "$count"
  passed=$((passed + p))
  failed=$((failed + f))
done
status=0
[ -n "$(ls "$run"/results/*.failed 2>/dev/null)" ] && status=1
# A part that never reported (its build failed, or make could not run it).
for name in native asan ${targets[*]} $([ $gui = yes ] && echo gui); do
  if [ ! -e "$run/results/$name.count" ]; then
    echo "$name: no result (its build or packages failed, or it was stopped: see $run/build-*.log, $run/install-*.log)"
    failed=$((failed + 1))
    status=1
  fi
done
[ $status -ne 0 ] && echo "failed parts: $(cd "$run/results" && ls -- *.failed 2>/dev/null | sed 's/\.failed$//' | tr '\n' ' ')"

echo "total: $passed passed, $failed failed"
exit $status
