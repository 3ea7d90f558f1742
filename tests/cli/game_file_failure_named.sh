#!/usr/bin/env bash
# A game file that cannot be written: the failure line names it and gives
# the reason, and the game stays as it was. The file-size limit of the shell
# stands in for a full disk (it binds root too): writing RV3.EXE anew stops
# at the limit with "File too large".
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/game" >/dev/null || fail "make-demo-game"
"$cli" import "$work/game" "$work/all.rv3" --select teamdata >/dev/null 2>&1 || fail "import"
before=$(cd "$work/game" && find . -type f -exec sha1sum {} + | sort)
(
  trap '' XFSZ
  ulimit -f 1024
  "$cli" export "$work/all.rv3" "$work/game" --select 800-808
) >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "an export over the size limit did not fail: $(cat "$work/err")"
line=$(tail -1 "$work/err")
case "$line" in
  "Failed to patch Rivora 3 files! ($work/game/RV3.EXE: "*")") ;;
  *) fail "the failure line does not name the file: $line" ;;
esac
[ "$before" = "$(cd "$work/game" && find . -type f -exec sha1sum {} + | sort)" ] || fail "a game file changed"
# Without the limit the same export goes through.
"$cli" export "$work/all.rv3" "$work/game" --select 800-808 >/dev/null 2>&1 || fail "the export without the limit"
echo "ok"
