#!/usr/bin/env bash
# Twenty velkora-cli runs at once in the same temporary root, each with a
# folder of its own: all succeed, and none is left behind.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/game" >/dev/null || fail "make-demo-game"
"$cli" import "$work/game" "$work/all.rv3" >/dev/null 2>&1 || fail "import"
pids=()
for i in $(seq 1 20); do
  case $((i % 4)) in
    0) "$cli" import "$work/game" "$work/import$i.rv3" ;;
    1) "$cli" pack "$work/pack$i.rv3" --base "$work/all.rv3" ;;
    2) "$cli" art-to-bmp "$work/game" $((i % 11)) "$work/art$i.bmp" ;;
    3) mkdir -p "$work/x$i" && "$cli" extract "$work/all.rv3" "$work/x$i" ;;
  esac >/dev/null 2>"$work/err$i" &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { failed=$((failed + 1)); echo "run $((i + 1)) failed: $(cat "$work/err$((i + 1))")" >&2; }
done
[ $failed -eq 0 ] || fail "$failed of 20 parallel runs failed"
for i in 4 8 12 16 20; do cmp -s "$work/import4.rv3" "$work/import$i.rv3" || fail "import $i differs"; done
for i in 1 5 9 13 17; do "$cli" info "$work/pack$i.rv3" >/dev/null || fail "pack $i"; done
left=$(find "$work/tmp" -mindepth 1 | wc -l)
[ "$left" -eq 0 ] || fail "left in the temporary root: $(find "$work/tmp" -mindepth 1)"
echo "ok"
