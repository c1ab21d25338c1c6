#!/usr/bin/python3
"""Bad input at the game's edges: the real program given a bad command line or a bad script.

    bad_input.py KERBWHACK

Every case must end with exit code 2 and exactly one line on the error output that says what
is wrong (for a script, its name and line number); never a crash. A 100 MB script line must not
be read whole into memory. Exit code 0 when every case behaves, 1 otherwise.
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TIMEOUT_S = 120
HUGE_LINE_BYTES = 100 * 1024 * 1024
# What reading a huge line may add to the run's peak memory: far below the line itself.
HUGE_LINE_MEMORY_KB = 32 * 1024


def junk_bytes():
    """Bytes of every value, in a fixed shuffled order, with no line end among the first 64."""
    rng = random.Random(7)
    data = bytearray(rng.randrange(256) for _ in range(20000))
    for i in range(64):
        if data[i] in b"\n":
            data[i] = 0
    return bytes(data)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


def make_cases(scratch, kerbwhack):
    """(name, arguments, pattern the one error line must match)."""
    folder = os.path.join(scratch, "a-folder")
    os.mkdir(folder)
    huge = os.path.join(scratch, "huge.kws")
    with open(huge, "wb") as f:
        f.write(b"at 100\n")
        chunk = b"type " + b"x" * (1024 * 1024 - 5)
        for _ in range(HUGE_LINE_BYTES // len(chunk)):
            f.write(chunk)
        f.write(b"\ndump\n")
    scripts = {
        "unknown word": write(os.path.join(scratch, "word.kws"), b"# start\nat 100\njump 5\n"),
        "negative at": write(os.path.join(scratch, "negative.kws"), b"at 100\nat -5\n"),
        "binary junk": write(os.path.join(scratch, "junk.kws"), b"dump\n" + junk_bytes()),
        "the program itself": kerbwhack,
    }
    headless = ["--headless", "--script"]
    return [
        ("unknown option", ["--no-such-option"], r"unknown argument '--no-such-option'"),
        ("option with a line break", ["--bad\nname"], r"unknown argument '--bad\\x0Aname'"),
        ("seed not a number", ["--headless", "--seed", "ten"], r"--seed takes a whole number"),
        ("seed out of range", ["--headless", "--seed", "4294967296"], r"--seed takes"),
        ("seed below zero", ["--headless", "--seed", "-1"], r"--seed takes"),
        ("seed without a value", ["--headless", "--seed"], r"--seed needs a number"),
        ("script without a name", ["--headless", "--script"], r"--script needs a file name"),
        ("script without headless", ["--script", scripts["unknown word"]], r"only with --headless"),
        ("script missing", headless + [os.path.join(scratch, "none.kws")],
         r"none\.kws: cannot open the script"),
        ("script name with a line break", headless + [os.path.join(scratch, "no\nsuch.kws")],
         r"no\\x0Asuch\.kws: cannot open the script"),
        ("script is a folder", headless + [folder], r"a-folder: a folder, not a script"),
        ("unknown word", headless + [scripts["unknown word"]], r"word\.kws:3: unknown word \"jump\""),
        ("negative at", headless + [scripts["negative at"]], r"negative\.kws:2: bad time \"-5\""),
        ("100 MB line", headless + [huge], r"huge\.kws:2: a line longer than \d+ bytes"),
        ("binary junk", headless + [scripts["binary junk"]], r"junk\.kws:2: .*\\x"),
        ("a program as script", headless + [kerbwhack], r"kerbwhack:\d+: "),
        ("data without a value", ["--headless", "--data"], r"--data needs a folder"),
        ("data names a file", ["--headless", "--data", kerbwhack], r"--data names no folder: '.*kerbwhack'"),
        ("data names nothing", ["--headless", "--data", os.path.join(scratch, "none")],
         r"--data names no folder"),
    ]


def run(kerbwhack, args, scratch, env):
    """Runs the game; returns (exit code, error lines, peak resident memory in KiB)."""
    err_path = os.path.join(scratch, "stderr")
    with open(err_path, "wb") as err:
        proc = subprocess.Popen([kerbwhack] + args, cwd=scratch, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=err)
        watchdog = threading.Timer(TIMEOUT_S, proc.kill)  # a hang fails as a killed run
        watchdog.start()
        _, status, usage = os.wait4(proc.pid, 0)  # reaps it with its own peak memory
        watchdog.cancel()
        proc.returncode = code = os.waitstatus_to_exitcode(status)
    with open(err_path, "rb") as f:
        lines = f.read().decode("utf-8", "replace").splitlines()
    return code, lines, usage.ru_maxrss


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="kw-bad-input-") as scratch:
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(scratch, "data"))
        env = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                     "XDG_STATE_HOME", "XDG_RUNTIME_DIR"):
            env[name] = scratch
        peaks = {}
        for name, args, pattern in make_cases(scratch, kerbwhack):
            code, lines, peak = run(kerbwhack, args, scratch, env)
            peaks[name] = peak
            shown = " | ".join(line[:200] for line in lines)
            if code != 2:
                failures.append(f"{name}: exit code {code}, expected 2 ({shown})")
            elif len(lines) != 1:
                failures.append(f"{name}: {len(lines)} error lines, expected one: {shown}")
            elif not re.search(pattern, lines[0]):
                failures.append(f"{name}: the error line '{shown}' does not match '{pattern}'")
            else:
                print(f"ok   {name}: {lines[0][:160]}")
        growth = peaks["100 MB line"] - peaks["unknown word"]
        if growth > HUGE_LINE_MEMORY_KB:
            failures.append(f"100 MB line: the run's peak memory grew by {growth} KiB over a "
                            f"short script's, more than {HUGE_LINE_MEMORY_KB} KiB")
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
