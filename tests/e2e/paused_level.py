#!/usr/bin/python3
"""A level played in a real window at 1x, then paused: the X screen shows exactly the picture
the `screenshot` word gives of the same moment.

    paused_level.py KERBWHACK OUTDIR

The game runs under Xvfb with --record; the intro is skipped and a game started with clicks,
the car driven with Up and Right (the view follows it; the clock and the heads-up panel
change), the pointer rested over the play view, and P pauses the level. The window's picture is
read from the X screen, twice, until it no longer changes; then the game is killed (its journal
reaches the disk at least every quarter of a second) and the journal replayed headless with a
script that takes a screenshot where it ended. The two pictures must be equal to the pixel:
every frame the window showed was painted and sent on whole where it changed. Both go to
OUTDIR. Exit code 0 when they agree, 1 otherwise, 77 when Xvfb or xdotool is missing.
"""

import os
import subprocess
import sys
import time

from PIL import Image, ImageChops

from xsession import Failure, run_cases

SKIP_INTRO = (725, 566)
START = (94, 570)
OVER_THE_VIEW = (300, 250)


def settled_picture(s, name):
    """The window's picture once two looks half a second apart agree."""
    shot = s.screenshot(name)
    for _ in range(10):
        time.sleep(0.5)
        again = s.screenshot(name)
        if ImageChops.difference(shot, again).getbbox() is None:
            return again
        shot = again
    raise Failure("the paused window's picture kept changing")


def paused_window_equals_replay(s):
    journal = os.path.join(s.scratch, "session.kwreplay")
    s.start_game("--seed", "3", "--record", journal)
    time.sleep(1.0)
    s.click(*SKIP_INTRO)
    s.move(*START)  # the resting start picture gives way to its hover picture
    s.click(*START)
    time.sleep(0.5)
    s.xdo("keydown", "Up")
    time.sleep(1.0)
    s.xdo("keydown", "Right")
    time.sleep(0.6)
    s.xdo("keyup", "Right")
    s.xdo("keyup", "Up")
    s.move(*OVER_THE_VIEW)
    s.xdo("key", "p")
    time.sleep(0.5)
    shown = settled_picture(s, "paused-window.png")
    time.sleep(0.5)  # what led to it reaches the journal's file
    s.game.kill()
    s.game.wait()

    with open(os.path.join(s.scratch, "after.script"), "w") as f:
        f.write("screenshot replayed.png\n")
    p = subprocess.run([s.kerbwhack, "--headless", "--replay", journal, "--script",
                        "after.script"], cwd=s.scratch, env=s.env, capture_output=True,
                       text=True, timeout=120)
    if p.returncode != 0:
        raise Failure(f"the replay: exit {p.returncode}, {p.stdout.strip()} {p.stderr.strip()}")
    print(f"the replay: {p.stdout.strip()}")
    replayed = Image.open(os.path.join(s.scratch, "replayed.png")).convert("RGB")
    replayed.save(os.path.join(s.outdir, "paused-replayed.png"))
    box = ImageChops.difference(shown, replayed).getbbox()
    if box:
        raise Failure(f"the window's picture differs from the screenshot word's in {box}")
    if ImageChops.difference(shown, Image.new("RGB", shown.size)).getbbox() is None:
        raise Failure("the window shows nothing but black")
    print("the paused window shows exactly the screenshot word's picture")


def main(argv):
    return run_cases(argv, __doc__, [paused_window_equals_replay])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
