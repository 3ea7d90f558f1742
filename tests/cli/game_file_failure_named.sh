#!/usr/bin/env bash
# A game file that cannot be written: the failure line of each verb that
# patches the game names the file and gives the reason, and the game stays
# as it was. The file-size limit of the shell stands in for a full disk (it
# binds root too): writing RV3.EXE anew stops at the limit, "File too large".
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/game" >/dev/null || fail "make-demo-game"
"$cli" import "$work/game" "$work/all.rv3" --select teamdata,misc >/dev/null 2>&1 || fail "import"
# What the game receives must differ from what it has, or nothing is written:
# other powers for the team tables, the defaults of a new set for the settings.
"$cli" quick-edit "$work/all.rv3" "$work/edited.rv3" --group 0 --button average+ --step 10 >/dev/null 2>&1 ||
  fail "quick-edit"
"$cli" new "$work/new.rv3" >/dev/null 2>&1 || fail "new"
"$cli" tool-settings "$work/game" | sed 's/^{"damage":\[[0-9]*/{"damage":[3/' > "$work/tools.json" || fail "tool-settings"
before=$(cd "$work/game" && find . -type f -exec sha1sum {} + | sort)
for verb in "export $work/edited.rv3 $work/game --select 800-808" "teams-to-game $work/edited.rv3 $work/game" \
            "misc-to-game $work/new.rv3 $work/game" "tool-settings $work/game --set $work/tools.json"; do
  # shellcheck disable=SC2086
  (
    trap '' XFSZ
    ulimit -f 1024
    "$cli" $verb
  ) >/dev/null 2>"$work/err"
  [ $? -eq 1 ] || fail "${verb%% *} over the size limit did not fail: $(cat "$work/err")"
  line=$(tail -1 "$work/err")
  case "$line" in
    "Failed to patch Rivora 3 files! ($work/game/RV3.EXE: "*")") ;;
    *) fail "${verb%% *}: the failure line does not name the file: $line" ;;
  esac
  [ "$before" = "$(cd "$work/game" && find . -type f -exec sha1sum {} + | sort)" ] || fail "${verb%% *}: a game file changed"
done
# Without the limit the same export goes through.
"$cli" export "$work/edited.rv3" "$work/game" --select 800-808 >/dev/null 2>&1 || fail "the export without the limit"
[ "$before" != "$(cd "$work/game" && find . -type f -exec sha1sum {} + | sort)" ] || fail "the export wrote nothing"
echo "ok"
