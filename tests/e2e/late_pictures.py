#!/usr/bin/python3
"""Pictures a real window loads after its first frame, shown as soon as they are needed.

    late_pictures.py KERBWHACK OUTDIR

A real window loads the pictures of the screens that are not showing at the start (help,
credits, the menu's hover pictures, ...) only after its first frame. Here, right after the
window comes up, the intro is skipped and a screen is opened with real clicks, as a hurried
player would; the window's picture (read from the X screen) must be exactly the picture a
headless run shows after the same clicks. The cases: the help page and the hi-score table (not
the credits, which scroll with time). Whether the loading was still under way at the click is
printed (from KERBWHACK_TIMINGS=1). Screenshots go to OUTDIR. Exit code 0 when every picture agrees, 1 otherwise, 77 when Xvfb or xdotool is
missing.
"""

import os
import re
import shutil
import subprocess
import sys
import time

from PIL import Image, ImageChops

from xsession import ROOT, Failure, run_cases

sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios"))
from headless_game import scratch_env  # noqa: E402

SKIP_INTRO = (725, 566)
CASES = [("help", (412, 571)), ("hi-scores", (254, 570))]
LOADED = re.compile(r"^kerbwhack timings:.*deferred pictures loaded\s+([0-9.]+)")


def headless_picture(kerbwhack, scratch, button):
    """What a headless run shows after skipping the intro and clicking `button`."""
    shutil.copytree(os.path.join(ROOT, "data"), os.path.join(scratch, "data"))
    x, y = button
    with open(os.path.join(scratch, "case.script"), "w") as f:
        f.write(f"click {SKIP_INTRO[0]} {SKIP_INTRO[1]}\nmove {x - 3} {y}\nmove {x} {y}\n"
                f"click {x} {y}\nmove 400 20\nwait 100\nscreenshot shown.png\n")
    subprocess.run([kerbwhack, "--headless", "--seed", "1", "--script", "case.script"],
                   cwd=scratch, env=scratch_env(scratch), check=True, capture_output=True,
                   timeout=60)
    return Image.open(os.path.join(scratch, "shown.png")).convert("RGB")


def window_picture(s, name, button):
    try:
        s.env["KERBWHACK_TIMINGS"] = "1"
        s.start_game("--seed", "1")
        # One xdotool run, without the pauses of Session.click, so the clicks come while the
        # loading may still be under way.
        ox, oy = s.origin
        x, y = button
        s.xdo("mousemove", str(ox + SKIP_INTRO[0]), str(oy + SKIP_INTRO[1]), "click", "1",
              "mousemove", str(ox + x - 3), str(oy + y), "sleep", "0.05",
              "mousemove", str(ox + x), str(oy + y), "sleep", "0.05", "click", "1",
              "mousemove", str(ox + 400), str(oy + 20))  # away, as the headless run goes
        clicked = time.monotonic() * 1000
        # At once: later the loading would have brought every picture anyway.
        shot = s.screenshot(f"late-{name}.png").convert("RGB")
    finally:
        s.stop()
    loaded = [float(m.group(1)) for m in map(LOADED.match, s.game.stderr.read().splitlines())
              if m]
    when = ("still under way at the click" if loaded and loaded[0] >= clicked
            else "done before the click")
    print(f"{name}: the loading after the first frame was {when}")
    return shot


def same_as_headless(name, button):
    """The case of one screen: the window's picture right after the click equals the headless
    run's."""
    def case(s):
        headless = os.path.join(s.scratch, "headless")
        os.makedirs(headless)
        expected = headless_picture(s.kerbwhack, headless, button)
        shown = window_picture(s, name, button)
        box = ImageChops.difference(expected, shown).getbbox()
        if box:
            raise Failure(f"the window's picture differs from the headless one in {box}")
        print(f"{name}: the window shows exactly the headless picture")
    case.__name__ = name
    return case


def main(argv):
    return run_cases(argv, __doc__, [same_as_headless(name, button) for name, button in CASES])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
