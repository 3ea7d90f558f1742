#!/usr/bin/env bash
# Paths exactly as given. Each name either works under exactly that name
# (new, info, pack over it, teams-to-text beside it) or is refused with exit
# 1 and a message naming it, writing nothing anywhere; never is another
# name written or read in its place.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$work/tmp"
python3 - "$cli" "$work" <<'EOF'
import os, subprocess, sys

cli, work = sys.argv[1], os.fsencode(sys.argv[2])
os.chdir(work)

def run(*args):
    return subprocess.run([os.fsencode(cli)] + [a if isinstance(a, bytes) else a.encode() for a in args],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

def listing():
    out = set()
    for d, dirs, names in os.walk(b"."):
        if d.startswith(b"./tmp"):
            continue
        for n in dirs + names:
            p = os.path.join(d, n)
            if p == b"./tmp":
                continue  # each run's own temporary folder comes and goes
            out.add((p, os.path.getsize(p) if os.path.isfile(p) else -1, os.path.getmtime(p)))
    return out

# An existing car set that differs from one case only in letter case.
assert run("new", "case.rv3").returncode == 0
case_before = open(b"case.rv3", "rb").read()

u = lambda s: s.encode("utf-8")
cases = [
    # name of the folder, name of the file, works
    ("plain ASCII", u("plain"), u("Set.RV3"), True),
    ("Windows-1252 accents", u("fran\u00e7ais"), u("\u00c9quipe \u20ac.RV3"), True),
    ("letter case only", u("."), u("Case.rv3"), True),
    ("CJK", u("\u8def\u5f84"), u("x.RV3"), False),
    ("emoji", u("\U0001F3CE"), u("car.RV3"), False),
    ("CJK file name", u("plain2"), u("\u8f66.RV3"), False),
    ("bytes that are no UTF-8", u("raw"), b"\xe9quipe.RV3", False),
]
problems = []
for what, folder, name, works in cases:
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    text = os.path.join(folder, b"teams.txt")
    before = listing()
    steps = [("new", path), ("info", path), ("pack", path, "--base", path), ("teams-to-text", path, text)]
    for step in steps:
        r = run(*step)
        err = r.stderr.decode("utf-8", "replace")
        if works:
            if r.returncode != 0:
                problems.append("%s: %s failed: %s" % (what, step[0], err.strip()))
        else:
            if r.returncode != 1 or "cannot be kept" not in err:
                problems.append("%s: %s not refused (exit %d): %s" % (what, step[0], r.returncode, err.strip()))
    after = listing()
    if works:
        added = {p for p, _, _ in after} - {p for p, _, _ in before}
        expected = {b"./" + os.path.normpath(path), b"./" + os.path.normpath(text), b"./" + os.path.normpath(folder)}
        if not os.path.isfile(path) or added - expected:
            problems.append("%s: written under other names: %s" % (what, sorted(added - expected)))
    elif after != before:
        problems.append("%s: a refused run changed %s" % (what, sorted(after ^ before)))
if open(b"case.rv3", "rb").read() != case_before or not os.path.isfile(b"Case.rv3"):
    problems.append("letter case only: the other car set was written instead")
# A name that exists only in another letter case is not opened for it.
r = run("info", "CASE.RV3")
if r.returncode != 1:
    problems.append("info CASE.RV3 opened another file")
for p in problems:
    print(p)
print("%d names, %d problems" % (len(cases), len(problems)))
sys.exit(1 if problems else 0)
EOF
[ $? -eq 0 ] || { echo "FAIL: exact paths" >&2; exit 1; }
echo "ok"
