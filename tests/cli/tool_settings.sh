#!/usr/bin/env bash
# velkora-cli tool-settings: the values of the damage, driver aids and camera
# editors read from a small built game, written back as their Export does,
# their defaults, and the settings files and values they refuse.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }
words() { python3 -c "import struct,sys; f=open(sys.argv[1],'rb'); f.seek(int(sys.argv[2])); n=int(sys.argv[3]); print(list(struct.unpack('<%dh' % n, f.read(2 * n))))" "$@"; }
uwords() { python3 -c "import struct,sys; f=open(sys.argv[1],'rb'); print([struct.unpack('<H', (f.seek(int(o)), f.read(2))[1])[0] for o in sys.argv[2:]])" "$@"; }

# A version 0 (v1.00) executable with known words in the three tables.
python3 - "$work/game" <<'PY'
import os, struct, sys
d = sys.argv[1]
os.makedirs(d)
dist = [0, 4, 8, 12, 16, 19, 23, 27, 31, 36, 40, 44, 47, 51, 55, 59, 63, 67, 71, 75, 80, 84]
with open(os.path.join(d, "RV3.EXE"), "wb") as f:
    f.truncate(8429020 + 4096)
    f.seek(8429020); f.write(b"Rivora 3 Racing Simulation.")
    for i, di in enumerate(dist):
        f.seek(1309817 + di); f.write(struct.pack("<H", 1000 + i))
    # wall damage 40000 (imports as 32767), wall bounce 300 (255), car damage 5, car bounce 6
    for off, v in ((1306126, 40000), (1306301, 300), (1306128, 5), (1306113, 6)):
        f.seek(off); f.write(struct.pack("<H", v))
    # aids: Rookie all (831 + 64), Ace none (64), one word below 64 stays as it is
    f.seek(7482392); f.write(struct.pack("<5h", 895, 894, 50, 626, 64))
    cams = []
    for c in range(9):
        cams += [c, -c, 100 + c, 16384, -32768, 182, 7, 8, 9, 10]
    f.seek(7988638); f.write(struct.pack("<90h", *cams))
PY
exe="$work/game/RV3.EXE"

# --- reading ------------------------------------------------------------------
"$cli" tool-settings "$work/game" > "$work/read.json" 2>"$work/err" || fail "read exited $?: $(cat "$work/err")"
[ "$(json "$work/read.json" 'd["damage"][:3] + d["damage"][20:]')" = "[1000, 1001, 1002, 1020, 1021, 32767, 255, 5, 6]" ] \
  || fail "damage as Import shows it: $(cat "$work/read.json")"
[ "$(json "$work/read.json" 'd["driverAids"]')" = "[831, 830, 50, 562, 0]" ] || fail "aids without the +64"
[ "$(json "$work/read.json" 'd["cameras"][4]')" = "[4, -4, 104, 90, -180, 1, 7, 8, 9, 10]" ] || fail "camera in degrees"
[ "$(json "$work/read.json" 'len(d["cameras"]), set(len(c) for c in d["cameras"])')" = "(9, {10})" ] || fail "camera shape"

# --- defaults ------------------------------------------------------------------
"$cli" tool-settings --defaults > "$work/defaults.json" || fail "defaults exited $?"
[ "$(json "$work/defaults.json" 'd["damage"][0], d["damage"][22:], d["driverAids"], d["cameras"][2][2]')" = \
  "(2, [7424, 16, 8192, 32], [831, 830, 574, 562, 50], -456)" ] || fail "defaults: $(cat "$work/defaults.json")"

# --- writing ---------------------------------------------------------------------
# The defaults into the game: the words at the editors' offsets, angles in the
# executable's unit (-180 degrees is -32767), aids with their +64.
"$cli" tool-settings "$work/game" --set "$work/defaults.json" 2>"$work/err" || fail "set exited $?: $(cat "$work/err")"
[ "$(uwords "$exe" 1309817 1309821 1309901 1306126 1306301 1306128 1306113)" = "[2, 130, 8, 7424, 16, 8192, 32]" ] \
  || fail "damage words: $(uwords "$exe" 1309817 1309821 1309901 1306126 1306301 1306128 1306113)"
[ "$(words "$exe" 7482392 5)" = "[895, 894, 638, 626, 114]" ] || fail "aids words: $(words "$exe" 7482392 5)"
[ "$(words "$exe" 7988638 10)" = "[0, 36, 192, -32767, 0, 0, -32768, 1280, 0, 0]" ] || fail "camera 1 words"
"$cli" tool-settings "$work/game" > "$work/back.json" || fail "read back"
cmp -s <(json "$work/back.json" 'd') <(json "$work/defaults.json" 'd') || fail "round trip: $(cat "$work/back.json")"

# Only the keys given are written; a coefficient beyond the box's range is
# clamped as the box clamps it; 90 degrees is 16384.
cat > "$work/part.json" <<'J'
{"damage": [70000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 40000, 300, 32767, 255],
 "cameras": [[1,2,3,90,-90,45,7,8,9,10],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],
             [0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],
             [32767,-32768,0,180,-180,0,-32768,32767,0,0]]}
J
"$cli" tool-settings "$work/game" --set "$work/part.json" 2>"$work/err" || fail "partial set exited $?: $(cat "$work/err")"
[ "$(uwords "$exe" 1309817 1306126 1306301)" = "[65535, 32767, 255]" ] || fail "damage clamped: $(uwords "$exe" 1309817 1306126 1306301)"
[ "$(words "$exe" 7482392 5)" = "[895, 894, 638, 626, 114]" ] || fail "aids left as they were"
[ "$(words "$exe" 7988644 3)" = "[16384, -16384, 8192]" ] || fail "angles: $(words "$exe" 7988644 3)"

# --- refused files and values: exit 1, a message, the executable unchanged --------
before=$(sha1sum < "$exe")
refuse() {  # name, file text, expected piece of the message
  printf '%s' "$2" > "$work/bad.json"
  "$cli" tool-settings "$work/game" --set "$work/bad.json" > /dev/null 2>"$work/err"
  code=$?
  [ $code -eq 1 ] || fail "$1: exit $code"
  grep -qF -- "$3" "$work/err" || fail "$1: message $(cat "$work/err")"
  [ "$(sha1sum < "$exe")" = "$before" ] || fail "$1: the executable was changed"
}
cams_with() { python3 -c "import json,sys; c=[[0]*10 for _ in range(9)]; c[int(sys.argv[1])][int(sys.argv[2])]=json.loads(sys.argv[3]); print(json.dumps({'driverAids':[0,0,0,0,0],'cameras':c}))" "$@"; }
refuse "pitch 200" "$(cams_with 0 4 200)" "cameras[0][4]: Angle: -180 to 180."
refuse "coordinate" "$(cams_with 8 2 -32769)" "cameras[8][2]: Coordinate: -32768 to 32767."
refuse "focus value" "$(cams_with 3 9 40000)" "cameras[3][9]: Value : -32768 to 32767."
refuse "fraction" "$(cams_with 1 1 1.5)" "cameras[1][1]: expected a whole number."
refuse "exponent" "$(cams_with 1 1 1e2)" "expected a whole number."
refuse "huge" "$(cams_with 1 1 123456789012345678901234567890)" "Coordinate: -32768 to 32767."
refuse "not aid bits" '{"driverAids": [831, 830, 64, 562, 50]}' "driverAids[2]: not a sum of the aid bits"
refuse "short aids" '{"driverAids": [831, 830]}' "driverAids: expected an array of 5 values."
refuse "negative damage" '{"damage": [-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}' "damage[0]: below 0."
refuse "text damage" '{"damage": ["1",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}' "damage[0]: expected a whole number."
refuse "unknown key" '{"driverAids": [0,0,0,0,0], "camera": []}' "at camera: unknown key."
refuse "not an object" '[1, 2]' "expected an object"
refuse "trailing comma" '{"driverAids": [0,0,0,0,0],}' "not valid JSON at byte 27"
refuse "second value" '{} {}' "not valid JSON at byte 3"
refuse "comment" '{"driverAids": [0,0,0,0,0]} // aids' "not valid JSON"
refuse "repeated key" '{"driverAids": [0,0,0,0,0], "driverAids": [0,0,0,0,0]}' "a key appears twice at byte 28"
refuse "deep" "$(python3 -c "print('[' * 100 + ']' * 100)")" "nested too deeply (more than 16 levels) at byte 17"
refuse "many values" "$(python3 -c "print('[' + '0,' * 8200 + '0]')")" "more than 8192 values"
refuse "escaped repeated key" '{"a\\\"b": 1, "a\\\"b": 2}' "a key appears twice at byte 14"
refuse "key with a NUL" '{"dam\u0000age": []}' 'at dam\u0000age: unknown key.'
refuse "invalid UTF-8" "$(printf '{"\xff": 1}')" "not valid JSON at byte 2"
refuse "empty" '' "it is missing, empty or larger than 65536 bytes"
python3 -c "print('{\"damage\": [' + ' ' * 70000 + ']}')" > "$work/big.json"
"$cli" tool-settings "$work/game" --set "$work/big.json" > /dev/null 2>"$work/err" && fail "a large file was taken"
grep -qF "larger than 65536 bytes" "$work/err" || fail "large file message: $(cat "$work/err")"
"$cli" tool-settings "$work/game" --set "$work/missing.json" > /dev/null 2>"$work/err" && fail "a missing file was taken"
# A bad camera after good damage values: nothing at all is written.
python3 -c "import json; c=[[0]*10 for _ in range(9)]; c[5][3]=181; print(json.dumps({'damage':[9]*26,'cameras':c}))" > "$work/late.json"
"$cli" tool-settings "$work/game" --set "$work/late.json" > /dev/null 2>&1 && fail "late bad value taken"
[ "$(sha1sum < "$exe")" = "$before" ] || fail "a later bad value left earlier values written"

# --- games the editors cannot use ----------------------------------------------------
mkdir "$work/nogame"
"$cli" tool-settings "$work/nogame" > /dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "no executable: exit code"
grep -qF "Failed to read data from Rivora 3 files!" "$work/err" || fail "no executable: $(cat "$work/err")"
echo '{"driverAids": [0,0,0,0,0]}' > "$work/ok.json"
"$cli" tool-settings "$work/nogame" --set "$work/ok.json" > /dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "no executable: set exit code"
grep -qF "Failed to patch Rivora 3 files!" "$work/err" || fail "no executable set: $(cat "$work/err")"
"$cli" tool-settings > /dev/null 2>&1
[ $? -eq 2 ] || fail "usage exit code"
"$cli" tool-settings "$work/game" --set > /dev/null 2>&1
[ $? -eq 2 ] || fail "usage without a file"
echo "tool-settings: ok"
