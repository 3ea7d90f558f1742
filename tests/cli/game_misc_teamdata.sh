#!/usr/bin/env bash
# velkora-cli misc-from-game, misc-to-game, teams-to-text and
# teams-from-file: the settings and language files of a small built game
# folder, and the team data exchange files.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); print(eval(sys.argv[2]))" "$@"; }
get() { python3 -c "import sys; f=open(sys.argv[1],'rb'); f.seek(int(sys.argv[2])); print(f.read(int(sys.argv[3])).hex())" "$@"; }

# A version 0 game with a version 1 saved state, spread 2 and points 25, 18,
# 200 (read as 127); language files in "Ldata" with their accented names,
# the Polish one left out.
python3 - "$work/game" <<'PY'
import os, struct, sys
d = sys.argv[1]
os.makedirs(os.path.join(d, "Ldata"))
with open(os.path.join(d, "RV3.EXE"), "wb") as f:
    f.truncate(8429020 + 4096)
    f.seek(8429020); f.write(b"Rivora 3 Racing Simulation.")
    f.seek(224359); f.write(b"\xff")
    f.seek(7582806); f.write(bytes([25, 18, 200]))
body = bytearray(88334 - 4)
body[5988] = 2
s = r = 0
for b in body:
    s = (s + b) & 0xFFFF
    r = ((((r << 3) & 0xFFFF) | (r >> 13)) + b) & 0xFFFF
open(os.path.join(d, "F1GSTATE.SAV"), "wb").write(bytes(body) + struct.pack("<HH", s, r))
names = ["english", "français", "italiano", "deutsch", "español", "american_english", "Polski", "Português"]
for i, n in enumerate(names):
    if n == "Polski":
        continue
    texts = [b"x"] * 262
    texts[260] = ("Levels %d" % i).encode()
    open(os.path.join(d, "Ldata", n + ".str"), "wb").write(b"HEAD" + b"".join(t + b"\0" for t in texts))
PY

"$cli" misc-from-game "$work/game" "$work/misc.rv3" 2>"$work/err" || fail "misc-from-game exited $?: $(cat "$work/err")"
"$cli" info "$work/misc.rv3" >"$work/misc.json"
[ "$(json "$work/misc.json" 'd["misc"]["playerCarPower"]')" = 0 ] || fail "player car power"
[ "$(json "$work/misc.json" 'd["misc"]["oppositionSpread"]')" = 2 ] || fail "spread"
[ "$(json "$work/misc.json" 'd["misc"]["points"][:4]')" = "[25, 18, 127, 0]" ] || fail "points"
[ "$(json "$work/misc.json" 'd["misc"]["levelsText"][1]')" = "Levels 1" ] || fail "French levels name"
[ "$(json "$work/misc.json" 'd["misc"]["levelsText"][6]')" = "Poziomy z Velkora" ] || fail "Polish default"

"$cli" new "$work/new.rv3"
"$cli" misc-to-game "$work/new.rv3" "$work/game" 2>"$work/err" || fail "misc-to-game exited $?: $(cat "$work/err")"
[ "$(get "$work/game/RV3.EXE" 224359 1)$(get "$work/game/RV3.EXE" 224809 1)" = "0000" ] || fail "player car power patched"
[ "$(get "$work/game/RV3.EXE" 7582806 7)" = "0a060403020100" ] || fail "points patched"
[ "$(get "$work/game/F1GSTATE.SAV" 5988 1)" = "01" ] || fail "spread patched"
out=$("$cli" recognise "$work/game")
[ "$out" = '{"exeVersion":0,"saveVersion":1}' ] || fail "trailer renewed: $out"
python3 - "$work/game/Ldata" <<'PY' || fail "language files"
import os, sys
d = sys.argv[1]
data = open(os.path.join(d, "español.str"), "rb").read()
texts = data[4:].split(b"\0")
assert texts[260] == "Niveles de Velkora".encode("cp1252"), texts[260]
assert texts[261] == b"x" and data[:4] == b"HEAD"
old = open(os.path.join(d, "español.str.old"), "rb").read()
assert old[4:].split(b"\0")[260] == b"Levels 4"
assert not os.path.exists(os.path.join(d, "Polski.str"))
left = [n for n in os.listdir(os.path.dirname(d)) if n.upper().endswith(".TMP")]
assert not left, left
PY

# Without a usable executable the settings cannot be read or patched.
mkdir "$work/empty"
"$cli" misc-from-game "$work/empty" "$work/x.rv3" 2>"$work/err"; [ $? -eq 1 ] || fail "misc-from-game without a game"
grep -q "Failed to read data from Rivora 3 files!" "$work/err" || fail "read message"
"$cli" misc-to-game "$work/new.rv3" "$work/empty" 2>"$work/err"; [ $? -eq 1 ] || fail "misc-to-game without a game"
grep -q "Failed to patch Rivora 3 files!" "$work/err" || fail "patch message"

# --- team data files -----------------------------------------------------------
"$cli" teams-to-text "$work/new.rv3" "$work/perf.txt" || fail "teams-to-text"
head -1 "$work/perf.txt" | grep -q '^\*\* Velkora - Performance File \*\*' || fail "text header"
grep -q '^Performance=760,770,4000' "$work/perf.txt" || fail "performance line"
grep -q '^First Driver=14,Drivers Name,16000,192,16100,128' "$work/perf.txt" || fail "driver line of team 6"
sed -i 's/^Name=Team Name,Engine/Name=Edited,Motor/' "$work/perf.txt"
"$cli" teams-from-file "$work/new.rv3" "$work/perf.txt" "$work/edited.rv3" || fail "teams-from-file TXT"
"$cli" info "$work/edited.rv3" >"$work/edited.json"
[ "$(json "$work/edited.json" '[t["teamName"] for t in d["teams"]][10]')" = "Edited" ] || fail "name loaded"
[ "$(json "$work/edited.json" 'd["teams"][3]["engineName"]')" = "Motor" ] || fail "engine loaded"

printf '[TNAME]\r\n0=From Per\r\n' > "$work/t.per"
"$cli" teams-from-file "$work/edited.rv3" "$work/t.per" "$work/per.rv3" || fail "teams-from-file PER"
"$cli" info "$work/per.rv3" >"$work/per.json"
[ "$(json "$work/per.json" 'd["teams"][0]["teamName"]')" = "From Per" ] || fail "PER name"
[ "$(json "$work/per.json" 'd["teams"][1]["engineName"]')" = "Engine" ] || fail "PER default"

printf 'no sections here\r\n' > "$work/bad.txt"
"$cli" teams-from-file "$work/new.rv3" "$work/bad.txt" "$work/bad.rv3" 2>"$work/err"; [ $? -eq 1 ] || fail "bad text file"
grep -q "Couldn't Load File!" "$work/err" || fail "load message"
[ -e "$work/bad.rv3" ] && fail "output written after a failed load"
"$cli" teams-from-file "$work/new.rv3" "$work/bad.doc" "$work/bad.rv3" 2>/dev/null; [ $? -eq 1 ] || fail "unknown kind"
"$cli" teams-to-text "$work/new.rv3" "$work/no/such/dir/x.txt" 2>"$work/err"; [ $? -eq 1 ] || fail "unwritable text"
grep -q "Couldn't Save File!" "$work/err" || fail "save message"
"$cli" teams-to-text "$work/new.rv3" 2>/dev/null; [ $? -eq 2 ] || fail "usage"
echo "ok"
