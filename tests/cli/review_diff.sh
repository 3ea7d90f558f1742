#!/usr/bin/env bash
# velkora-cli diff: the exit status says same (0), different (1) or error
# (2), as diff does; the lines and the JSON name what differs.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/game" > /dev/null || fail "demo game"
"$cli" import "$work/game" "$work/a.rv3" > /dev/null 2>&1 || fail "import"
"$cli" extract "$work/a.rv3" "$work/x" > /dev/null || fail "extract"
# One pixel of the software cockpit of team 2, picture row 0 column 0 (the
# last row of the file); a copy without the cockpit; a truncated copy.
python3 - "$work" <<'PY'
import struct, sys
w = sys.argv[1]
d = bytearray(open(w + "/x/cockpit-02-sw.bmp", "rb").read())
off, width, height = struct.unpack("<I", d[10:14])[0], *struct.unpack("<ii", d[18:26])
stride = (width + 3) & ~3
d[off + (height - 1) * stride] ^= 1
open(w + "/cockpit.bmp", "wb").write(d)
a = open(w + "/a.rv3", "rb").read()
open(w + "/short.rv3", "wb").write(a[: len(a) // 2])
PY
"$cli" pack "$work/b.rv3" --base "$work/a.rv3" cockpit-02-sw="$work/cockpit.bmp" > /dev/null 2>&1 || fail "pack"

run() {  # expected exit, arguments...
  local want=$1; shift
  "$cli" diff "$@" > "$work/out" 2> "$work/err"
  local code=$?
  [ $code -eq "$want" ] || fail "diff $*: exit $code, want $want: $(cat "$work/out" "$work/err")"
}
run 0 "$work/a.rv3" "$work/a.rv3"
[ -s "$work/out" ] && fail "equal files printed: $(cat "$work/out")"
run 1 "$work/a.rv3" "$work/b.rv3"
[ "$(cat "$work/out")" = "cockpit-02-sw: CarSetFile, 1 pixels differ in x 0-0, y 0-0" ] || fail "lines: $(cat "$work/out")"
run 1 "$work/a.rv3" "$work/b.rv3" --json
python3 - "$work/out" <<'PY' || fail "JSON: $(cat "$work/out")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["same"] is False and d["fields"] == [] and d["pitBoxOrder"] is None, d
assert d["items"] == [{"item": "cockpit-02-sw", "state": ["CarSetFile", "CarSetFile"], "pixels": 1, "rect": [0, 0, 1, 1]}], d
PY
run 0 --json "$work/a.rv3" "$work/a.rv3"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); assert d['same'] is True and d['items'] == []" "$work/out" \
  || fail "equal JSON: $(cat "$work/out")"
run 2 "$work/a.rv3" "$work/short.rv3"
grep -qF "File is corrupt!" "$work/err" || fail "damaged file message: $(cat "$work/err")"
run 2 "$work/a.rv3" "$work/missing.rv3"
[ -s "$work/err" ] || fail "no message for a missing file"
run 2 "$work/a.rv3"
run 2 "$work/a.rv3" "$work/b.rv3" --brief
echo ok
