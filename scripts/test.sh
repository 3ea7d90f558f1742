#!/usr/bin/env bash
# Runs every test of Velkora: the native tests (plain, then with
# AddressSanitizer and UndefinedBehaviorSanitizer), the command-line checks,
# a short run of every fuzz target, and the Windows program's tests under
# Wine when that build exists. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
what=native
[ -f tests/gui/run.sh ] && what=windows
scripts/install-deps.sh "$what"

passed=0
failed=0
count() {  # adds up ctest's closing line
  local line; line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$1" | tail -1 || true)
  if [ -n "$line" ]; then
    local f t; f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    t=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
    passed=$((passed + t - f)); failed=$((failed + f))
  fi
}
status=0
run_ctest() {  # build dir
  local log; log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j"$jobs" 2>&1 | tee "$log" || status=1
  count "$log"; rm -f "$log"
}

echo "== native build and tests"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/test -j"$jobs"
run_ctest build/test

echo "== sanitizer build and tests"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DVELKORA_SANITIZE=ON -DVELKORA_BENCH=OFF > /dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build/asan

echo "== fuzz targets (short runs)"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELKORA_FUZZ=ON -DVELKORA_TESTS=OFF -DVELKORA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" > /dev/null
cmake --build build/fuzz -j"$jobs"
# A fixed seed and run count keep the short run repeatable: CI proves that
# the known corpus and its neighbourhood stay clean; long fuzzing is done apart.
fuzz_runs=${VELKORA_FUZZ_RUNS:-20000}
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] || seeds=""
  if "$target" -seed=1 -runs="$fuzz_runs" -max_total_time=120 -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix=build/fuzz/ \
       "$corpus" $seeds > "build/fuzz/$name.log" 2>&1; then
    echo "fuzz $name: ok"; passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED (see build/fuzz/$name.log)"; tail -30 "build/fuzz/$name.log"
    failed=$((failed + 1)); status=1
  fi
done

if [ -f tests/gui/run.sh ]; then
  echo "== Windows program under Wine"
  log=$(mktemp)
  bash tests/gui/run.sh 2>&1 | tee "$log" || status=1
  line=$(grep -E "^gui: [0-9]+ passed, [0-9]+ failed" "$log" | tail -1 || true)
  if [ -n "$line" ]; then
    p=$(echo "$line" | sed -E 's/gui: ([0-9]+) passed, ([0-9]+) failed.*/\1/')
    f=$(echo "$line" | sed -E 's/gui: ([0-9]+) passed, ([0-9]+) failed.*/\2/')
    passed=$((passed + p)); failed=$((failed + f))
  fi
  rm -f "$log"
fi

echo "total: $passed passed, $failed failed"
exit $status
