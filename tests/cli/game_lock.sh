#!/usr/bin/env bash
# One writer per game folder. Two runs that patch one game at once: either
# both succeed, one after the other, and the game holds both changes, or one
# fails with the message and the game holds exactly the other's change; a
# mixture of the two, or a change lost, fails the test. Then a lock held by
# another process: every verb that patches a game waits a short time, fails
# with the message and changes nothing, and succeeds once the lock is gone.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
python3 - "$cli" "$work" <<'EOF'
import fcntl, hashlib, json, os, shutil, subprocess, sys, time

cli, work = sys.argv[1], sys.argv[2]
busy = "Another program is changing the Rivora 3 files; try again when it has finished."
rounds = 20

def run(args):
    return subprocess.run([cli] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

def must(args):
    r = run(args)
    assert r.returncode == 0, "%s failed: %s" % (args[0], r.stderr)

def files(root):
    out = {}
    for d, _, names in os.walk(root):
        for n in names:
            p = os.path.join(d, n)
            out[os.path.relpath(p, root)] = hashlib.sha1(open(p, "rb").read()).hexdigest()
    return out

pristine = os.path.join(work, "pristine")
game = os.path.join(work, "game")
def fresh():
    shutil.rmtree(game, ignore_errors=True)
    shutil.copytree(pristine, game)

must(["make-demo-game", pristine])
carset = lambda name: os.path.join(work, name)
must(["import", pristine, carset("all.rv3")])
must(["quick-edit", carset("all.rv3"), carset("fast.rv3"), "--group", "0", "--button", "maximum+", "--step", "100"])
must(["quick-edit", carset("all.rv3"), carset("slow.rv3"), "--group", "1", "--button", "minimum-", "--step", "100"])
# A new car set's level names differ from the demo game's (the game's own
# settings, written again, would change no byte and so no file).
must(["new", carset("new.rv3")])
settings = json.loads(subprocess.run([cli, "tool-settings", pristine], capture_output=True, text=True).stdout)
settings["damage"][0] += 1
settings["driverAids"][0] -= 1
with open(carset("settings.json"), "w") as f:
    json.dump(settings, f)
must(["art-to-bmp", pristine, "3", carset("art.bmp")])
art = bytearray(open(carset("art.bmp"), "rb").read())
for i in range(54, len(art)):
    art[i] = 0x80
open(carset("grey.bmp"), "wb").write(art)
# The expansion of the menu art is a change of its own: the pristine game
# has it done, so that the runs below differ only in what they are asked.
fresh(); must(["bmp-to-art", carset("art.bmp"), game, "3"]); shutil.rmtree(pristine); shutil.copytree(game, pristine)

pairs = [
    (["teams-to-game", carset("fast.rv3"), "G"], ["tool-settings", "G", "--set", carset("settings.json")]),
    (["export", carset("fast.rv3"), "G"], ["export", carset("slow.rv3"), "G"]),
    (["bmp-to-art", carset("grey.bmp"), "G", "3"], ["export", carset("slow.rv3"), "G"]),
    (["misc-to-game", carset("new.rv3"), "G"], ["teams-to-game", carset("slow.rv3"), "G"]),
]
at = lambda args: [game if a == "G" else a for a in args]

def outcome(*runs):
    fresh()
    for args in runs:
        must(at(args))
    return files(game)

problems = []
for a, b in pairs:
    name = "%s + %s" % (a[0], b[0])
    both = [outcome(a, b), outcome(b, a)]
    only = {"first": outcome(a), "second": outcome(b)}
    assert only["first"] != files(pristine) and only["second"] != files(pristine), name + ": a run changes nothing"
    seen = {"both": 0, "first only": 0, "second only": 0}
    for k in range(rounds):
        fresh()
        pa = subprocess.Popen([cli] + at(a), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        pb = subprocess.Popen([cli] + at(b), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        ea, eb = pa.communicate()[1], pb.communicate()[1]
        now = files(game)
        codes = (pa.returncode, pb.returncode)
        if codes == (0, 0):
            if now not in both:
                problems.append("%s round %d: both succeeded but the game holds neither order's result" % (name, k))
            seen["both"] += 1
        elif codes in ((0, 1), (1, 0)):
            winner, loser_err = ("first", eb) if codes == (0, 1) else ("second", ea)
            if busy not in loser_err:
                problems.append("%s round %d: the %s run failed otherwise: %s" % (
                    name, k, "second" if winner == "first" else "first", loser_err.strip()))
            if now != only[winner]:
                problems.append("%s round %d: the failed run changed the game" % (name, k))
            seen[winner + " only"] += 1
        else:
            problems.append("%s round %d: exit codes %s: %s %s" % (name, k, codes, ea.strip(), eb.strip()))
        if "VELKORA.LCK" in now:
            problems.append("%s round %d: the lock file stays behind" % (name, k))
    print("%-28s %d rounds: %s" % (name, rounds, ", ".join("%s %d" % kv for kv in seen.items())))

# A lock held by another process for longer than any run waits.
verbs = [
    ["teams-to-game", carset("fast.rv3"), "G"],
    ["misc-to-game", carset("fast.rv3"), "G"],
    ["tool-settings", "G", "--set", carset("settings.json")],
    ["export", carset("fast.rv3"), "G"],
    ["bmp-to-art", carset("grey.bmp"), "G", "3"],
]
for args in verbs:
    fresh()
    before = files(game)
    lock = open(os.path.join(game, "VELKORA.LCK"), "w")
    fcntl.lockf(lock, fcntl.LOCK_EX)
    start = time.time()
    r = run(at(args))
    took, held_rc = time.time() - start, r.returncode
    if r.returncode != 1 or busy not in r.stderr:
        problems.append("%s under another's lock: exit %d, %s" % (args[0], r.returncode, r.stderr.strip()))
    after = files(game)
    after.pop("VELKORA.LCK", None); before.pop("VELKORA.LCK", None)
    if after != before:
        problems.append("%s under another's lock changed the game" % args[0])
    lock.close()  # the lock goes with it; the file stays, as a killed holder leaves it
    r = run(at(args))
    if r.returncode != 0:
        problems.append("%s after the lock was gone: %s" % (args[0], r.stderr.strip()))
    if os.path.exists(os.path.join(game, "VELKORA.LCK")):
        problems.append("%s left the lock file it took over" % args[0])
    print("%-28s under another's lock: exit %d after %.1f s" % (args[0], held_rc, took))

for p in problems[:20]:
    print(p)
sys.exit(1 if problems else 0)
EOF
status=$?
[ $status -eq 0 ] || { echo "FAIL: one writer per game" >&2; exit 1; }
echo "ok"
