#!/usr/bin/env bash
# One part of scripts/test.sh, run by the make that test.sh writes:
#
#   test-part.sh build native|asan|fuzz|windows   configure and build a tree
#   test-part.sh ctest native|asan JOBS           a tree's native tests
#   test-part.sh fuzz fuzz_NAME                   one fuzz target's short run
#   test-part.sh install windows                  the Windows program's packages
#   test-part.sh gui WORKERS                      the Windows program under Wine
#
# A part writes build/test-run/<part>.log, "PASSED FAILED" to
# build/test-run/results/<part>.count and marks a failure with
# results/<part>.failed; it shows its output when it ends, one part at a
# time. Builds (and the install) fail with their status, so that make does
# not start what needs them; the tests themselves always end with 0.
set -uo pipefail
cd "$(dirname "$0")/.."
run=build/test-run
what=$1
name=$2

show() {  # file: prints it whole, not mixed with another part's output
  flock "$run/print.lock" cat "$1"
}
last_pair() {  # log, extended pattern with two numbers in brackets: "first second" of its last match
  grep -E "$2" "$1" | tail -1 | sed -E "s/.*$2.*/\1 \2/"
}
result() {  # part passed failed
  echo "$2 $3" > "$run/results/$1.count"
  [ "$3" -eq 0 ] || touch "$run/results/$1.failed"
}

# A part that runs n things at once (tests side by side, GUI workers) takes
# n - 1 more of make's job slots first and gives them back when it ends, so
# that all the parts together keep to one job per core. make reads its slots
# without waiting, so a slot freed by another job goes to whoever reads it
# first: the part keeps trying for a minute, then runs with what it has (as
# it does without a jobserver). The parts' shares add up to at most one per
# core, so they can not hold each other up.
held=""
slots_in="" slots_out=""
take_slots() {  # n; prints how many things the part may run at once
  local want=$(( $1 - 1 )) auth token deadline=$(( SECONDS + 60 ))
  auth=$(sed -n 's/.*--jobserver-auth=\([^ ]*\).*/\1/p' <<< "${MAKEFLAGS:-}")
  case $auth in
    fifo:*) exec {slots_in}<>"${auth#fifo:}" 2>/dev/null && slots_out=$slots_in ;;
    *,*) slots_in=${auth%,*}; slots_out=${auth#*,} ;;
  esac
  if [ -n "$slots_in" ] && [ -e "/proc/self/fd/$slots_in" ]; then
    while [ ${#held} -lt $want ] && [ $SECONDS -lt $deadline ]; do
      # Waits until a slot is there (or a second has passed), then tries to take it.
      if IFS= read -r -N 1 -t 1 -u "$slots_in" token 2>/dev/null && [ -n "$token" ]; then
        held+=$token
      fi
    done
  fi
  echo $(( ${#held} + 1 ))
}
give_slots() {
  [ -n "$held" ] && printf '%s' "$held" >&"$slots_out"
  held=""
}

case $what in
build)
  log="$run/build-$name.log"
  case $name in
    native) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo); targets=() ;;
    asan) args=(-DCMAKE_BUILD_TYPE=Debug -DVELKORA_SANITIZE=ON -DVELKORA_BENCH=OFF); targets=() ;;
    fuzz)
      args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVELKORA_FUZZ=ON -DVELKORA_TESTS=OFF
            -DVELKORA_BENCH=OFF "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined")
      targets=() ;;
    windows)
      # As tests/gui/run.sh configures it, so that its own build finds nothing to do.
      args=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DVELKORA_WINDOWS=ON -DCMAKE_BUILD_TYPE=Release)
      targets=(--target velkora velkora-driver) ;;
  esac
  dir=build/$name
  [ "$name" = native ] && dir=build/test
  # No -j: the build takes its jobs from the make that runs it.
  if cmake -S . -B "$dir" "${args[@]}" > "$log" 2>&1 && cmake --build "$dir" "${targets[@]}" >> "$log" 2>&1; then
    echo "== $name build: done"
  else
    echo "== $name build: FAILED (see $log)" >> "$log"
    touch "$run/results/build-$name.failed"
    tail -40 "$log" > "$log.tail"
    show "$log.tail"
    exit 1
  fi
  ;;
ctest)
  take_slots "$3" > "$run/$name.slots"
  read -r jobs < "$run/$name.slots"
  unset MAKEFLAGS MFLAGS MAKELEVEL
  log="$run/$name.log"
  dir=build/$name
  [ "$name" = native ] && dir=build/test
  label="native tests"
  [ "$name" = asan ] && label="sanitizer tests"
  echo "== $label" > "$log"
  if [ "$name" = asan ]; then
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$dir" --output-on-failure -j"$jobs" >> "$log" 2>&1
  else
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" >> "$log" 2>&1
  fi
  code=$?
  give_slots
  read -r f t < <(last_pair "$log" "tests passed, ([0-9]+) tests failed out of ([0-9]+)")
  f=${f:-1} t=${t:-1}
  # ctest failing without a failed test (a crash of ctest itself) still fails.
  [ $code -ne 0 ] && [ "$f" -eq 0 ] && { f=1; t=$((t + 1)); }
  result "$name" $((t - f)) "$f"
  show "$log"
  ;;
fuzz)
  unset MAKEFLAGS MFLAGS MAKELEVEL
  target=build/fuzz/fuzz/$name
  log=build/fuzz/$name.log
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] || seeds=""
  # A fixed seed and run count keep the short run repeatable: CI proves that
  # the known corpus and its neighbourhood stay clean; long fuzzing is done apart.
  fuzz_runs=${VELKORA_FUZZ_RUNS:-20000}
  if [ -x "$target" ] && "$target" -seed=1 -runs="$fuzz_runs" -max_total_time=120 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix=build/fuzz/ "$corpus" $seeds > "$log" 2>&1; then
    echo "fuzz $name: ok" > "$run/$name.log"
    result "$name" 1 0
  else
    { echo "fuzz $name: FAILED (see $log)"; tail -30 "$log" 2>/dev/null; } > "$run/$name.log"
    result "$name" 0 1
  fi
  show "$run/$name.log"
  ;;
install)
  unset MAKEFLAGS MFLAGS MAKELEVEL
  log="$run/install-$name.log"
  if ! scripts/install-deps.sh "$name" > "$log" 2>&1; then
    echo "== $name packages: FAILED (see $log)" >> "$log"
    touch "$run/results/install-$name.failed"
    show "$log"
    exit 1
  fi
  ;;
gui)
  take_slots "$name" > "$run/gui.slots"
  read -r workers < "$run/gui.slots"
  unset MAKEFLAGS MFLAGS MAKELEVEL
  log="$run/gui.log"
  VELKORA_GUI_WORKERS=$workers bash tests/gui/run.sh > "$log" 2>&1
  code=$?
  give_slots
  read -r p f < <(last_pair "$log" "gui: ([0-9]+) passed, ([0-9]+) failed")
  p=${p:-0} f=${f:-1}
  [ $code -ne 0 ] && [ "$f" -eq 0 ] && f=1
  result gui "$p" "$f"
  { echo "== Windows program under Wine"; cat "$log"; } > "$log.shown"
  show "$log.shown"
  ;;
*)
  echo "test-part.sh: unknown part $what" >&2
  exit 2
  ;;
esac
exit 0
