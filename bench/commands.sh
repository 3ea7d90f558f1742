#!/usr/bin/env bash
# Whole velkora-cli commands beside a plain copy of what they read or write,
# on a demo installation: import everything and save, export everything,
# a save of a full car set from its 87 BMP files, a save of a car set
# whose every item is still stored in the file it was opened from, and
# team data files of 16 MB for the profile reader. Prints
# the median wall time of each over several runs, its baseline, the ratio,
# and the command's peak memory. The export is also set beside a durable
# copy of the files it changes (each written once beside itself, flushed
# and renamed: the least a safe export can do), and its replaces, flushes
# and bytes written are counted with strace when it is there.
#   bench/commands.sh [velkora-cli] [runs]
set -euo pipefail
cli=$(realpath "${1:-build/test/velkora-cli}")
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$cli" make-demo-game game > /dev/null
# The first import expands the game's menu art file; every run starts from
# the expanded installation, as a user's second import does.
"$cli" import game first.RV3 > /dev/null 2>&1
"$cli" extract first.RV3 bmps > /dev/null
items=()
for f in bmps/*.bmp; do n=$(basename "$f" .bmp); items+=("$n=$f"); done

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
# time_of "prepare" "command": median milliseconds of the command over the
# runs, each after its own preparation (not timed).
time_of() {
  local prepare=$1 command=$2 t
  for _ in $(seq "$runs"); do
    eval "$prepare"
    t=$(now); eval "$command" > /dev/null 2>&1; echo $(( ($(now) - t) / 1000 ))
  done | median
}
peak_of() {  # peak resident memory of one run, in MB
  local prepare=$1 command=$2
  eval "$prepare"
  /usr/bin/time -f %M -o peak.txt bash -c "$command" > /dev/null 2>&1
  tail -n 1 peak.txt | awk '{printf "%.1f", $1 / 1024}'  # after a failed command's own line
}
row() {  # name, prepare, command, baseline prepare, baseline command
  local us base peak
  us=$(time_of "$2" "$3")
  base=$(time_of "$4" "$5")
  peak=$(peak_of "$2" "$3")
  awk -v n="$1" -v a="$us" -v b="$base" -v p="$peak" \
    'BEGIN {printf "| %s | %.1f ms | %.1f ms | %.1fx | %s MB |\n", n, a / 1000, b / 1000, a / b, p}'
}

echo "| operation | median | baseline (cp) | ratio | peak memory |"
echo "|---|---|---|---|---|"
row "import everything and save" "rm -f out.RV3" "'$cli' import game out.RV3" \
    "rm -rf copy" "cp -r game copy"
row "export everything" "rm -rf target; cp -r game target" "'$cli' export first.RV3 target" \
    "rm -rf copy" "cp -r game copy"
# The files an export of everything changes, with their new contents.
rm -rf target exported; cp -r game target; "$cli" export first.RV3 target > /dev/null 2>&1; mv target exported
( cd game && find . -type f | while read -r f; do cmp -s "$f" "../exported/$f" || echo "$f"; done ) > changed.txt
cat > durable_copy.py <<'PY'
import os, sys
# Each changed file's new contents written beside it, flushed, renamed over it.
for rel in open("changed.txt").read().split():
    data = open(os.path.join("exported", rel), "rb").read()
    target = os.path.join("target", rel)
    temp = target + ".tmp"
    fd = os.open(temp, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    os.write(fd, data)
    os.fsync(fd)
    os.close(fd)
    os.rename(temp, target)
PY
row "export everything, beside a durable copy of the $(wc -l < changed.txt) files it changes" \
    "rm -rf target; cp -r game target" "'$cli' export first.RV3 target" \
    "rm -rf target; cp -r game target" "python3 durable_copy.py"
row "save of a full car set from 87 BMP files" "rm -f packed.RV3" "'$cli' pack packed.RV3 ${items[*]}" \
    "rm -f copy.RV3" "cp first.RV3 copy.RV3"
row "save of a full car set from a car set file" "rm -f resaved.RV3" "'$cli' pack resaved.RV3 --base first.RV3" \
    "rm -f copy.RV3" "cp first.RV3 copy.RV3"
if command -v strace > /dev/null; then
  rm -rf target; cp -r game target
  strace -f -c -e trace=write,pwrite64,writev,rename,renameat,renameat2,fsync,fdatasync,stat,newfstatat,lstat,statx \
    -o strace.txt "$cli" export first.RV3 target > /dev/null 2>&1
  rm -rf target; cp -r game target
  strace -f -e trace=write,pwrite64,writev -o writes.txt "$cli" export first.RV3 target > /dev/null 2>&1
  bytes=$(grep -Eo '= [0-9]+$' writes.txt | awk '{s += $2} END {print s + 0}')
  changed_bytes=$(cd exported && cat ../changed.txt | xargs -r stat -c %s | awk '{s += $1} END {print s + 0}')
  awk -v b="$bytes" -v c="$changed_bytes" -v n="$(wc -l < changed.txt)" '
    $NF ~ /^(rename|renameat|renameat2)$/ {r += $4} $NF ~ /^(fsync|fdatasync)$/ {f += $4}
    $NF ~ /^(write|pwrite64|writev)$/ {w += $4} $NF ~ /stat/ {s += $4}
    END {printf "\nexport everything (strace): %d replaces, %d flushes, %d writes of %.1f MB, %d stat calls; " \
                "%d files change, %.1f MB\n", r, f, w, b / 1e6, s, n, c / 1e6}' strace.txt
fi
# Review: a diff of two full car sets (one livery pixel apart) against
# reading both files through Open (info) and as plain bytes; a report of a
# full car set against extracting its pictures as BMP files.
"$cli" pack second.RV3 --base first.RV3 "livery-03-hw=bmps/livery-04-hw.bmp" > /dev/null 2>&1
row "diff of two full car sets" ":" "'$cli' diff first.RV3 second.RV3" ":" "'$cli' info first.RV3; '$cli' info second.RV3"
row "diff of two full car sets (bytes)" ":" "'$cli' diff first.RV3 second.RV3" ":" "cat first.RV3 second.RV3"
row "report of a full car set" "rm -rf report" "'$cli' report first.RV3 report" "rm -rf extracted" "'$cli' extract first.RV3 extracted"

# Team data files of 16 MB that a profile reader must walk through once:
# blank lines, one key again and again, lines of nothing but "=". Each
# beside reading the same file with cat.
python3 - <<'PY'
size = 16 * 1000 * 1000
def write(name, head, line):
    with open(name, "w") as f:
        f.write(head)
        f.write(line * ((size - len(head)) // len(line)))
write("blank.txt", "[Team 1]\n", "\n")
write("keys.per", "[TQP]\n", "k=1\n")
write("equals.per", "[TQP]\n", "=\n")
PY
"$cli" new base.RV3 > /dev/null 2>&1
for f in blank.txt keys.per equals.per; do
  row "teams-from-file, 16 MB $f" "rm -f from.RV3" "'$cli' teams-from-file base.RV3 $f from.RV3" \
      "true" "cat $f > /dev/null"
done
