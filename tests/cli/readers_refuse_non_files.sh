#!/usr/bin/env bash
# Every verb that reads a file the user names, given a pipe, a device or a
# folder instead: it fails at once with its usual message (exit 1), never
# waiting for a writer that does not come or reading without end.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
"$cli" make-demo-game game >/dev/null || fail "make-demo-game"
"$cli" import game all.rv3 >/dev/null 2>&1 || fail "import"
mkfifo pipe.rv3
mkdir folder.rv3

# The verbs, with X where the file goes.
verbs=(
  "info X"
  "extract X out"
  "pack out.rv3 --base X"
  "pack out.rv3 --info X"
  "pack out.rv3 artwork-03=X"
  "teams-from-file all.rv3 X out.rv3"
  "teams-to-game X game"
  "misc-to-game X game"
  "tool-settings game --set X"
  "jam-to-bmp X out.bmp --height 256"
  "bmp-to-jam X game/WILLIA98.JAM"
  "bmp-to-art X game 3"
  "lap-times X"
  "quick-edit X out.rv3 --group 0 --button maximum+ --step 10"
  "export X game"
)
problems=0
for kind in pipe.rv3 folder.rv3 /dev/zero; do
  for verb in "${verbs[@]}"; do
    command=${verb//X/$kind}
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    timeout 10 "$cli" $command >/dev/null 2>err.txt
    rc=$?
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ $rc -ne 1 ] || [ ! -s err.txt ] || [ $took -ge 1000 ]; then
      echo "$command: exit $rc after $took ms: $(head -c 200 err.txt)"
      problems=$((problems + 1))
    fi
  done
done
[ -e out.rv3 ] && fail "a refused run wrote out.rv3"
[ $problems -eq 0 ] || fail "$problems runs did not refuse at once"
echo "ok: ${#verbs[@]} verbs x 3 kinds refused"
