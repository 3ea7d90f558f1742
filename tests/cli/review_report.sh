#!/usr/bin/env bash
# velkora-cli report: the page a user opens to see what a car set holds.
# Checked as a user would see it: the page in a headless browser (a
# screenshot at a phone's and a desktop's width), every team's names on it,
# user data escaped, and every picture a PNG that decodes to the item's
# pixels (read here by a decoder of the test's own over zlib).
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
screens=${VELKORA_SCREENS:-$(cd "$(dirname "$0")/../.." && pwd)/build/gui-screens}

"$cli" make-demo-game "$work/game" > /dev/null || fail "demo game"
"$cli" import "$work/game" "$work/imported.rv3" > /dev/null 2>&1 || fail "import"
# A team name that is markup if it is not escaped.
"$cli" teams-to-text "$work/imported.rv3" "$work/teams.txt" > /dev/null || fail "teams-to-text"
sed -i "s/^Name=Aurora,/Name=A<b>\&\"'Q,/" "$work/teams.txt"
"$cli" teams-from-file "$work/imported.rv3" "$work/teams.txt" "$work/a.rv3" > /dev/null 2>&1 || fail "teams-from-file"
"$cli" info "$work/a.rv3" | grep -qF '"teamName":"A<b>&\"'"'"'Q"' || fail "the odd name did not arrive"
"$cli" extract "$work/a.rv3" "$work/x" > /dev/null || fail "extract"

"$cli" report "$work/a.rv3" "$work/out" > /dev/null 2>"$work/err" || fail "report exited $?: $(cat "$work/err")"
[ -f "$work/out/index.html" ] || fail "no index.html"

python3 - "$work" <<'PY' || fail "report contents"
import json, re, struct, subprocess, sys, zlib
w = sys.argv[1]
html = open(w + "/out/index.html", encoding="utf-8").read()

def png(path):
    """Palette or RGB pixels of a PNG, top row first, as bytes per pixel."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, head = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        assert zlib.crc32(kind + body) == struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])[0], path
        if kind == b"IHDR": head = struct.unpack(">IIBBBBB", body)
        if kind == b"IDAT": idat += body
        pos += 12 + n
    width, height, bits, colour, _, _, interlace = head
    assert bits == 8 and colour in (2, 3) and interlace == 0, (path, head)
    bpp = 3 if colour == 2 else 1
    raw, rows, prev = zlib.decompress(idat), [], bytearray(width * bpp)
    stride = width * bpp + 1
    for y in range(height):
        f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line)); prev = line
    return width, height, bpp, rows

def bmp(path):
    d = open(path, "rb").read()
    off = struct.unpack("<I", d[10:14])[0]
    width, height = struct.unpack("<ii", d[18:26])
    bpp = struct.unpack("<H", d[28:30])[0] // 8
    stride = (width * bpp + 3) & ~3
    rows = [d[off + (height - 1 - y) * stride: off + (height - 1 - y) * stride + width * bpp] for y in range(height)]
    if bpp == 3: rows = [bytes(r[i + 2 - k] for i in range(0, len(r), 3) for k in range(3)) for r in rows]
    return width, height, bpp, rows

# Every team's names, escaped; the odd one never as markup.
names = re.findall(r"^Name=(.*),(.*)$", open(w + "/teams.txt", encoding="cp1252").read(), re.M)
assert len(names) == 11
esc = lambda s: s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;").replace("'", "&#39;")
for team, engine in names:
    assert esc(team) in html and esc(engine) in html, (team, engine)
assert "A&lt;b&gt;&amp;&quot;&#39;Q" in html and "<b>&" not in html

images = re.findall(r'<img src="([^"]+)"', html)
assert len(images) > 100, len(images)
checked = 0
for name in images:
    pw, ph, pbpp, prows = png(w + "/out/" + name)
    stem = name[:-4]
    m = re.match(r"helmet-(\d\d)-(sw|hw)$", stem)
    if m:  # a driver's helmet: its cell of the sheet
        slot = int(m.group(1))
        sw, sh, sbpp, srows = bmp(w + "/x/helmets-" + m.group(2) + ".bmp")
        x0, y0 = (slot % 2) * 128 * sbpp, (slot // 2) * 30
        want = [r[x0:x0 + 128 * sbpp] for r in srows[y0:y0 + 30]]
    elif stem.startswith("artwork-"):
        continue  # the artwork composite is checked by the native report test
    else:
        bw, bh, bbpp, want = bmp(w + "/x/" + stem + ".bmp")
        assert (bw, bh, bbpp) == (pw, ph, pbpp), (name, bw, bh, bbpp, pw, ph, pbpp)
    assert prows == want, name
    checked += 1
assert checked > 80, checked
PY

# The page as a browser shows it, at a phone's width and at a desktop's.
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || fail "no Chromium on PATH (scripts/install-deps.sh installs it)"
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
mkdir -p "$screens"
for size in 390,2400 1280,2400; do
  shot="$screens/report-${size%%,*}px.png"
  rm -f "$shot"
  timeout 60 "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync $sandbox --user-data-dir="$work/profile" --hide-scrollbars \
    --window-size="$size" --screenshot="$shot" "file://$work/out/index.html" > /dev/null 2>&1
  [ -s "$shot" ] || fail "no screenshot at $size"
  python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); assert d[:8]==b'\x89PNG\r\n\x1a\n' and struct.unpack('>I',d[16:20])[0]==int(sys.argv[2])" \
    "$shot" "${size%%,*}" || fail "screenshot $size is not a page of that width"
done
echo ok
