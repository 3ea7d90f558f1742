#!/usr/bin/env bash
# Kills velkora-cli at random moments of an export of everything into a
# demo game copy, and of a Save over an existing car set, and checks after
# each kill that every file is whole: as it was, or as the finished run
# leaves it. The export puts every file in place once, at its end, so the
# game as a whole is old or new except after a kill during those final
# replaces; the shares are printed. A later complete run sweeps what the
# killed one left and ends exactly as an uninterrupted run.
set -u
cli="$1"
kills="${VELKORA_KILLS:-50}"
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/source" >/dev/null || fail "make-demo-game"
"$cli" import "$work/source" "$work/all.rv3" >/dev/null 2>&1 || fail "import"
"$cli" make-demo-game "$work/pristine" >/dev/null || fail "make-demo-game"
"$cli" new "$work/old.rv3" >/dev/null 2>&1 || fail "new"

python3 - "$cli" "$work" "$kills" <<'PY' || fail "kill test"
import hashlib, os, random, shutil, signal, subprocess, sys, time

cli, work, kills = sys.argv[1], sys.argv[2], int(sys.argv[3])
random.seed(16)
tmp = os.path.join(work, "tmp")

def files(root):
    out = {}
    for d, _, names in os.walk(root):
        for n in names:
            p = os.path.join(d, n)
            out[os.path.relpath(p, root)] = open(p, "rb").read()
    return out

# What a killed run may leave behind for the next one to take away: the
# writers' temporary files, and the game folder's lock file (its lock the
# system dropped with the process).
def leftovers(found):
    return [p for p in found if (os.path.basename(p).startswith("~vk") and p.endswith(".tmp")) or
            os.path.basename(p) == "VELKORA.LCK"]

def run(args, delay=None):
    p = subprocess.Popen([cli] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if delay is None:
        return p.wait()
    time.sleep(delay)
    p.send_signal(signal.SIGKILL)
    return p.wait()

def timed(args):
    start = time.time()
    rc = run(args)
    return rc, time.time() - start

game = os.path.join(work, "game")
def fresh():
    # Hard links: the program replaces files, never changes one in place, so
    # the pristine copy stays as it is (and if it did not, the next checks
    # against the fingerprints taken first would show it).
    shutil.rmtree(game, ignore_errors=True)
    shutil.copytree(os.path.join(work, "pristine"), game, copy_function=os.link)

# The export: old and new of every file.
fresh()
old = files(game)
rc, span = timed(["export", os.path.join(work, "all.rv3"), game])
assert rc == 0, "export failed"
new = files(game)
changed = [n for n in new if old.get(n) != new[n]]

points = checked = torn = left = 0
wholly_old = wholly_new = mixed = 0
for k in range(kills):
    fresh()
    delay = random.uniform(0, span * 1.1)
    rc = run(["export", os.path.join(work, "all.rv3"), game], delay)
    points += 1
    found = files(game)
    left += len(leftovers(found))
    for name in set(old) | set(new):
        checked += 1
        now = found.get(name)
        if now is None:
            if name in old:
                torn += 1; print("missing after kill %d: %s" % (k, name))
            continue
        if now == old.get(name) or now == new.get(name):
            continue
        torn += 1
        print("torn after kill %d (%.3f s): %s, %d bytes" % (k, delay, name, len(now)))
    for name in found:
        if name not in old and name not in new and name not in leftovers(found):
            torn += 1; print("unexpected file after kill %d: %s" % (k, name))
    still_old = sum(1 for n in changed if found.get(n) == old.get(n))
    if still_old == len(changed): wholly_old += 1
    elif still_old == 0: wholly_new += 1
    else: mixed += 1
    # Every fifth time: a complete run afterwards ends as an uninterrupted one.
    if k % 5 == 0:
        assert run(["export", os.path.join(work, "all.rv3"), game]) == 0, "export after a kill"
        again = files(game)
        assert not leftovers(again), "temporary files not swept: %s" % leftovers(again)
        assert again == new, "a complete run after a kill differs: %s" % \
            [n for n in set(again) | set(new) if again.get(n) != new.get(n)]

print("export: %d kill points, %d files checked, torn: %d, temporary files left by killed runs: %d; "
      "the game wholly old after %d, wholly new after %d, mixed (killed in the final replaces) after %d"
      % (points, checked, torn, left, wholly_old, wholly_new, mixed))
export_torn = torn

# The Save: a car set written over an older one.
target = os.path.join(work, "mine.rv3")
old_set = open(os.path.join(work, "old.rv3"), "rb").read()
shutil.copy(os.path.join(work, "old.rv3"), target)
rc, span = timed(["pack", target, "--base", os.path.join(work, "all.rv3")])
assert rc == 0, "pack failed"
new_set = open(target, "rb").read()
points = torn = 0
folder_before = set(os.listdir(work))
for k in range(kills):
    shutil.copy(os.path.join(work, "old.rv3"), target)
    run(["pack", target, "--base", os.path.join(work, "all.rv3")], random.uniform(0, span * 1.1))
    points += 1
    now = open(target, "rb").read()
    if now != old_set and now != new_set:
        torn += 1; print("torn car set after kill %d: %d bytes" % (k, len(now)))
    # The save's new version is made beside the car set: a killed run may
    # leave it there, for the next save into the folder to sweep.
    extra = set(os.listdir(work)) - folder_before
    if set(extra) - set(leftovers(extra)):
        torn += 1; print("left beside the car set after kill %d: %s" % (k, sorted(extra)))
assert run(["pack", target, "--base", os.path.join(work, "all.rv3")]) == 0, "save after the kills"
swept = leftovers(os.listdir(work))
if swept:
    torn += 1; print("temporary files of killed saves not swept: %s" % swept)
print("save: %d kill points, %d files checked, torn: %d" % (points, points, torn))

# Killed runs' temporary folders are swept by the next run.
assert run(["info", target]) == 0
ours = [d for d in os.listdir(tmp) if len(d) == 8 and all(c in "0123456789abcdef" for c in d)]
held = [d for d in ours if os.listdir(os.path.join(tmp, d))]
assert not held, "temporary folders of killed runs left: %s" % [(d, os.listdir(os.path.join(tmp, d))) for d in held]
# A run killed between making its folder and starting its hold file leaves
# it empty, with no mark of the program's: it stays, as any folder of
# someone else's of that name would.
print("temporary folders: none left with files; %d empty ones of runs killed while starting" % len(ours))
sys.exit(1 if torn or export_torn else 0)
PY
echo "ok"
