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
import tempfile
import time

from PIL import Image, ImageChops

from xsession import ROOT, Failure, Session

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
                   cwd=scratch, check=True, capture_output=True, timeout=60)
    return Image.open(os.path.join(scratch, "shown.png")).convert("RGB")


def window_picture(kerbwhack, outdir, scratch, name, button):
    s = Session(kerbwhack, outdir, scratch)
    try:
        s.start_display()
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


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xwininfo", "import"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/deps installs it)")
            return 77
    kerbwhack = os.path.abspath(argv[1])
    outdir = os.path.abspath(argv[2])
    os.makedirs(outdir, exist_ok=True)
    failed = False
    for name, button in CASES:
        with tempfile.TemporaryDirectory(prefix="kw-e2e-") as scratch:
            try:
                expected = headless_picture(kerbwhack, os.path.join(scratch, "h"), button)
                os.makedirs(os.path.join(scratch, "w"))
                shown = window_picture(kerbwhack, outdir, os.path.join(scratch, "w"), name,
                                       button)
            except (Failure, subprocess.CalledProcessError) as e:
                print(f"FAIL: {name}: {e}")
                return 1
        box = ImageChops.difference(expected, shown).getbbox()
        if box:
            print(f"FAIL: {name}: the window's picture differs from the headless one in {box}")
            failed = True
        else:
            print(f"{name}: the window shows exactly the headless picture")
    print(f"screenshots in {outdir}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
