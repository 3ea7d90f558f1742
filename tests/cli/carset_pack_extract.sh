#!/usr/bin/env bash
# velkora-cli pack and extract: loading bitmaps into items, Generated marks,
# the information text, names and contents of extracted files.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Bitmaps made here: an 8-bit livery, a 24-bit livery, a 24-bit helmet sheet,
# an 8-bit wheel, a wrongly sized bitmap and a text of 30,000 bytes.
python3 - "$work" <<'PY'
import struct, sys, os
w = sys.argv[1]
def bmp(name, width, height, bits, pixel):
    stride = (width * bits // 8 + 3) & ~3
    rows = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pixel(x, y))
        rows += row + bytes(stride - len(row))
    palette = bytes(1024) if bits == 8 else b""
    off = 14 + 40 + len(palette)
    head = struct.pack("<2sIHHI", b"BM", off + len(rows), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, 256 if bits == 8 else 0, 256 if bits == 8 else 0)
    open(os.path.join(w, name), "wb").write(head + info + palette + rows)
bmp("sw.bmp", 256, 384, 8, lambda x, y: [(x // 16 + y) % 150])
bmp("hw.bmp", 256, 384, 24, lambda x, y: [x, y % 256, 255])
bmp("helmet.bmp", 256, 330, 24, lambda x, y: [7, 9, 250])
bmp("wheel.bmp", 256, 512, 8, lambda x, y: [x % 100])
bmp("small.bmp", 100, 100, 8, lambda x, y: [1])
open(os.path.join(w, "info.txt"), "wb").write(b"\"Quoted\"\tand caf\xe9\n" + b"x" * 29982)
PY

"$cli" pack "$work/p.rv3" livery-03-sw="$work/sw.bmp" --generated livery-03-hw \
  livery-04-hw="$work/hw.bmp" helmets-hw="$work/helmet.bmp" wheels-1-0="$work/wheel.bmp" \
  --info "$work/info.txt" 2>"$work/err" || fail "pack exited $?: $(cat "$work/err")"
grep -qxF "Compressing software car textures." "$work/err" || fail "no progress line"

"$cli" info "$work/p.rv3" >"$work/info.json" || fail "info of the packed set"
python3 - "$work/info.json" <<'PY' || fail "packed states"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["teams"][3]["livery"] == ["CarSetFile", "Generated"], d["teams"][3]["livery"]
assert d["teams"][4]["livery"] == ["None", "CarSetFile"]
assert d["teams"][0]["livery"] == ["None", "None"]
assert d["helmets"] == [False, True]
assert d["tyres"][1]["wheel"] == ["CarSetFile", "None"]
t = d["infoText"]
assert t.startswith("\"Quoted\"\tand caf\u00e9\n"), repr(t[:30])
assert len(t.encode("cp1252")) == 20000
PY

mkdir "$work/out"
"$cli" extract "$work/p.rv3" "$work/out" >"$work/list" || fail "extract exited $?"
printf 'livery-03-sw.bmp\nlivery-04-hw.bmp\nhelmets-hw.bmp\nwheels-1-0.bmp\n' | diff - "$work/list" >/dev/null \
  || fail "extract list: $(cat "$work/list")"
[ "$(ls "$work/out" | wc -l)" -eq 4 ] || fail "extract wrote other files"
python3 - "$work" <<'PY' || fail "extracted pixels"
import sys, os
w = sys.argv[1]
def pixels(path, off):
    return open(path, "rb").read()[off:]
# 8-bit pixels are kept exactly; the palette written is the game's.
assert pixels(os.path.join(w, "out", "livery-03-sw.bmp"), 1078) == pixels(os.path.join(w, "sw.bmp"), 1078)
# 24-bit pixels come back with 5-6-5 precision.
a = pixels(os.path.join(w, "hw.bmp"), 54)
b = pixels(os.path.join(w, "out", "livery-04-hw.bmp"), 54)
assert len(a) == len(b)
masks = [0xF8, 0xFC, 0xF8]
assert all(b[i] == a[i] & masks[i % 3] for i in range(len(a)))
PY

# Packing on a base keeps its items and adds new ones.
"$cli" pack "$work/q.rv3" --base "$work/p.rv3" cockpit-10-sw="$work/small.bmp" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a wrongly sized bitmap was accepted"
grep -qxF "Couldn't load bitmap file!" "$work/err" || fail "message for a wrong size"
"$cli" pack "$work/q.rv3" --base "$work/p.rv3" livery-05-sw="$work/missing.bmp" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a missing bitmap was accepted"
[ -e "$work/q.rv3" ] && fail "a failed pack wrote a file"
"$cli" pack "$work/q.rv3" --base "$work/p.rv3" livery-05-hw="$work/hw.bmp" 2>/dev/null || fail "pack on a base"
"$cli" info "$work/q.rv3" | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["teams"][3]["livery"] == ["CarSetFile", "Generated"]
assert d["teams"][5]["livery"] == ["None", "CarSetFile"]
assert d["infoText"] is not None' || fail "base items"

# Packing over the base itself replaces it.
"$cli" pack "$work/p.rv3" --base "$work/p.rv3" 2>/dev/null || fail "pack over its base"
"$cli" extract "$work/p.rv3" "$work/out2" | grep -qxF livery-04-hw.bmp || fail "images lost over the base"

# Wrong calls exit 2.
for args in "" "--base x" "$work/r.rv3 nosuch-item=$work/sw.bmp" "$work/r.rv3 --generated livery-00-hw" \
            "$work/r.rv3 --generated wheels-0-0" "$work/r.rv3 --bogus" "$work/r.rv3 --info"; do
  # shellcheck disable=SC2086
  "$cli" pack $args >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "pack $args exited $rc"
done
"$cli" extract "$work/p.rv3" >/dev/null 2>&1; [ $? -eq 2 ] || fail "extract without a folder"
"$cli" extract "$work/missing.rv3" "$work/o3" >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "extract of a missing file"
grep -qxF "Couldn't Open Car Set!" "$work/err" || fail "extract message"

# A stored chunk that cannot be read ends extract with the program's message.
python3 - "$work" <<'PY'
import sys, os
w = sys.argv[1]
data = bytearray(open(os.path.join(w, "p.rv3"), "rb").read())
directory = int.from_bytes(data[26:30], "little")
slot = int.from_bytes(data[directory + 44 + 12: directory + 48 + 12], "little")
data[slot + 1:slot + 5] = (0x7FFFFFF0).to_bytes(4, "little")  # coded length beyond the file
data[slot] = 1
data[slot + 5:slot + 5 + 64] = bytes([255, 1] * 32)  # runs that never end the image
body = data[:-8]
n = min(len(body), 32768)
s = r = 0
def step(b):
    global s, r
    s = (s + b) & 0xFFFF
    r = ((((r << 3) | (r >> 13)) & 0xFFFF) + b) & 0xFFFF
for b in body[len(body) - n:]: step(b)
s1, r1 = s, r
for b in body[:n]: step(b)
open(os.path.join(w, "broken.rv3"), "wb").write(bytes(body) + s1.to_bytes(2, "little") + r1.to_bytes(2, "little") + s.to_bytes(2, "little") + r.to_bytes(2, "little"))
PY
"$cli" extract "$work/broken.rv3" "$work/o4" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "extract of a broken chunk"
grep -qxF "Failed to read data from Car Set!" "$work/err" || fail "broken chunk message: $(cat "$work/err")"
# What it wrote before the broken item is gone again: the folder it made,
# and in a folder of the user's every file but the user's own.
[ ! -e "$work/o4" ] || fail "extract that failed left $(ls "$work/o4" | wc -l) files"
mkdir "$work/o5" && echo mine > "$work/o5/notes.txt"
"$cli" extract "$work/p.rv3" "$work/o5" >/dev/null || fail "extract into a folder of the user's"
cp -r "$work/o5" "$work/o5-before"
"$cli" extract "$work/broken.rv3" "$work/o5" >/dev/null 2>&1 && fail "extract of a broken chunk into o5"
diff -r "$work/o5" "$work/o5-before" >/dev/null || fail "a failed extract changed the folder: $(diff -rq "$work/o5" "$work/o5-before")"

# A save that meets the broken chunk says that the car set's data is
# damaged, not that saving failed, and writes nothing.
for verb in "pack $work/resaved.rv3 --base $work/broken.rv3" \
            "quick-edit $work/broken.rv3 $work/resaved.rv3 --group 0 --button maximum+ --step 10"; do
  # shellcheck disable=SC2086
  "$cli" $verb >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "$verb"
  grep -qxF "Couldn't read the car set's image data!" "$work/err" || fail "$verb message: $(cat "$work/err")"
  [ ! -e "$work/resaved.rv3" ] || fail "$verb wrote a car set"
done
echo "carset_pack_extract: ok"
