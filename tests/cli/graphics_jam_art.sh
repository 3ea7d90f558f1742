#!/usr/bin/env bash
# velkora-cli's graphics verbs on a demo installation: make-demo-game,
# jam-to-bmp / bmp-to-jam for both forms, art-to-bmp / bmp-to-art, and the
# failures with their messages and exit codes.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
game="$work/game"

"$cli" make-demo-game "$game" || fail "make-demo-game exited $?"
[ -f "$game/RV3.EXE" ] && [ -f "$game/F1GSTATE.SAV" ] && [ -f "$game/BITMAPS/RV3ART5.BIN" ] || fail "demo files"

# Software page to an 8-bit BMP, hardware page to a 24-bit BMP.
kind=$("$cli" jam-to-bmp "$game/RV3JAMS/Liveries/WILLIA98.JAM" "$work/sw.bmp" --height 384) || fail "jam-to-bmp sw"
[ "$kind" = software ] || fail "kind '$kind'"
[ "$(stat -c %s "$work/sw.bmp")" -eq $((1078 + 256 * 384)) ] || fail "8-bit bmp size"
kind=$("$cli" jam-to-bmp "$game/RV3JAMSH/Liveries/WILLIA98.JAM" "$work/hw.bmp" --height 384) || fail "jam-to-bmp hw"
[ "$kind" = hardware ] || fail "kind '$kind'"
[ "$(stat -c %s "$work/hw.bmp")" -eq $((54 + 768 * 384)) ] || fail "24-bit bmp size"

# The wrong height is refused with the program's message.
"$cli" jam-to-bmp "$game/RV3JAMS/Liveries/WILLIA98.JAM" "$work/x.bmp" --height 256 2>"$work/err"
[ $? -eq 1 ] || fail "wrong height exit"
grep -qx "Failed to import JAM file!" "$work/err" || fail "import message"
"$cli" jam-to-bmp only-one 2>/dev/null
[ $? -eq 2 ] || fail "usage exit"

# A page patched back: a software BMP into the hardware file (converted),
# and the hardware BMP into the software file of another team.
"$cli" bmp-to-jam "$work/sw.bmp" "$game/RV3JAMSH/Liveries/FERRAR98.JAM" || fail "bmp-to-jam hw"
"$cli" bmp-to-jam "$work/hw.bmp" "$game/RV3JAMS/Liveries/FERRAR98.JAM" || fail "bmp-to-jam sw"
kind=$("$cli" jam-to-bmp "$game/RV3JAMSH/Liveries/FERRAR98.JAM" "$work/back.bmp" --height 384) || fail "reimport"
[ "$kind" = hardware ] || fail "patched file changed its form"
"$cli" bmp-to-jam "$work/sw.bmp" "$game/RV3JAMS/Liveries/HELMETSD.JAM" 2>"$work/err"
[ $? -eq 1 ] || fail "size mismatch exit"
grep -qx "Failed to patch JAM file!" "$work/err" || fail "patch message"

# Menu art: the first use expands the file and keeps a backup.
"$cli" art-to-bmp "$game" 4 "$work/art.bmp" 2>"$work/progress" || fail "art-to-bmp exited $?"
[ -f "$game/BITMAPS/RV3ART5.BIN.old" ] || fail "no backup"
grep -q "Expanding RV3 menu art file." "$work/progress" || fail "no progress line"
[ "$(stat -c %s "$work/art.bmp")" -eq $((54 + 3072 * 650)) ] || fail "artwork bitmap size"
"$cli" bmp-to-art "$work/art.bmp" "$game" 9 || fail "bmp-to-art exited $?"
"$cli" art-to-bmp "$game" 9 "$work/art9.bmp" 2>"$work/progress" || fail "art-to-bmp 9"
[ -s "$work/progress" ] && fail "second expansion reported progress"
cmp -s "$work/art.bmp" "$work/art9.bmp" || fail "team 9 does not hold team 4's artwork"
"$cli" art-to-bmp "$game" 11 "$work/x.bmp" 2>/dev/null
[ $? -eq 2 ] || fail "team 11 is a usage error"
"$cli" bmp-to-art "$work/hw.bmp" "$game" 1 2>"$work/err"
[ $? -eq 1 ] || fail "wrong bitmap exit"
grep -qx "Failed to patch RV3ART5.BIN file!" "$work/err" || fail "art patch message"
"$cli" art-to-bmp "$work/nowhere" 1 "$work/x.bmp" 2>"$work/err"
[ $? -eq 1 ] || fail "missing game exit"
grep -qx "Failed to import from RV3ART5.BIN file!" "$work/err" || fail "art import message"
echo ok
