#!/usr/bin/env bash
# Failures that used to pass in silence or under another name: an export
# without the language folder, an import from a damaged game, a JAM far
# larger than the format allows, level names into a read-only folder, and
# car sets or bitmaps the user marked read-only.
set -u
cli="$1"
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/game" >/dev/null || fail "make-demo-game"
"$cli" import "$work/game" "$work/all.rv3" >/dev/null 2>&1 || fail "import"

# Export without the language folder: the clear message, nothing written.
cp -r "$work/game" "$work/nolang"
rm -rf "$work/nolang/LDATA"
before=$(cd "$work/nolang" && find . -type f -exec sha1sum {} + | sort)
"$cli" export "$work/all.rv3" "$work/nolang" >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "export without LDATA"
grep -qxF "The language folder LDATA is missing from the Rivora 3 folder!" "$work/err" || fail "LDATA message: $(cat "$work/err")"
[ "$before" = "$(cd "$work/nolang" && find . -type f -exec sha1sum {} + | sort)" ] || fail "export without LDATA wrote"
"$cli" misc-to-game "$work/all.rv3" "$work/nolang" 2>"$work/err"; [ $? -eq 1 ] || fail "misc-to-game without LDATA"
grep -qF "The language folder LDATA is missing" "$work/err" || fail "misc-to-game LDATA message: $(cat "$work/err")"

# An import whose game read fails says so, not that the save failed.
cp -r "$work/game" "$work/damaged"
head -c 100 "$work/game/RV3JAMS/Liveries/WILLIA98.JAM" > "$work/damaged/RV3JAMS/Liveries/WILLIA98.JAM"
"$cli" import "$work/damaged" "$work/from-damaged.rv3" >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "import from a damaged game"
grep -qxF "Failed to read data from Rivora 3 files!" "$work/err" || fail "import message: $(cat "$work/err")"
[ ! -e "$work/from-damaged.rv3" ] || fail "a car set from a failed import"

# A 3 GB sparse JAM is refused before it is read.
truncate -s 3G "$work/huge.JAM"
start=$(date +%s)
"$cli" jam-to-bmp "$work/huge.JAM" "$work/huge.bmp" --height 256 2>"$work/err"; [ $? -eq 1 ] || fail "3 GB JAM"
[ $(( $(date +%s) - start )) -lt 5 ] || fail "3 GB JAM took long"
[ ! -e "$work/huge.bmp" ] || fail "a bitmap from a 3 GB JAM"

if [ "$(id -u)" != 0 ]; then
  # Level names into a read-only language folder: reported, every file as it was.
  cp -r "$work/game" "$work/rolang"
  chmod 555 "$work/rolang/LDATA"
  before=$(cd "$work/rolang/LDATA" && sha1sum * | sort)
  "$cli" misc-to-game "$work/all.rv3" "$work/rolang" 2>"$work/err"; [ $? -eq 1 ] || fail "level names into a read-only folder"
  grep -qF "Failed to patch Rivora 3 files!" "$work/err" || fail "level names message: $(cat "$work/err")"
  [ "$before" = "$(cd "$work/rolang/LDATA" && sha1sum * | sort)" ] || fail "a language file changed"
  chmod 755 "$work/rolang/LDATA"
fi

# A read-only car set or bitmap stays as it is unless --force is given.
"$cli" new "$work/mine.rv3" >/dev/null 2>&1 || fail "new"
chmod a-w "$work/mine.rv3"
before=$(sha1sum < "$work/mine.rv3")
"$cli" pack "$work/mine.rv3" --base "$work/all.rv3" >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "pack over a read-only car set"
grep -qF "is read-only; give --force to overwrite it." "$work/err" || fail "read-only message: $(cat "$work/err")"
[ "$before" = "$(sha1sum < "$work/mine.rv3")" ] || fail "read-only car set changed"
"$cli" pack "$work/mine.rv3" --base "$work/all.rv3" --force >/dev/null 2>&1 || fail "pack --force"
[ "$("$cli" info "$work/mine.rv3")" = "$("$cli" info "$work/all.rv3")" ] || fail "pack --force wrote another car set"
mkdir "$work/bmps"
"$cli" extract "$work/all.rv3" "$work/bmps" >/dev/null || fail "extract"
chmod a-w "$work/bmps/livery-00-sw.bmp"
before=$(sha1sum < "$work/bmps/livery-00-sw.bmp")
"$cli" extract "$work/mine.rv3" "$work/bmps" >/dev/null 2>"$work/err"; [ $? -eq 1 ] || fail "extract over a read-only bitmap"
[ "$before" = "$(sha1sum < "$work/bmps/livery-00-sw.bmp")" ] || fail "read-only bitmap changed"
"$cli" --force extract "$work/mine.rv3" "$work/bmps" >/dev/null 2>&1 && fail "--force before the verb is no verb"
"$cli" extract "$work/mine.rv3" "$work/bmps" --force >/dev/null || fail "extract --force"
echo "ok"
