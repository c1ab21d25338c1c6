#!/usr/bin/python3
"""A soak run in a real window: the game played for MINUTES under Xvfb, music and effects on.

    soak_window.py KERBWHACK [MINUTES] [--display NUMBER]

The game runs in a real window on an Xvfb screen (display NUMBER, or one Xvfb picks), with its
music and effects going through SDL's disk audio driver into /dev/null (Xvfb has no sound
device). A script plays it as a player would, with real X input (xdotool): the intro is skipped,
then game after game is started with the mouse on the menu's START, the car driven with the
arrow keys (Up held, turns left and right), and after a while the game is left: through the
heads-up panel's exit, or through the game-over box's close button when the game has ended.
Back on the main menu, after each round, the game's resident memory and open file descriptors
are sampled, at the same place every time.

It fails (exit code 1) when a sample after the first minute holds more than 2 MB more memory, or
any more descriptors, than the first sample after that minute; when the game ends early or
does not end cleanly when asked to (SIGTERM, which the game takes as its quit button). MINUTES
is 20 by default. Needs Xvfb, xdotool and x11-utils (scripts/deps tests).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from xsession import Session  # noqa: E402  (the e2e tests' way of driving the window)

SETTLE_S = 60  # samples in the first minute only show the start filling its caches
RSS_GROWTH_KB = 2048
ROUND_S = 40  # seconds of driving in each round
# Window points (the picture is 800 x 600 at 1x): the menu's START, the heads-up panel's exit,
# the game-over box's close button.
START = (94, 570)
EXIT = (748, 463)
CLOSE_BOX = (534, 378)


def sample(pid):
    with open(f"/proc/{pid}/status") as f:
        rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
    return rss, len(os.listdir(f"/proc/{pid}/fd"))


def drive(s, seconds, round_number):
    """Up held; left and right in turn, so the car goes round the field and meets what is on
    it (old ladies, bombs) instead of standing at an edge."""
    s.xdo("keydown", "Up")
    end = time.monotonic() + seconds
    turn = 0
    while time.monotonic() < end:
        key = "Left" if (turn + round_number) % 3 else "Right"
        s.xdo("keydown", key)
        time.sleep(0.3 + 0.1 * (turn % 4))
        s.xdo("keyup", key)
        time.sleep(0.7)
        turn += 1
    s.xdo("keyup", "Up")


class Game:
    def __init__(self, kerbwhack, scratch, display):
        self.session = s = Session(kerbwhack, scratch, scratch)
        s.start_display(display)
        s.env["SDL_AUDIODRIVER"] = "disk"
        s.env["SDL_DISKAUDIOFILE"] = os.devnull
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(scratch, "data"))
        self.errors = []
        s.game = subprocess.Popen([kerbwhack], cwd=scratch, env=s.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self.read_errors, daemon=True)
        self.reader.start()
        s.attach()

    def read_errors(self):
        for line in self.session.game.stderr:
            self.errors.append(line.rstrip("\n"))

    def alive(self):
        return self.session.game.poll() is None


def main(argv):
    args = argv[1:]
    display = None
    if "--display" in args:
        i = args.index("--display")
        display = int(args[i + 1])
        del args[i:i + 2]
    if len(args) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xdpyinfo", "xwininfo"):
        if not shutil.which(tool):
            print(f"soak_window: {tool} is not installed (scripts/deps tests installs it)",
                  file=sys.stderr)
            return 2
    kerbwhack = os.path.abspath(args[0])
    minutes = float(args[1]) if len(args) == 2 else 20.0
    problems, samples, code, peak = [], [], None, None
    with tempfile.TemporaryDirectory(prefix="kw-soak-window-") as scratch:
        game = Game(kerbwhack, scratch, display)
        s = game.session
        try:
            start = time.monotonic()
            time.sleep(2.0)  # a little of the intro, with its sound
            s.click(725, 566)  # SKIP INTRO
            samples, rounds = [], 0
            while time.monotonic() - start < minutes * 60 and game.alive():
                s.click(*START)  # its hover picture first, then the click starts a game
                s.click(*START)
                drive(s, min(ROUND_S, max(5.0, minutes * 60 - (time.monotonic() - start))),
                      rounds)
                s.click(*EXIT)  # a game still running goes back to the menu
                time.sleep(1.0)
                s.click(*CLOSE_BOX)  # a game that has ended closes its box
                s.move(400, 20)  # away from every button
                time.sleep(2.0)
                if not game.alive():
                    break
                rounds += 1
                samples.append((time.monotonic() - start, *sample(s.game.pid)))
            if not game.alive():
                problems.append(f"the game ended during the soak (exit code "
                                f"{s.game.returncode}): " + " | ".join(game.errors[-5:]))
                code = s.game.returncode
            else:
                with open(f"/proc/{s.game.pid}/status") as f:
                    peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
                s.game.terminate()
                code = s.game.wait(30)
                if code != 0:
                    problems.append(f"the game ended with exit code {code} when asked to quit")
        finally:
            s.stop()
            game.reader.join(5)
    wall = time.monotonic() - start
    settled = [x for x in samples if x[0] >= SETTLE_S] or samples[-1:]
    if not settled:
        problems.append("no sample was taken")
    else:
        base_t, base_rss, base_fds = settled[0]
        worst_rss = max(x[1] for x in settled)
        worst_fds = max(x[2] for x in settled)
        print(f"window soak: {rounds} games in {wall / 60:.1f} min of real play, exit code {code}")
        print(f"  resident memory: {samples[0][1]} KiB after the first game, {base_rss} KiB at "
              f"{base_t:.0f} s, at most {worst_rss} KiB after, {samples[-1][1]} KiB at the end")
        print(f"  open descriptors: {samples[0][2]} after the first game, {base_fds} at "
              f"{base_t:.0f} s, at most {worst_fds} after, {samples[-1][2]} at the end")
        if peak:
            print(f"  peak resident memory of the whole run: {peak} KiB")
        if worst_rss - base_rss > RSS_GROWTH_KB:
            problems.append(f"memory grew by {worst_rss - base_rss} KiB (at most "
                            f"{RSS_GROWTH_KB})")
        if worst_fds > base_fds:
            problems.append(f"descriptors grew by {worst_fds - base_fds}")
    for problem in problems:
        print("FAIL " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
