#!/usr/bin/python3
"""The hi-score survives a kill at every system call of its save, in the real program.

    kill_during_save.py KERBWHACK

The scenario game_over_saved (a game lost, a name typed, SAVE HI-SCORE clicked) runs headless
once under strace to record the system calls of the save: those between the dumps before and
after the rename of its temporary. Then, for each of those calls in turn, the game runs again and
strace kills it with SIGKILL as it enters that call. After each kill score.dat must be byte for
byte the old file (killed before the rename) or the new one (after it), and a later save in a
fresh run must work, leaving nothing beside score.dat: the temporary a killed save leaves is
removed by the next one. Exit code 0 when all holds, 1 otherwise, 77 without strace.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests", "scenarios", "game_over_saved.script")
SEED = "7"
OLD = b"Old Hand\r\n150\r\n"
NEW = b"Kerbwhack Cham\r\n150\r\n"  # the name is cut at 14 characters
TIMEOUT_S = 120
CALL = re.compile(r"^(\d+)\s+([a-z0-9_]+)\(")


class Failure(Exception):
    pass


def scratch_env(scratch):
    env = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                 "XDG_RUNTIME_DIR"):
        env[name] = scratch
    # In sanitizer builds: the leak checker cannot run under strace, which already traces the
    # game; the headless tests check for leaks.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return env


def fresh_data(scratch):
    data = os.path.join(scratch, "data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "data"), data)
    with open(os.path.join(data, "score.dat"), "wb") as f:
        f.write(OLD)
    return sorted(os.listdir(data))


def game(kerbwhack, scratch, prefix=()):
    return subprocess.run(list(prefix) + [kerbwhack, "--headless", "--seed", SEED, "--script",
                                          SCRIPT], cwd=scratch, env=scratch_env(scratch),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT_S)


def save_calls(log_path):
    """The main thread's calls of the save: [(name, its number among that name's calls)]."""
    calls = []
    with open(log_path) as f:
        for line in f:
            m = CALL.match(line)
            if m:
                calls.append((int(m.group(1)), m.group(2), line))
    main_thread = calls[0][0]
    calls = [(name, line) for tid, name, line in calls if tid == main_thread]
    # The save lies between the dumps before and after the click: from the last write to
    # standard output before its rename to the first one after.
    renames = [i for i, (name, line) in enumerate(calls)
               if name.startswith("rename") and "score.dat." in line and ".tmp" in line]
    if len(renames) != 1:
        raise Failure(f"the recorded run renamed a temporary {len(renames)} times, expected once")
    dump_writes = [i for i, (name, line) in enumerate(calls) if re.match(r"^\d+\s+write\(1,", line)]
    first = max(i for i in dump_writes if i < renames[0]) + 1
    last = min(i for i in dump_writes if i > renames[0])
    counts, window = {}, []
    for i, (name, line) in enumerate(calls[:last]):
        counts[name] = counts.get(name, 0) + 1
        if i >= first:
            window.append((name, counts[name], line.split(" ", 1)[1].strip()))
    return window


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    strace = shutil.which("strace")
    if not strace:
        print("strace is not installed (scripts/deps installs it): skipped")
        return 77
    kerbwhack = os.path.abspath(argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="kw-kill-save-") as scratch:
        data = os.path.join(scratch, "data")
        score = os.path.join(data, "score.dat")
        entries = fresh_data(scratch)
        log = os.path.join(scratch, "calls.log")
        recorded = game(kerbwhack, scratch, [strace, "-f", "-qq", "-o", log])
        if recorded.returncode != 0:
            print(f"the recorded run failed: {recorded.stderr.decode(errors='replace')}",
                  file=sys.stderr)
            return 1
        try:
            window = save_calls(log)
        except Failure as e:
            print(f"FAIL {e}", file=sys.stderr)
            return 1
        renamed, leftovers = False, 0
        for name, nth, call in window:
            step = f"kill at {call[:90]}"
            fresh_data(scratch)
            killed = game(kerbwhack, scratch, [strace, "-f", "-qq", "-o", os.devnull, "-e",
                                               f"trace={name}", "-e",
                                               f"inject={name}:signal=KILL:when={nth}"])
            with open(score, "rb") as f:
                after = f.read()
            leftovers += sorted(os.listdir(data)) != entries
            expected = NEW if renamed else OLD
            if killed.returncode not in (-9, 128 + 9):
                failures.append(f"{step}: the game was not killed (exit {killed.returncode})")
            elif after != expected:
                failures.append(f"{step}: score.dat is {after!r}, expected {expected!r}")
            # A later save, in a run of its own, finds the leftovers and still saves.
            later = game(kerbwhack, scratch)
            with open(score, "rb") as f:
                saved = f.read()
            if later.returncode != 0 or saved != NEW:
                failures.append(f"{step}: the later save left {saved!r} "
                                f"(exit {later.returncode})")
            if sorted(os.listdir(data)) != entries:
                failures.append(f"{step}: the later save left {sorted(os.listdir(data))}")
            if not failures or not failures[-1].startswith(step):
                print(f"ok   {step}: score.dat {'new' if renamed else 'old'}")
            renamed = renamed or name in ("rename", "renameat", "renameat2")
    if leftovers == 0:
        failures.append("no kill left a temporary behind, so none was cleared by a later save")
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    print(f"{len(window)} system calls of the save, {leftovers} kills left a temporary, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
