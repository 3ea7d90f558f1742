#!/usr/bin/env bash
# Menu artwork taken from the demo game, extracted as the artwork page's
# 1024 × 650 bitmap, edited outside and packed back; then exported into the
# game, where the edited pixel arrives.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); print(eval(sys.argv[2]))" "$@"; }

"$cli" make-demo-game "$work/game" >/dev/null 2>&1 || fail "make-demo-game"
"$cli" import "$work/game" "$work/art.rv3" --select artwork 2>/dev/null || fail "import artwork"
"$cli" extract "$work/art.rv3" "$work/out" >"$work/list" || fail "extract"
grep -qx "artwork-03.bmp" "$work/list" || fail "artwork not extracted: $(cat "$work/list")"

# The file is the artwork bitmap: 1024 × 650, 24 bits, 76 zero columns on the right.
python3 - "$work/out/artwork-03.bmp" <<'PY' || fail "artwork bitmap layout"
import struct, sys
d = open(sys.argv[1], "rb").read()
assert d[:2] == b"BM"
w, h = struct.unpack_from("<ii", d, 18)
bits, = struct.unpack_from("<H", d, 28)
assert (w, h, bits) == (1024, 650, 24), (w, h, bits)
assert len(d) == 54 + 3072 * 650
seen = False
for r in range(650):
    row = d[54 + 3072 * r: 54 + 3072 * (r + 1)]
    assert row[2844:] == bytes(228), r
    seen = seen or any(row[:2844])
assert seen
PY

# An edit in a paint program: the badge's top-left pixel (490, 570) becomes
# red 248, green 8, blue 16, which the game's 5-bit channels keep.
python3 - "$work/out/artwork-03.bmp" <<'PY'
import sys
p = sys.argv[1]
d = bytearray(open(p, "rb").read())
off = 54 + 3072 * (649 - 570) + 3 * 490
d[off:off + 3] = bytes([16, 8, 248])
open(p, "wb").write(d)
PY
"$cli" pack "$work/packed.rv3" --base "$work/art.rv3" "artwork-03=$work/out/artwork-03.bmp" 2>/dev/null || fail "pack"
"$cli" info "$work/packed.rv3" >"$work/info.json"
[ "$(json "$work/info.json" 'd["teams"][3]["artwork"]')" = "CarSetFile" ] || fail "packed artwork stored"
"$cli" extract "$work/packed.rv3" "$work/again" >/dev/null || fail "extract again"
cmp -s "$work/out/artwork-03.bmp" "$work/again/artwork-03.bmp" || fail "the packed artwork did not come back unchanged"

"$cli" export "$work/packed.rv3" "$work/game" --select 253 2>/dev/null || fail "export artwork"
"$cli" art-to-bmp "$work/game" 3 "$work/game.bmp" >/dev/null 2>&1 || fail "art-to-bmp"
python3 - "$work/game.bmp" <<'PY' || fail "edited pixel not in the game"
import struct, sys
d = open(sys.argv[1], "rb").read()
w, h = struct.unpack_from("<ii", d, 18)
stride = (w * 3 + 3) & ~3
off = 54 + stride * (h - 1 - 570) + 3 * 490
assert tuple(d[off:off + 3]) == (16, 8, 248), tuple(d[off:off + 3])
PY
exit 0
