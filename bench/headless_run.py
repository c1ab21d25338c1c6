#!/usr/bin/python3
"""How much faster than real time a headless run of a whole game is.

Usage: headless_run.py KERBWHACK [SCRIPT] [--runs N] [--goal FACTOR]

Plays SCRIPT (by default the scenario that plays all six levels) with
`KERBWHACK --headless --seed N --script SCRIPT` in a scratch folder holding a copy of data/, N
times (default 3), and prints the game's virtual time (the `t` of its last dump) divided by the
wall time of the run, for the median run, with the goal line. The start-up of the program is
part of the wall time, as it is for anybody who runs a scenario. Exit code 0 even when the
goal is missed: this is a measurement, not a test.
"""
import json
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios"))
from headless_game import fresh_data, run_script_file, script_seed  # noqa: E402

DEFAULT_SCRIPT = os.path.join(ROOT, "tests", "scenarios", "game_street_final_level.script")


def one_run(kerbwhack, script, seed):
    with tempfile.TemporaryDirectory(prefix="kw-headless-bench-") as scratch:
        fresh_data(scratch)
        start = time.perf_counter()
        proc = run_script_file(kerbwhack, script, scratch, seed, 600)
        wall = time.perf_counter() - start
    if proc.returncode != 0:
        raise RuntimeError(f"the run failed ({proc.returncode}): {proc.stderr.strip()[:400]}")
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    if not dumps:
        raise RuntimeError("the script printed no dump, so its virtual time is unknown")
    return dumps[-1]["t"] / 1000.0, wall


def main(argv):
    args = argv[1:]
    runs, goal = 3, 50.0
    for flag in ("--runs", "--goal"):
        if flag in args:
            i = args.index(flag)
            value = args[i + 1]
            del args[i:i + 2]
            if flag == "--runs":
                runs = int(value)
            else:
                goal = float(value)
    if not args or len(args) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(args[0])
    script = os.path.abspath(args[1] if len(args) > 1 else DEFAULT_SCRIPT)
    seed = script_seed(script)
    results = [one_run(kerbwhack, script, seed) for _ in range(max(runs, 1))]
    virtual = results[0][0]
    wall = statistics.median(w for _, w in results)
    factor = virtual / wall
    print(f"\nHeadless run of {os.path.basename(script)}: {virtual:.1f} s of game time in "
          f"{wall:.2f} s wall (median of {len(results)})")
    print(f"  [{' met ' if factor >= goal else 'MISSED'}] headless game {factor:.0f}x real time "
          f"(goal {goal:.0f}x)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
