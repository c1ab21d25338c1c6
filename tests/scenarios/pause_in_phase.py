#!/usr/bin/python3
"""A paused level stands still and plays on in phase.

    pause_in_phase.py KERBWHACK

The same seeded game runs twice, headless: once straight through, once paused with P for three
seconds on the arena while Up is held. While paused the whole dump stands still (no frame
tick, no timer, the music still playing, each timer's enabled and interval as before) but for the
clock and `paused`; after the pause every dump equals the straight run's dump of three seconds
earlier (the frame count too), so every game timer and the frame slots kept their phase.
Exit code 0 when so, 1 otherwise.
"""

import os
import sys
import tempfile

from headless_game import run_lines
PAUSE_MS = 3000  # 180 frame slots exactly
START = ["at 1000", "click skip", "click startsb"]
# Moments of the straight run to compare; the level clock, walking, spawning and splats are all
# running by then, and a press of Up keeps the car moving through the pause.
MOMENTS = [2500, 4100, 6000, 9000, 13000]
PAUSED_AT = 4000


def without(dump, *fields):
    return {k: v for k, v in dump.items() if k not in fields}


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="kw-pause-") as scratch:
        straight = START + ["at 2000", "key down Up"]
        for t in MOMENTS:
            straight += [f"at {t}", "dump"]
        paused = START + ["at 2000", "key down Up"]
        for t in MOMENTS:
            if t > PAUSED_AT and "key down P" not in paused:
                paused += [f"at {PAUSED_AT}", "key down P", "key up P", "dump",
                           f"at {PAUSED_AT + 1000}", "dump",
                           f"at {PAUSED_AT + PAUSE_MS}", "key down P", "key up P"]
            shift = PAUSE_MS if t > PAUSED_AT else 0
            paused += [f"at {t + shift}", "dump"]
        a = run_lines(kerbwhack, straight, scratch)
        b = run_lines(kerbwhack, paused, scratch)

    before = [d for d in b if not d["paused"]]
    during = [d for d in b if d["paused"]]
    if len(during) != 2 or len(before) != len(a):
        failures.append(f"expected 2 paused dumps and {len(a)} others, got {len(during)}, "
                        f"{len(before)}")
    else:
        x, y = without(during[0], "t", "sounds"), without(during[1], "t", "sounds")
        if x != y:
            diff = sorted(k for k in x if x[k] != y.get(k))
            failures.append(f"the game moved while paused: {diff}")
        if during[1]["sounds"]:
            failures.append(f"sounds while paused: {during[1]['sounds']}")
        if during[1]["music"] != "playing":
            failures.append(f"the music is {during[1]['music']} while paused, not playing")
        # The sounds of a dump are those since the last one, and the paused dumps took theirs.
        pausedSounds = during[0]["sounds"] + during[1]["sounds"]
        for t, x, y in zip(MOMENTS, a, before):
            if t > PAUSED_AT:
                y = dict(y, sounds=pausedSounds + y["sounds"])
                pausedSounds = []
            if without(x, "t") != without(y, "t"):
                diff = sorted(k for k in x if k != "t" and x[k] != y.get(k))
                failures.append(f"at {t} ms the paused run differs in {diff}")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print(f"paused for {PAUSE_MS} ms: the game stood still and played on in phase")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
