#!/usr/bin/env bash
# velkora-cli recognise, teams-from-game and teams-to-game on small game
# folders built here: version codes, tables read and patched, the mask, the
# all-or-nothing read and the program's messages.
set -u
cli="$1"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# make_game DIR EXEVERSION SAVEVERSION [EXENAME]: sparse executable with the
# signature, saved state with a valid trailer (-1 leaves a file out).
make_game() {
python3 - "$@" <<'PY'
import os, struct, sys
d, ev, sv = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
name = sys.argv[4] if len(sys.argv) > 4 else "RV3.EXE"
os.makedirs(d, exist_ok=True)
sig = [8429020, 8435412]
if ev >= 0:
    with open(os.path.join(d, name), "wb") as f:
        f.truncate(sig[ev] + 4096)
        f.seek(sig[ev]); f.write(b"Rivora 3 Racing Simulation.")
if sv >= 0:
    body = bytearray([88138, 88334][sv] - 4)
    s = r = 0
    for b in body:
        s = (s + b) & 0xFFFF
        r = ((((r << 3) & 0xFFFF) | (r >> 13)) + b) & 0xFFFF
    open(os.path.join(d, "F1GSTATE.SAV"), "wb").write(bytes(body) + struct.pack("<HH", s, r))
PY
}
# put FILE OFFSET HEXBYTES
put() { python3 -c "import sys; f=open(sys.argv[1],'r+b'); f.seek(int(sys.argv[2])); f.write(bytes.fromhex(sys.argv[3]))" "$@"; }
# get FILE OFFSET COUNT -> hex
get() { python3 -c "import sys; f=open(sys.argv[1],'rb'); f.seek(int(sys.argv[2])); print(f.read(int(sys.argv[3])).hex())" "$@"; }
# hex TEXT -> its bytes in hex
hex() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }

# --- recognise -------------------------------------------------------------------
make_game "$work/g0" 0 0
make_game "$work/g1" 1 1 rv3.exe      # letter case differs from the template
make_game "$work/none" -1 -1
out=$("$cli" recognise "$work/g0") || fail "recognise exited $?"
[ "$out" = '{"exeVersion":0,"saveVersion":0}' ] || fail "recognise g0: $out"
out=$("$cli" recognise "$work/g1")
[ "$out" = '{"exeVersion":1,"saveVersion":1}' ] || fail "recognise g1: $out"
out=$("$cli" recognise "$work/none")
[ "$out" = '{"exeVersion":-101,"saveVersion":-102}' ] || fail "recognise none: $out"
truncate -s 8000000 "$work/none/RV3.EXE"
out=$("$cli" recognise "$work/none")
[ "$out" = '{"exeVersion":-100,"saveVersion":-102}' ] || fail "recognise big: $out"
put "$work/g0/F1GSTATE.SAV" 10 01
out=$("$cli" recognise "$work/g0")
[ "$out" = '{"exeVersion":0,"saveVersion":-101}' ] || fail "recognise bad trailer: $out"
"$cli" recognise >/dev/null 2>&1; [ $? -eq 2 ] || fail "recognise without folder should be usage"

# --- teams-from-game ---------------------------------------------------------------
# Version 1 tables: team names 7584448, qualifying power 1330496, car numbers 7583722.
make_game "$work/exeonly" 1 -1 rv3.Exe
exe="$work/exeonly/rv3.Exe"
put "$exe" 7584448 "$(hex 'Blue Team')00"
put "$exe" 1330496 "334b"            # 0x4B33 = 19251: below the bias, reads as 0
put "$exe" 1330498 "3383"            # 33587: 770
put "$exe" 7583722 "9602"            # car numbers 150 -> 99, 2
"$cli" teams-from-game "$work/exeonly" "$work/from.rv3" --mask 0x1FFF 2>"$work/err" || fail "teams-from-game exited $?: $(cat "$work/err")"
"$cli" info "$work/from.rv3" >"$work/from.json"
[ "$(json "$work/from.json" 'd["teams"][0]["teamName"]')" = "Blue Team" ] || fail "team name"
[ "$(json "$work/from.json" 'd["teams"][0]["qualPower"]')" = "0" ] || fail "power 0"
[ "$(json "$work/from.json" 'd["teams"][1]["qualPower"]')" = "770" ] || fail "power 770"
[ "$(json "$work/from.json" 'd["teams"][0]["carNumber"]')" = "[99, 2]" ] || fail "car numbers"

# With a saved state its tables (here zero) override the executable's names.
cp "$exe" "$work/g1/rv3.exe"
"$cli" teams-from-game "$work/g1" "$work/both.rv3" || fail "read with saved state"
"$cli" info "$work/both.rv3" >"$work/both.json"
[ "$(json "$work/both.json" 'd["teams"][0]["teamName"]')" = "" ] || fail "saved state overrides names"
[ "$(json "$work/both.json" 'd["teams"][1]["qualPower"]')" = "770" ] || fail "power from the executable"

# Only the pit box table; the base car set gives the rest.
"$cli" new "$work/base.rv3"
"$cli" teams-from-game "$work/exeonly" "$work/boxes.rv3" --base "$work/from.rv3" --mask 1000 || fail "masked read"
"$cli" info "$work/boxes.rv3" >"$work/boxes.json"
[ "$(json "$work/boxes.json" 'd["teams"][1]["qualPower"]')" = "770" ] || fail "base kept"
[ "$(json "$work/boxes.json" '[t["pitBoxPosition"] for t in d["teams"]]')" = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]" ] || fail "zero table reads as 1..11"

"$cli" teams-from-game "$work/exeonly" "$work/x.rv3" --mask zz 2>/dev/null; [ $? -eq 2 ] || fail "bad mask should be usage"
"$cli" teams-from-game "$work/exeonly" 2>/dev/null; [ $? -eq 2 ] || fail "missing output should be usage"
"$cli" teams-from-game "$work/exeonly" "$work/x.rv3" --base "$work/missing.rv3" 2>"$work/err"; [ $? -eq 1 ] || fail "missing base"
grep -q "Couldn't Open Car Set!" "$work/err" || fail "missing base message: $(cat "$work/err")"
[ -e "$work/x.rv3" ] && fail "output written after a failure"
if [ "$(id -u)" != 0 ]; then
  chmod 000 "$exe"
  "$cli" teams-from-game "$work/exeonly" "$work/x.rv3" 2>"$work/err"; [ $? -eq 1 ] || fail "unreadable executable"
  grep -q "Failed to read data from Rivora 3 files!" "$work/err" || fail "read message"
  chmod 644 "$exe"
fi

# --- teams-to-game -------------------------------------------------------------------
"$cli" new "$work/new.rv3"
exe="$work/g1/rv3.exe"
chmod a-w "$exe" "$work/g1/F1GSTATE.SAV"
"$cli" teams-to-game "$work/new.rv3" "$work/g1" 2>"$work/err" || fail "teams-to-game exited $?: $(cat "$work/err")"
[ "$(stat -c %A "$exe" | cut -c3)" = w ] || fail "read-only attribute of the executable not cleared"
[ "$(get "$exe" 7584448 13)" = "$(hex 'Team Name')00000000" ] || fail "team name patched: $(get "$exe" 7584448 13)"
[ "$(get "$exe" 1330496 2)" = "3383" ] || fail "power 770 patched"
[ "$(get "$exe" 7588356 11)" = "0102030405060708090a0b" ] || fail "pit boxes patched"
out=$("$cli" recognise "$work/g1")
[ "$out" = '{"exeVersion":1,"saveVersion":1}' ] || fail "save trailer renewed: $out"
[ "$(get "$work/g1/F1GSTATE.SAV" 88044 4)" = "$(hex 'Team')" ] || fail "save team names (v1 offset)"

# Only the tyre table.
put "$exe" 7584448 "ffffffff"
"$cli" teams-to-game "$work/new.rv3" "$work/g1" --mask 400 || fail "masked write"
[ "$(get "$exe" 7584448 4)" = "ffffffff" ] || fail "mask wrote team names"
[ "$(get "$exe" 7583832 4)" = "34033503" ] || fail "tyre type 0 word"

# A folder without any game file: both directions fail with the
# configuration message, as the program would ask for the game folder.
for verb in teams-to-game teams-from-game; do
  if [ $verb = teams-to-game ]; then set -- "$work/new.rv3" "$work/none2"; else set -- "$work/none2" "$work/from-none.rv3"; fi
  "$cli" $verb "$@" 2>"$work/err"; [ $? -eq 1 ] || fail "$verb without an executable"
  grep -qxF "RV3.EXE is missing or corrupt!" "$work/err" || fail "$verb configuration message: $(cat "$work/err")"
done
[ ! -e "$work/from-none.rv3" ] || fail "no car set from a missing game"
if [ "$(id -u)" != 0 ]; then
  # An executable that cannot be read is not recognised.
  chmod 000 "$exe"
  "$cli" teams-to-game "$work/new.rv3" "$work/exeonly" 2>"$work/err"; [ $? -eq 1 ] || fail "unreadable executable"
  grep -q "RV3.EXE is missing or corrupt!" "$work/err" || fail "unreadable executable message"
  chmod 644 "$exe"
  # One that cannot be replaced (its folder is read-only) fails the patch,
  # with the system's reason on the same line, and stays as it was.
  before=$(sha1sum < "$exe")
  chmod 555 "$work/exeonly"
  "$cli" teams-to-game "$work/new.rv3" "$work/exeonly" 2>"$work/err"; [ $? -eq 1 ] || fail "unwritable executable"
  grep -qxF "Failed to patch Rivora 3 files! (Permission denied)" "$work/err" || fail "patch message: $(cat "$work/err")"
  chmod 755 "$work/exeonly"
  [ "$(sha1sum < "$exe")" = "$before" ] || fail "a failed patch changed the executable"
fi
echo "ok"
