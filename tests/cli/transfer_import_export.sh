#!/usr/bin/env bash
# velkora-cli import and export on the demo installation: the dialog's
# default picks, --select lists and groups, --base, the messages of a
# missing executable, of nothing to export and of a damaged texture file,
# and a round trip whose pages come back equal.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); print(eval(sys.argv[2]))" "$@"; }

"$cli" make-demo-game "$work/a" >/dev/null 2>&1 || fail "make-demo-game"
"$cli" make-demo-game "$work/b" >/dev/null 2>&1 || fail "make-demo-game"

# Everything the import dialog ticks, saved self-contained.
"$cli" import "$work/a" "$work/all.rv3" 2>"$work/err" || fail "import exited $?: $(cat "$work/err")"
grep -qx "Compressing software car textures." "$work/err" || fail "no progress line: $(head -3 "$work/err")"
"$cli" info "$work/all.rv3" >"$work/all.json"
[ "$(json "$work/all.json" 'd["teams"][3]["livery"]')" = "['CarSetFile', 'CarSetFile']" ] || fail "liveries stored"
[ "$(json "$work/all.json" 'd["tyres"][1]["tread"]')" = "CarSetFile" ] || fail "tread stored"
[ "$(json "$work/all.json" 'd["teams"][10]["artwork"]')" = "CarSetFile" ] || fail "artwork stored"
[ "$(json "$work/all.json" 'd["helmets"]')" = "[True, True]" ] || fail "helmets"
[ "$(json "$work/all.json" 'd["teams"][0]["teamName"]')" != "Team Name" ] || fail "team names read"

# A list: software cars and the misc settings only.
"$cli" import "$work/a" "$work/sw.rv3" --select sw-cars,810 2>/dev/null || fail "import --select"
"$cli" info "$work/sw.rv3" >"$work/sw.json"
[ "$(json "$work/sw.json" 'd["teams"][5]["livery"]')" = "['CarSetFile', 'None']" ] || fail "only software cars"
[ "$(json "$work/sw.json" 'd["teams"][5]["teamName"]')" = "Team Name" ] || fail "no team data in the list"
[ "$(json "$work/sw.json" 'd["helmets"]')" = "[False, False]" ] || fail "no helmets"
# On a base, ranges and groups add to what it holds.
"$cli" import "$work/a" "$work/both.rv3" --base "$work/sw.rv3" --select 200-202,pitboxes 2>/dev/null || fail "--base"
"$cli" info "$work/both.rv3" >"$work/both.json"
[ "$(json "$work/both.json" 'd["teams"][2]["livery"]')" = "['CarSetFile', 'CarSetFile']" ] || fail "base kept"
[ "$(json "$work/both.json" 'd["teams"][3]["livery"]')" = "['CarSetFile', 'None']" ] || fail "range end"
[ "$(json "$work/both.json" 'd["pitBoxes"]')" = "['CarSetFile', 'CarSetFile']" ] || fail "pit boxes"

# Wrong calls and a folder without the game.
"$cli" import "$work/a" "$work/x.rv3" --select cars,nonsense 2>/dev/null; [ $? = 2 ] || fail "unknown group is a usage error"
"$cli" import "$work/a" "$work/x.rv3" --select 115 2>/dev/null; [ $? = 2 ] || fail "a non-box id is a usage error"
"$cli" import "$work/a" 2>/dev/null; [ $? = 2 ] || fail "missing argument"
mkdir "$work/empty"
msg=$("$cli" import "$work/empty" "$work/x.rv3" 2>&1); rc=$?
[ $rc = 1 ] && [ "$msg" = "RV3.EXE is missing or corrupt!" ] || fail "missing executable: $rc $msg"
[ ! -e "$work/x.rv3" ] || fail "a failed import wrote a file"

# Nothing the export dialog would tick: only hardware cars listed, none stored.
msg=$("$cli" export "$work/sw.rv3" "$work/b" --select hw-cars 2>&1); rc=$?
[ $rc = 1 ] && [ "$msg" = "Nothing to export!" ] || fail "nothing to export: $rc $msg"

# A damaged texture file stops the export with its message.
cp -r "$work/b" "$work/c"
printf 'xx' >"$work/c/RV3JAMS/Liveries/BENETT98.JAM"
msg=$("$cli" export "$work/sw.rv3" "$work/c" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] && [ "$(echo "$msg" | tail -1)" = "Failed to patch JAM file!" ] || fail "damaged JAM: $rc $msg"

# The whole car set into a fresh copy: the pages match the originals.
"$cli" export "$work/all.rv3" "$work/b" 2>"$work/err" || fail "export exited $?: $(cat "$work/err")"
grep -qx "Exporting menu art images." "$work/err" || fail "no export progress"
grep -q "RV3ART5.BIN" "$work/err" || fail "no menu art file line"
for page in "RV3JAMS/Liveries/WILLIA98.JAM 384" "RV3JAMSH/Liveries/MINARD98.JAM 384" \
            "RV3JAMS/main/Whbridg1.JAM 256" "RV3JAMSH/GenJam/Podgen04.JAM 176" "RV3JAMS/Liveries/Pa_prost.JAM 64"; do
    set -- $page
    "$cli" jam-to-bmp "$work/a/$1" "$work/a.bmp" --height "$2" >/dev/null 2>&1 || fail "read $1"
    "$cli" jam-to-bmp "$work/b/$1" "$work/b.bmp" --height "$2" >/dev/null 2>&1 || fail "read exported $1"
    cmp -s "$work/a.bmp" "$work/b.bmp" || fail "$1 differs after the round trip"
done
exit 0
