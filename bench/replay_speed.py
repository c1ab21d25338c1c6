#!/usr/bin/python3
"""How much faster than real time a journal replays headless, and how large journals grow.

Usage: replay_speed.py KERBWHACK [JOURNAL...] [--runs N]

Replays each JOURNAL (by default the longest of tests/replays) with `KERBWHACK --headless
--replay JOURNAL`, N times (default 5), and prints the session's length (its last event's
time) divided by the replay's time, for the best run: by wall time (the machine's load counts)
and by the CPU time the process used. The start-up of the program (a replay of the same journal
cut after its first digest) is taken off both, so the figure is the replay's own. Also the
journal's size per minute of play. Exit code 0 even when the goal is missed: this is a
measurement, not a test.
"""
import os
import resource
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOAL = 500


def session_ms(path):
    t = last = 0
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line[:1].isdigit():
                last = int(line.split(" ", 1)[0])
                t += last
            elif line.startswith("*"):
                t += last * int(line[1:])
    return t


def start_only(path, scratch):
    """The journal up to the end of its first digest: the program's start-up alone."""
    out = os.path.join(scratch, "start.kwreplay")
    with open(path, encoding="latin-1") as f, open(out, "w", encoding="latin-1") as o:
        for n, line in enumerate(f):
            if n > 0 and line[:1].isdigit():
                break
            o.write(line)
    return out


def timed(kerbwhack, journal, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    p = subprocess.run([kerbwhack, "--headless", "--replay", journal], cwd=ROOT, env=env,
                       capture_output=True, text=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, p.stdout.strip()


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    runs = 5
    if "--runs" in argv:
        runs = int(argv[argv.index("--runs") + 1])
        args.remove(str(runs))
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack, journals = os.path.abspath(args[0]), args[1:]
    if not journals:
        folder = os.path.join(ROOT, "tests", "replays")
        kept = [os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".kwreplay")]
        journals = [max(kept, key=session_ms)]
    with tempfile.TemporaryDirectory(prefix="kw-replay-speed-") as scratch:
        env = dict(os.environ, HOME=scratch, XDG_STATE_HOME=os.path.join(scratch, "state"),
                   XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_DATA_HOME=os.path.join(scratch, "data"))
        for journal in journals:
            ms = session_ms(journal)
            start = start_only(journal, scratch)
            base = [timed(kerbwhack, start, env) for _ in range(runs)]
            full = [timed(kerbwhack, journal, env) for _ in range(runs)]
            wall = min(w for w, _, _ in full) - min(w for w, _, _ in base)
            cpu = min(c for _, c, _ in full) - min(c for _, c, _ in base)
            size = os.path.getsize(journal)
            print(f"{os.path.basename(journal)}: {ms / 1000:.1f} s of play, "
                  f"{size / 1024:.0f} KiB ({size / 1024 / (ms / 60000):.0f} KiB per minute of "
                  f"play; {size / 1024 / 1024 / (ms / 600000):.2f} MiB per ten minutes)")
            if wall <= 0 or cpu <= 0:
                print("  too short to tell its replay from the start-up on this machine now")
                continue
            print(f"  replayed in {wall * 1000:.0f} ms wall = {ms / 1000 / max(wall, 1e-6):.0f}x "
                  f"real time, {cpu * 1000:.0f} ms CPU = {ms / 1000 / max(cpu, 1e-6):.0f}x "
                  f"(goal {GOAL}x; start-up {min(w for w, _, _ in base) * 1000:.0f} ms "
                  f"taken off); {full[0][2]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
