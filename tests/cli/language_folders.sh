#!/usr/bin/env bash
# The language files under misc-to-game and export, from outside: a missing
# file or one without text 260 is left alone and is no failure; a file that
# cannot be read fails; without LDATA both fail before anything is written.
# After a failure every file of the game is as it was.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" make-demo-game "$work/source" >/dev/null || fail "make-demo-game"
"$cli" new "$work/new.rv3" >/dev/null 2>&1 || fail "new"

python3 - "$cli" "$work" <<'PY' || fail "language folders"
import hashlib, os, shutil, subprocess, sys

cli, work = sys.argv[1], sys.argv[2]
game = os.path.join(work, "game")
ldata = os.path.join(game, "LDATA")
polish = os.path.join(ldata, "Polski.str")

def tree():
    out = {}
    for d, _, names in os.walk(game):
        for n in names:
            p = os.path.join(d, n)
            out[os.path.relpath(p, game)] = hashlib.sha1(open(p, "rb").read()).hexdigest()
    return out

def texts(path):
    return open(path, "rb").read()[4:].split(b"\0")

def cut_to_260():
    data = open(polish, "rb").read()
    t = data[4:].split(b"\0")
    open(polish, "wb").write(data[:4] + b"".join(x + b"\0" for x in t[:260]))

def unreadable():
    os.remove(polish)
    os.mkdir(polish)

cases = [
    ("all eight files", lambda: None, 0, None),
    ("one missing", lambda: os.remove(polish), 0, None),
    ("one with 260 texts", cut_to_260, 0, None),
    ("one that cannot be read", unreadable, 1, "Failed to patch Rivora 3 files!"),
    ("no LDATA", lambda: shutil.rmtree(ldata), 1, "The language folder LDATA is missing from the Rivora 3 folder!"),
]
verbs = [["misc-to-game"], ["export", "--select", "810"]]
problems = []
for what, spoil, rc_expected, message in cases:
    for verb in verbs:
        shutil.rmtree(game, ignore_errors=True)
        shutil.copytree(os.path.join(work, "source"), game)
        spoil()
        before = tree()
        polish_before = open(polish, "rb").read() if os.path.isfile(polish) else None
        args = [cli, verb[0], os.path.join(work, "new.rv3"), game] + verb[1:]
        p = subprocess.run(args, capture_output=True, text=True)
        label = "%s, %s" % (what, verb[0])
        if p.returncode != rc_expected:
            problems.append("%s: exit %d (%s)" % (label, p.returncode, p.stderr.strip()))
            continue
        if rc_expected != 0:
            if message not in p.stderr:
                problems.append("%s: message %r" % (label, p.stderr.strip()))
            if tree() != before:
                problems.append("%s: files written after the failure" % label)
            continue
        for n in os.listdir(ldata):
            if not n.endswith(".str"):
                continue
            path = os.path.join(ldata, n)
            if n == "Polski.str" and what != "all eight files":
                if open(path, "rb").read() != polish_before:
                    problems.append("%s: the Polish file was changed" % label)
                if os.path.exists(path + ".old"):
                    problems.append("%s: the Polish file got a backup" % label)
            elif not os.path.exists(path + ".old") or texts(path)[260] == texts(path + ".old")[260]:
                problems.append("%s: %s not patched" % (label, n))
for line in problems:
    print(line)
print("%d cases through %d verbs, problems: %d" % (len(cases), len(verbs), len(problems)))
sys.exit(1 if problems else 0)
PY
echo "ok"
