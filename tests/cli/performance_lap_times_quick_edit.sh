#!/usr/bin/env bash
# velkora-cli lap-times and quick-edit: the calculator rows of a car set in
# the page's order, and one Quick Edit button applied and saved.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); print(eval(sys.argv[2]))" "$@"; }

# A car set whose drivers are "Driver 00" ... "Driver 21"; qualifying powers
# 700 (team 0), 800 (team 1), 750 (team 2), 770 elsewhere.
"$cli" new "$work/new.rv3" || fail "new"
"$cli" teams-to-text "$work/new.rv3" "$work/new.txt" || fail "teams-to-text"
python3 - "$work/new.txt" "$work/edited.txt" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="cp1252").read()
qual = {0: 700, 1: 800, 2: 750}
team = -1
out = []
for line in text.splitlines():
    m = re.match(r"\[Team #(\d+)\]", line)
    if m:
        team = int(m.group(1))
    if line.startswith("Performance="):
        race, q, failure = line[12:].split(",")
        line = "Performance=%s,%d,%s" % (race, qual.get(team, 770), failure)
    for key, d in (("First Driver=", 0), ("Second Driver=", 1)):
        if line.startswith(key):
            f = line[len(key):].split(",")
            f[1] = "Driver %02d" % (team * 2 + d)
            line = key + ",".join(f)
    out.append(line)
open(sys.argv[2], "w", encoding="cp1252").write("\n".join(out) + "\n")
PY
"$cli" teams-from-file "$work/new.rv3" "$work/edited.txt" "$work/edited.rv3" 2>/dev/null || fail "teams-from-file"

# Qualifying: team 1 ahead of the field by 30 hp (+0.72%), then team 2 50 hp
# back (+1.21%) and team 0 100 hp back (+2.41%); equal rows by name.
"$cli" lap-times "$work/edited.rv3" > "$work/qual.json" || fail "lap-times exited $?"
[ "$(json "$work/qual.json" 'len(d)')" = 22 ] || fail "22 rows"
[ "$(json "$work/qual.json" 'd[0]')" = "{'position': '1.', 'name': 'Driver 02', 'gap': ''}" ] || fail "first row: $(json "$work/qual.json" 'd[0]')"
[ "$(json "$work/qual.json" 'd[1]')" = "{'position': '= ', 'name': 'Driver 03', 'gap': ''}" ] || fail "second row"
[ "$(json "$work/qual.json" 'd[2]')" = "{'position': '3.', 'name': 'Driver 06', 'gap': '+0.72%'}" ] || fail "third row: $(json "$work/qual.json" 'd[2]')"
[ "$(json "$work/qual.json" '[(r["position"], r["gap"]) for r in d[3:18]] == [("= ", "")] * 15')" = True ] || fail "equal rows"
[ "$(json "$work/qual.json" 'd[17]["name"]')" = "Driver 21" ] || fail "equal rows by name"
[ "$(json "$work/qual.json" 'd[18]')" = "{'position': '19.', 'name': 'Driver 04', 'gap': '+1.21%'}" ] || fail "row 19: $(json "$work/qual.json" 'd[18]')"
[ "$(json "$work/qual.json" 'd[20]')" = "{'position': '21.', 'name': 'Driver 00', 'gap': '+2.41%'}" ] || fail "row 21: $(json "$work/qual.json" 'd[20]')"
[ "$(json "$work/qual.json" 'd[21]')" = "{'position': '= ', 'name': 'Driver 01', 'gap': ''}" ] || fail "last row: $(json "$work/qual.json" 'd[21]')"

# Race values are all equal: one position, the rest "= ", by name; team names.
"$cli" lap-times "$work/edited.rv3" --race --team-names > "$work/race.json" || fail "lap-times --race"
[ "$(json "$work/race.json" 'd[0]')" = "{'position': '1.', 'name': '[01] - Team Name', 'gap': ''}" ] || fail "race first row: $(json "$work/race.json" 'd[0]')"
[ "$(json "$work/race.json" 'all(r["position"] == "= " and r["gap"] == "" for r in d[1:])')" = True ] || fail "race rows"

# Minimum + with step 10 on 700/750/800 (and 770): 710/755/800 (773).
"$cli" quick-edit "$work/edited.rv3" "$work/quick.rv3" --group 0 --button minimum+ --step 10 2>"$work/err" ||
  fail "quick-edit exited $?: $(cat "$work/err")"
grep -q unchanged "$work/err" && fail "quick-edit said unchanged"
"$cli" teams-to-text "$work/quick.rv3" "$work/quick.txt"
[ "$(grep '^Performance=' "$work/quick.txt" | cut -d, -f2 | head -4 | tr '\n' ' ')" = "710 800 755 773 " ] ||
  fail "quick-edit powers: $(grep '^Performance=' "$work/quick.txt" | head -4)"

# A button that beeps on the page (all qualifying performances equal) saves
# the car set unchanged and says so.
"$cli" quick-edit "$work/edited.rv3" "$work/same.rv3" --group 3 --button maximum- --step 100 2>"$work/err" ||
  fail "beeping quick-edit exited $?"
grep -q unchanged "$work/err" || fail "no unchanged note"
"$cli" teams-to-text "$work/same.rv3" "$work/same.txt"
"$cli" teams-to-text "$work/edited.rv3" "$work/edited-again.txt"
cmp -s "$work/same.txt" "$work/edited-again.txt" || fail "beeping quick-edit changed values"

# Wrong groups, buttons, steps and files: exit 1 and a message.
for bad in "--group 7 --button minimum+ --step 1" "--group x --button minimum+ --step 1" \
           "--group 0 --button middle+ --step 1" "--group 0 --button minimum+ --step 1001"; do
  # shellcheck disable=SC2086
  "$cli" quick-edit "$work/edited.rv3" "$work/bad.rv3" $bad 2>"$work/err"
  [ $? = 1 ] || fail "quick-edit $bad did not exit 1"
  [ -s "$work/err" ] || fail "quick-edit $bad gave no message"
  [ -e "$work/bad.rv3" ] && fail "quick-edit $bad wrote a file"
done
"$cli" quick-edit "$work/missing.rv3" "$work/bad.rv3" --group 0 --button minimum+ --step 1 2>"$work/err"
[ $? = 1 ] && [ -s "$work/err" ] || fail "quick-edit on a missing file"
"$cli" lap-times "$work/missing.rv3" 2>"$work/err"
[ $? = 1 ] && [ -s "$work/err" ] || fail "lap-times on a missing file"
"$cli" lap-times "$work/edited.rv3" --fast 2>/dev/null
[ $? = 2 ] || fail "lap-times with an unknown option is a wrong call"
exit 0
