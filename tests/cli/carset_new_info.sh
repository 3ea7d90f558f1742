#!/usr/bin/env bash
# velkora-cli new and info: exit codes, the program's messages, the JSON fields.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" new "$work/a.rv3" 2>"$work/err" || fail "new exited $?"
[ -s "$work/err" ] && fail "new printed progress for a set without images"
size=$(stat -c %s "$work/a.rv3")
[ "$size" -gt 208 ] || fail "new wrote $size bytes"
head -c 10 "$work/a.rv3" | od -An -tx1 | tr -d ' \n' | grep -q '^56656c6b6f72616e0003$' || fail "header"

"$cli" info "$work/a.rv3" >"$work/info.json" || fail "info exited $?"
python3 - "$work/info.json" <<'PY' || fail "info JSON"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["version"] == 110
assert len(d["teams"]) == 11
t = d["teams"][6]
assert t["teamName"] == "Team Name" and t["engineName"] == "Engine"
assert t["carNumber"] == [14, 15]
assert t["qualPower"] == 770 and t["racePower"] == 760 and t["failureProbability"] == 4000
assert t["pitBoxPosition"] == 6 and t["tyreType"] == 0
assert t["pitCrewColours"] == [3, 14, 24, 48] + [1] * 12
assert len(t["numberDest"]) == 6 and len(t["numberSource"]) == 24
assert [x["name"] for x in t["drivers"]] == ["Drivers Name"] * 2
dr = t["drivers"][1]
assert (dr["qualPerformance"], dr["racePerformance"], dr["qualAbilityRange"], dr["raceAbilityRange"], dr["selected"]) == (16100, 16000, 128, 192, 0)
assert t["livery"] == ["None", "None"] and t["cockpit"] == ["None", "None"] and t["pitCrew"] == ["None", "None"]
assert t["artwork"] == "None"
assert [y["tyreName"] for y in d["tyres"]] == ["Tyre 1", "Tyre 2"]
assert d["tyres"][0]["wheel"] == ["None", "None"] and d["tyres"][1]["tread"] == "None"
assert d["helmets"] == [False, False]
assert d["pitBoxes"] == ["None", "None"]
m = d["misc"]
assert m["points"] == [10, 6, 4, 3, 2, 1] + [0] * 16
assert m["oppositionSpread"] == 1 and m["playerCarPower"] == 1
assert m["levelsText"][0] == "Velkora Levels" and m["levelsText"][7] == "N\u00edveis de Velkora"
assert d["infoText"] is None
PY

# Rejected files: exit 1 with the program's message on standard error.
expect_message() {  # file, message
  "$cli" info "$1" >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 1 ] || fail "info $1 exited $rc"
  head -1 "$work/err" | grep -qxF "$2" || fail "message for $1: $(cat "$work/err")"
}
expect_message "$work/missing.rv3" "Couldn't Open Car Set!"
python3 - "$work" <<'PY'
import sys, os
w = sys.argv[1]
good = open(os.path.join(w, "a.rv3"), "rb").read()
def put(name, data): open(os.path.join(w, name), "wb").write(data)
put("magic.rv3", b"Velkorb" + good[7:])
put("v101.rv3", good[:7] + (101).to_bytes(2, "little") + good[9:])
put("v111.rv3", good[:7] + (111).to_bytes(2, "little") + good[9:])
bad = bytearray(good); bad[300] ^= 1
put("sum.rv3", bytes(bad))
PY
expect_message "$work/magic.rv3" "File is not a Velkora Car Set!"
expect_message "$work/v101.rv3" "File is not a Velkora Car Set!"
expect_message "$work/v111.rv3" "This file requires the latest version of Velkora."
expect_message "$work/sum.rv3" "File is corrupt!"

# Wrong calls exit 2.
"$cli" info >/dev/null 2>&1; [ $? -eq 2 ] || fail "info without a file"
"$cli" new >/dev/null 2>&1; [ $? -eq 2 ] || fail "new without a file"
"$cli" new a b >/dev/null 2>&1; [ $? -eq 2 ] || fail "new with two files"
"$cli" new "$work/no/such/dir/x.rv3" >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "new into a missing folder"
grep -qxF "Couldn't Save Car Set! (No such file or directory)" "$work/err" || fail "message of a failed save: $(cat "$work/err")"
echo "carset_new_info: ok"
