#!/usr/bin/env bash
# PNG files through velkora-cli: pack takes them (by content) under the BMP
# rules, extract --png writes them and pack takes those back to the same
# pixels; jam-to-bmp / bmp-to-jam and art-to-bmp / bmp-to-art with .png.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# PNG files of the livery's size, compressed by zlib here (the native tests
# have their own stored-block files), with the pixels each must give.
python3 - "$work" <<'PY'
import os, struct, sys, zlib, json
w = sys.argv[1]
W, H = 256, 384
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
def sample(x, y, c, depth):
    return ((x * 37 + y * 101 + c * 4099 + (x * y) % 13) * 2654435761 >> 7) & ((1 << depth) - 1)
CH = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
PASSES = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
def scanlines(ct, depth, x0, y0, dx, dy):
    out = bytearray()
    for y in range(y0, H, dy):
        if x0 >= W: break
        out.append(0)
        bits = acc = 0
        for x in range(x0, W, dx):
            for c in range(CH[ct]):
                v = sample(x, y, c, depth)
                if depth == 16: out += struct.pack(">H", v)
                elif depth == 8: out.append(v)
                else:
                    acc = acc << depth | v; bits += depth
                    if bits == 8: out.append(acc); acc = bits = 0
        if bits: out.append(acc << (8 - bits) & 0xFF)
    return out
def palette(n):
    return bytes(b for i in range(n) for b in ((i * 7 + 3) & 255, (255 - i) & 255, (i * 91) & 255))
def png(name, ct, depth, interlaced=False, height=H, extra=b""):
    raw = bytearray()
    for p in (PASSES if interlaced else [(0, 0, 1, 1)]): raw += scanlines(ct, depth, *p)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, height, depth, ct, 0, 0, 1 if interlaced else 0))
    if ct == 3: data += chunk(b"PLTE", palette(1 << depth))
    data += extra + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    open(os.path.join(w, name), "wb").write(data)
    return data
def rgb(ct, depth, x, y):
    if ct == 3:
        i = sample(x, y, 0, depth); p = palette(1 << depth)
        return p[3 * i], p[3 * i + 1], p[3 * i + 2]
    grey = ct in (0, 4)
    vals = [sample(x, y, 0 if grey else c, depth) for c in range(3)]
    return tuple(v >> 8 if depth == 16 else v * 255 // ((1 << depth) - 1) for v in vals)
expect = {}
# Software liveries: palette files, their indices kept.
for team, (depth, inter) in enumerate([(1, False), (2, False), (4, False), (8, False), (8, True)]):
    png("sw%d.png" % team, 3, depth, inter)
    expect["livery-%02d-sw" % team] = ["index", depth]
# Hardware liveries: every colour type.
hw = [(2, 8, False), (2, 16, False), (6, 8, False), (0, 8, False), (4, 16, False), (2, 8, True), (3, 4, False), (0, 2, False)]
for team, (ct, depth, inter) in enumerate(hw):
    png("hw%d.png" % team, ct, depth, inter, extra=chunk(b"tEXt", b"Comment\0painted"))
    expect["livery-%02d-hw" % team] = ["rgb", ct, depth]
json.dump(expect, open(os.path.join(w, "expect.json"), "w"))
# Misfits.
png("short.png", 2, 8, height=H - 1)
good = png("good.png", 2, 8)
open(os.path.join(w, "truncated.png"), "wb").write(good[: len(good) // 2])
bad = bytearray(good); bad[-13] ^= 0x40
open(os.path.join(w, "badcrc.png"), "wb").write(bytes(bad))
PY

args=()
for f in "$work"/sw*.png "$work"/hw*.png; do
  n=$(basename "$f" .png)
  form=${n:0:2}; team=${n:2}
  args+=("livery-0$team-$form=$f")
done
"$cli" pack "$work/p.rv3" "${args[@]}" 2>"$work/err" || fail "pack of PNG files exited $?: $(cat "$work/err")"
mkdir "$work/bmp" "$work/png"
"$cli" extract "$work/p.rv3" "$work/bmp" >/dev/null || fail "extract"
"$cli" extract "$work/p.rv3" "$work/png" --png >"$work/list" || fail "extract --png"
grep -qxF livery-03-sw.png "$work/list" || fail "extract --png list: $(cat "$work/list")"
[ "$(ls "$work/png" | grep -c '\.png$')" -eq 13 ] || fail "extract --png wrote $(ls "$work/png")"

python3 - "$work" <<'PY' || fail "pixels of packed PNG files"
import json, os, struct, sys
w = sys.argv[1]
W, H = 256, 384
def sample(x, y, c, depth):
    return ((x * 37 + y * 101 + c * 4099 + (x * y) % 13) * 2654435761 >> 7) & ((1 << depth) - 1)
def palette(n):
    return bytes(b for i in range(n) for b in ((i * 7 + 3) & 255, (255 - i) & 255, (i * 91) & 255))
def rgb(ct, depth, x, y):
    if ct == 3:
        i = sample(x, y, 0, depth); p = palette(1 << depth)
        return p[3 * i], p[3 * i + 1], p[3 * i + 2]
    grey = ct in (0, 4)
    return tuple(v >> 8 if depth == 16 else v * 255 // ((1 << depth) - 1)
                 for v in [sample(x, y, 0 if grey else c, depth) for c in range(3)])
for name, e in json.load(open(os.path.join(w, "expect.json"))).items():
    data = open(os.path.join(w, "bmp", name + ".bmp"), "rb").read()
    for y in range(H):
        for x in range(W):
            if e[0] == "index":
                got, want = data[1078 + (H - 1 - y) * W + x], sample(x, y, 0, e[1])
            else:
                # Hardware liveries are kept with 5-6-5 precision.
                b, g, r = data[54 + (H - 1 - y) * W * 3 + 3 * x: 54 + (H - 1 - y) * W * 3 + 3 * x + 3]
                want = tuple(v & m for v, m in zip(rgb(e[1], e[2], x, y), (0xF8, 0xFC, 0xF8)))
                got = (r, g, b)
            assert got == want, (name, x, y, got, want)
PY

# What extract --png wrote packs back to the same images.
args=()
for f in "$work"/png/*.png; do args+=("$(basename "$f" .png)=$f"); done
"$cli" pack "$work/q.rv3" "${args[@]}" 2>/dev/null || fail "pack of extracted PNG files"
mkdir "$work/bmp2"
"$cli" extract "$work/q.rv3" "$work/bmp2" >/dev/null || fail "extract again"
diff -r "$work/bmp" "$work/bmp2" >/dev/null || fail "PNG round trip changed pixels"

# Misfits are refused with the bitmap message, whatever their name.
cp "$work/good.png" "$work/named.bmp"
"$cli" pack "$work/r.rv3" livery-00-hw="$work/named.bmp" 2>/dev/null || fail "a PNG named .bmp"
for bad in short truncated badcrc; do
  "$cli" pack "$work/r.rv3" livery-00-hw="$work/$bad.png" >/dev/null 2>"$work/err"
  [ $? -eq 1 ] || fail "$bad.png accepted"
  grep -qxF "Couldn't load bitmap file!" "$work/err" || fail "$bad.png message: $(cat "$work/err")"
done

# JAM pages and menu art to PNG and back.
game="$work/game"
"$cli" make-demo-game "$game" || fail "make-demo-game"
for form in RV3JAMS RV3JAMSH; do
  jam="$game/$form/Liveries/WILLIA98.JAM"
  "$cli" jam-to-bmp "$jam" "$work/page.bmp" --height 384 >/dev/null || fail "jam-to-bmp $form"
  "$cli" jam-to-bmp "$jam" "$work/page.png" --height 384 >/dev/null || fail "jam-to-bmp $form .png"
  head -c 8 "$work/page.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "jam-to-bmp wrote no PNG"
  other="$game/$form/Liveries/FERRAR98.JAM"
  "$cli" bmp-to-jam "$work/page.png" "$other" || fail "bmp-to-jam from PNG $form"
  "$cli" jam-to-bmp "$other" "$work/back.bmp" --height 384 >/dev/null || fail "jam-to-bmp back $form"
  cmp -s "$work/page.bmp" "$work/back.bmp" || fail "page through PNG differs ($form)"
  rm -f "$work/page.png" "$work/page.bmp" "$work/back.bmp"
done
"$cli" art-to-bmp "$game" 2 "$work/art.bmp" >/dev/null 2>&1 || fail "art-to-bmp"
"$cli" art-to-bmp "$game" 2 "$work/art.png" >/dev/null 2>&1 || fail "art-to-bmp .png"
"$cli" bmp-to-art "$work/art.png" "$game" 5 >/dev/null 2>&1 || fail "bmp-to-art from PNG"
"$cli" art-to-bmp "$game" 5 "$work/art5.bmp" >/dev/null 2>&1 || fail "art-to-bmp of the patched team"
cmp -s "$work/art.bmp" "$work/art5.bmp" || fail "menu art through PNG differs"
echo "png_pack_extract: ok"
