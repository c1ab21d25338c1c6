#!/usr/bin/python3
"""A gamepad drives exactly as the arrow keys do, frame for frame.

    pad_drives_like_keys.py KERBWHACK

The same seeded game runs twice, headless: once driven with the arrow keys, once with the pad
words (the d-pad, the left stick beyond and back inside its dead zone, and a disconnect that lets
go of what the pad held). Every dump, taken a few frames apart, must be the same in both runs,
and the car must have moved, turned and reversed on the way. Exit code 0 when so, 1 otherwise.
"""

import json
import os
import sys
import tempfile

from headless_game import run_lines
START = ["at 1000", "click skip", "click startsb", "at 2000", "pad connect"]
# (keys, the same on the pad, frames to run after it)
STEPS = [
    ("key down Up", "pad down dpup", 40),
    ("key down Left", "pad axis leftx -32768", 20),
    ("key up Left", "pad axis leftx -8000", 15),
    ("key down Right", "pad down dpright", 25),
    ("key up Up", "pad up dpup", 10),
    ("key down Down", "pad axis lefty 32767", 60),
    ("key up Right", "pad up dpright", 10),
    ("key up Down", "pad axis lefty 7999", 20),
    ("key down Up", "pad axis lefty -12000", 30),
    ("key down Left", "pad down dpleft", 20),
    ("key up Up\nkey up Left", "pad disconnect", 40),
]
CAR = ["carX", "carY", "carAngle", "carReversing"]


def script(column):
    lines = list(START)
    for step in STEPS:
        lines += [step[column], f"frames {step[2] // 2}", "dump", f"frames {step[2] - step[2] // 2}",
                  "dump"]
    return lines


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    with tempfile.TemporaryDirectory(prefix="kw-pad-") as scratch:
        keys = run_lines(kerbwhack, script(0), scratch)
        pad = run_lines(kerbwhack, script(1), scratch)

    failures = []
    if len(keys) != 2 * len(STEPS) or len(pad) != len(keys):
        failures.append(f"expected {2 * len(STEPS)} dumps in each run, got {len(keys)} and "
                        f"{len(pad)}")
    for i, (a, b) in enumerate(zip(keys, pad)):
        if a != b:
            diff = sorted(k for k in a if a[k] != b.get(k))
            failures.append(f"dump {i + 1} (frame {a['frame']}) differs in {diff}")
            break
    # The comparison means something only when the driving did something.
    for field in CAR:
        if len({json.dumps(d.get(field)) for d in keys}) < 2:
            failures.append(f"{field} never changed: the keys did not drive the car")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
