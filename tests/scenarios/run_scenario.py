#!/usr/bin/python3
"""Runs one scenario script headless and compares its dumps with the golden file beside it.

    run_scenario.py KERBWHACK SCRIPT [--update]

The game runs as `KERBWHACK --headless --seed N --script SCRIPT` in a scratch folder that holds
a fresh copy of the repository's data/ folder, so a scenario may save a hi-score without touching
the shipped data/score.dat, and scenarios may run side by side. The seed is 1 unless the script
says otherwise in a comment line of its own: `# seed: N`. Comment lines `# score.dat: TEXT`, in
order, replace the scratch copy's hi-score table with those lines (each ended by CR LF).

The golden file is SCRIPT with the suffix .expect instead of .script. Only the fields it lists
are compared, so goldens stay short and survive new dump fields. Its lines:

    # a comment; blank lines are ignored
    dumps = 3                      the run prints exactly this many dump lines
    exit = 2                       the run's exit code (0 when not given)
    stderr ~ some text             the error output contains this text
    2# level = 1                   in dump number 2 (from 1), the field `level` is 1
    2# captions.cas = "59"         a dotted path reaches into objects
    2# timers.timercas = {"enabled": true, "interval": 1000}
    3# sounds = ["click", "starts"]

Each value is JSON, compared with the dumped value after both are parsed (so 200 and 200.0 are
the same number, but true is not 1). With --update the script prints the golden lines again with the values of
this run, to help write a new golden after a deliberate change; it writes nothing.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

from headless_game import fresh_data, run_script_file, script_seed

TIMEOUT_S = 300

FIELD_LINE = re.compile(r"^(\d+)#\s*([A-Za-z0-9_.]+)\s*=\s*(.+)$")
SETTING_LINE = re.compile(r"^(dumps|exit)\s*=\s*(-?\d+)$")
STDERR_LINE = re.compile(r"^stderr\s*~\s*(.+)$")


class GoldenError(Exception):
    pass


def read_golden(path):
    """Returns (settings, stderr texts, [(line number, dump index, path, value, text)])."""
    settings, stderr_texts, fields = {}, [], []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            m = SETTING_LINE.match(line)
            if m:
                settings[m.group(1)] = int(m.group(2))
                continue
            m = STDERR_LINE.match(line)
            if m:
                stderr_texts.append(m.group(1))
                continue
            m = FIELD_LINE.match(line)
            if not m:
                raise GoldenError(f"{path}:{number}: cannot read this line: {line}")
            try:
                value = json.loads(m.group(3))
            except json.JSONDecodeError as e:
                raise GoldenError(f"{path}:{number}: the value is not JSON ({e}): {m.group(3)}")
            index = int(m.group(1))
            if index < 1:
                raise GoldenError(f"{path}:{number}: dumps are counted from 1")
            fields.append((number, index, m.group(2), value, m.group(3)))
    return settings, stderr_texts, fields


def same(actual, expected):
    """Equal JSON values; a flag is never equal to a number (true is not 1)."""
    if isinstance(actual, bool) or isinstance(expected, bool):
        return type(actual) is type(expected) and actual == expected
    if isinstance(actual, (int, float)) and isinstance(expected, (int, float)):
        return actual == expected
    if isinstance(actual, list) and isinstance(expected, list):
        return len(actual) == len(expected) and all(map(same, actual, expected))
    if isinstance(actual, dict) and isinstance(expected, dict):
        return actual.keys() == expected.keys() and all(same(actual[k], expected[k])
                                                        for k in actual)
    return type(actual) is type(expected) and actual == expected


def lookup(dump, path):
    node = dump
    for part in path.split("."):
        if not isinstance(node, dict) or part not in node:
            raise KeyError(path)
        node = node[part]
    return node


def script_score_lines(script):
    with open(script, encoding="utf-8") as f:
        return [m.group(1) for m in (re.match(r"^\s*#\s*score\.dat:\s?(.*?)\s*$", line) for line in f)
                if m]


def run_game(kerbwhack, script, seed):
    with tempfile.TemporaryDirectory(prefix="kw-scenario-") as scratch:
        fresh_data(scratch, script_score_lines(script))
        proc = run_script_file(kerbwhack, script, scratch, seed, TIMEOUT_S)
    dumps = []
    for number, line in enumerate(proc.stdout.splitlines(), 1):
        line = line.strip()
        if not line:
            continue
        try:
            dumps.append(json.loads(line))
        except json.JSONDecodeError as e:
            raise GoldenError(f"output line {number} is not a JSON dump ({e}): {line[:200]}")
    return proc.returncode, dumps, proc.stderr


def main(argv):
    if len(argv) < 3 or len(argv) > 4 or (len(argv) == 4 and argv[3] != "--update"):
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    script = os.path.abspath(argv[2])
    golden = os.path.splitext(script)[0] + ".expect"
    update = len(argv) == 4
    try:
        if not os.path.exists(golden):
            raise GoldenError(f"{golden}: no golden file for this script")
        settings, stderr_texts, fields = read_golden(golden)
        code, dumps, stderr = run_game(kerbwhack, script, script_seed(script))
    except (GoldenError, OSError, subprocess.TimeoutExpired) as e:
        print(f"scenario {os.path.basename(script)}: {e}", file=sys.stderr)
        return 1

    if update:
        print(f"dumps = {len(dumps)}")
        if code:
            print(f"exit = {code}")
        for _, index, path, _, _ in fields:
            try:
                value = json.dumps(lookup(dumps[index - 1], path), ensure_ascii=False)
            except (IndexError, KeyError):
                value = "<missing>"
            print(f"{index}# {path} = {value}")
        return 0

    problems = []
    if code != settings.get("exit", 0):
        problems.append(f"exit code {code}, expected {settings.get('exit', 0)}")
    if "dumps" in settings and len(dumps) != settings["dumps"]:
        problems.append(f"{len(dumps)} dumps, expected {settings['dumps']}")
    for text in stderr_texts:
        if text not in stderr:
            problems.append(f"the error output lacks: {text}")
    for number, index, path, expected, text in fields:
        where = f"{os.path.basename(golden)}:{number}: dump {index} {path}"
        if index > len(dumps):
            problems.append(f"{where}: the run printed only {len(dumps)} dumps")
            continue
        try:
            actual = lookup(dumps[index - 1], path)
        except KeyError:
            problems.append(f"{where}: no such field in the dump")
            continue
        if not same(actual, expected):
            problems.append(f"{where} is {json.dumps(actual, ensure_ascii=False)}, "
                            f"expected {text}")

    if problems:
        print(f"scenario {os.path.basename(script)} differs from its golden:", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        if stderr.strip():
            print("the game's error output:\n" + stderr, file=sys.stderr)
        return 1
    print(f"scenario {os.path.basename(script)}: {len(fields)} fields of {len(dumps)} dumps "
          f"as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
