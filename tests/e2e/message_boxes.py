#!/usr/bin/python3
"""Message boxes in a real window under Xvfb, where the desktop offers no message system.

    message_boxes.py KERBWHACK OUTDIR

Two cases a player meets: a data file missing at the start (the box shows in the window, its
text is echoed on standard error, Enter ends the game with exit code 1), and the sound switched
off and on again at once, while the music still drains ("Component is buisy": the box shows over
the game, the game stands still beneath it, Esc closes it and the game goes on). Screenshots go
to OUTDIR. Exit code 0 when all went as a player expects, 1 otherwise, 77 when Xvfb or xdotool
is missing.
"""

import os
import shutil
import subprocess
import sys
import time

from xsession import ROOT, Failure, car_centre, mean_brightness, run_cases

BOX_CENTRE = (300, 250, 500, 350)  # inside any box: it is centred in the 800 x 600 window


def box_showing(shot):
    """The box's orange rim crosses the middle row of the window twice."""
    pixels = shot.load()
    rims = 0
    inside = False
    for x in range(0, 800):
        r, g, b = pixels[x, 300]
        orange = r > 230 and 100 < g < 160 and b < 40
        if orange and not inside:
            rims += 1
        inside = orange
    return rims >= 2


def wait_for_exit(game, seconds):
    try:
        return game.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def launch(s, remove=None):
    """Starts the game on a copy of data/ (less one file), its error output going to a file."""
    shutil.copytree(os.path.join(ROOT, "data"), os.path.join(s.scratch, "data"))
    if remove:
        os.remove(os.path.join(s.scratch, "data", remove))
    s.err_path = os.path.join(s.scratch, "stderr.txt")
    with open(s.err_path, "w") as err:
        s.game = subprocess.Popen([s.kerbwhack], cwd=s.scratch, env=s.env,
                                  stdout=subprocess.DEVNULL, stderr=err)
    s.attach()


def error_output(s):
    with open(s.err_path) as f:
        return f.read()


def missing_data_file(s):
    launch(s, remove="click.wav")
    time.sleep(1.0)
    shot = s.screenshot("message-missing-file.png")
    if not box_showing(shot):
        raise Failure("no message box in the window for the missing data file")
    if s.game.poll() is not None:
        raise Failure("the game ended before the player could read the message")
    s.xdo("key", "Return")
    code = wait_for_exit(s.game, 10)
    if code is None:
        raise Failure("Enter did not close the message box")
    err = error_output(s)
    if code != 1:
        raise Failure(f"the game ended with exit code {code}, not 1")
    if err.count("click.wav") < 1 or "kerbwhack: " not in err:
        raise Failure("the message was not echoed on standard error:\n" + err)


def busy_music(s):
    launch(s)
    time.sleep(1.0)
    s.click(725, 566)  # SKIP INTRO
    s.move(94, 570)
    s.click(94, 570)  # START
    time.sleep(0.5)
    # The sound switch, off and at once on again: the music still drains its queue.
    s.move(730, 392)
    s.xdo("click", "1")
    s.xdo("click", "1")
    time.sleep(0.5)
    shot = s.screenshot("message-busy.png")
    if not box_showing(shot):
        raise Failure("no message box for the busy music output")
    # Beneath the box the game stands still while the player holds Up.
    before = car_centre(shot)
    s.hold_key("Up", 1.0)
    held = s.screenshot("message-busy-held.png")
    if car_centre(held) != before:
        raise Failure("the car moved beneath the message box")
    s.xdo("key", "Escape")
    time.sleep(0.5)
    after = s.screenshot("message-busy-closed.png")
    if box_showing(after) or mean_brightness(after, BOX_CENTRE) < 10:
        raise Failure("the box did not close on Esc")
    if "Component is buisy" not in error_output(s):
        raise Failure("the busy message was not echoed on standard error")
    s.hold_key("Up", 1.0)
    moved = s.screenshot("message-busy-after.png")
    if car_centre(moved) == car_centre(after):
        raise Failure("the game did not go on after the box closed")


def main(argv):
    return run_cases(argv, __doc__, [missing_data_file, busy_music])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
