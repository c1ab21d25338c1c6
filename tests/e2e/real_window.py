#!/usr/bin/python3
"""The game in a real window under Xvfb, played with real X key presses and clicks (xdotool).

    real_window.py KERBWHACK OUTDIR

The intro is skipped with a click on "SKIP INTRO", a game is started from the menu's start
button with the mouse, the car is driven with the Up key, and the game is left through the
heads-up panel's exit and the menu's quit button. Screenshots of the intro, the menu and the
arena go to OUTDIR; the car's place is read from the arena screenshots (the pixels of its blue
body) to see that it moved. Exit code 0 when all went as a player expects, 1 otherwise, 77 when
Xvfb or xdotool is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Failure(Exception):
    pass


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


class Session:
    def __init__(self, kerbwhack, outdir, scratch, screen="1024x768", display=None):
        self.kerbwhack = kerbwhack
        self.screen = screen
        # The X display number to use; None: $KW_XVFB_DISPLAY, or else the first free one.
        if display is None and os.environ.get("KW_XVFB_DISPLAY"):
            display = int(os.environ["KW_XVFB_DISPLAY"])
        self.display = display
        self.outdir = outdir
        self.scratch = scratch
        self.xvfb = None
        self.game = None
        self.helpers = []  # programs run on the display beside the game (a window manager)
        self.env = dict(os.environ)
        self.wid = None
        self.origin = (0, 0)

    # ---- the X server and the game ----

    def start_display(self):
        display_file = os.path.join(self.scratch, "display")
        with open(display_file, "w") as fd:
            number = [] if self.display is None else [f":{self.display}"]
            self.xvfb = subprocess.Popen(
                ["Xvfb", *number, "-displayfd", str(fd.fileno()), "-screen", "0", self.screen + "x24",
                 "-nolisten", "tcp"], pass_fds=[fd.fileno()], stderr=subprocess.DEVNULL)
        for _ in range(100):
            with open(display_file) as f:
                number = f.read().strip()
            if number:
                break
            time.sleep(0.1)
        else:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.env["SDL_AUDIODRIVER"] = "dummy"
        # The window's settings file goes to the scratch folder, never the tester's own.
        self.env["HOME"] = self.scratch
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.scratch, "config")
        # In sanitizer builds: the system libraries of a real window (D-Bus, X11) keep a few
        # allocations until the process ends, reported from addresses of libraries already
        # unloaded. The game's own code is checked for leaks by the headless tests.
        self.env["ASAN_OPTIONS"] = self.env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"

    def start_game(self, *options, size=(800, 600)):
        # A copy of data/, so that nothing the run does reaches the shipped files.
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(self.scratch, "data"))
        self.game = subprocess.Popen([self.kerbwhack, *options], cwd=self.scratch, env=self.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.attach(size)

    def attach(self, size=(800, 600)):
        """Finds the game's window, gives it the focus and notes where it lies; fails unless
        the window is `size` large."""
        try:
            self.wid = run("xdotool", "search", "--sync", "--name", "^Kerbwhack$",
                           env=self.env, timeout=20).split()[0]
        except subprocess.TimeoutExpired:
            raise Failure("the window did not come up")
        self.xdo("windowfocus", "--sync", self.wid)
        x, y, w, h = self.geometry()
        self.origin = (x, y)
        if (w, h) != size:
            raise Failure(f"the window is {w} x {h}, not {size[0]} x {size[1]}")

    def geometry(self):
        """The game window's place and size on the screen: x, y, width, height. (xwininfo, as
        xdotool misplaces a window that a window manager has framed by its title bar's height.)"""
        text = run("xwininfo", "-id", self.wid, env=self.env)
        values = dict(line.strip().split(":", 1) for line in text.splitlines() if ":" in line)
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                "Width", "Height"))

    def stop(self):
        for p in (self.game, *self.helpers, self.xvfb):
            if p and p.poll() is None:
                p.kill()
                p.wait()

    # ---- input, as a player gives it ----

    def xdo(self, *args):
        run("xdotool", *args, env=self.env, timeout=20)

    def move(self, x, y):
        # Two steps, so that the window sees a movement ending on the point.
        ox, oy = self.origin
        self.xdo("mousemove", "--sync", str(ox + x - 3), str(oy + y))
        time.sleep(0.1)
        self.xdo("mousemove", "--sync", str(ox + x), str(oy + y))
        time.sleep(0.2)

    def click(self, x, y):
        self.move(x, y)
        self.xdo("click", "1")
        time.sleep(0.4)

    def hold_key(self, key, seconds):
        self.xdo("keydown", key)
        time.sleep(seconds)
        self.xdo("keyup", key)
        time.sleep(0.2)

    # ---- what the player sees ----

    def capture(self):
        """The whole X screen as it shows now."""
        full = os.path.join(self.scratch, "screen.png")
        run("import", "-window", "root", full, env=self.env, timeout=20)
        return Image.open(full).convert("RGB")

    def screenshot(self, name):
        """The window's 800 x 600 picture as the screen shows it, kept in OUTDIR as `name`."""
        ox, oy = self.origin
        shot = self.capture().crop((ox, oy, ox + 800, oy + 600))
        shot.save(os.path.join(self.outdir, name))
        return shot


def car_centre(shot):
    """The centre of the car's blue body in the play view (left of the heads-up panel)."""
    xs, ys = [], []
    pixels = shot.load()
    for y in range(0, 600, 2):
        for x in range(0, 690, 2):
            r, g, b = pixels[x, y]
            if b > 170 and r < 90 and g < 140 and b - g > 60:
                xs.append(x)
                ys.append(y)
    if len(xs) < 40:
        return None
    return sum(xs) / len(xs), sum(ys) / len(ys)


def mean_brightness(shot, box):
    region = shot.crop(box).convert("L")
    values = list(region.getdata())
    return sum(values) / len(values)


def play(s):
    s.start_display()
    s.start_game()
    time.sleep(1.5)

    intro = s.screenshot("intro.png")
    # The intro panel is black around the video, which shows the title.
    if mean_brightness(intro, (0, 0, 800, 150)) > 20:
        raise Failure("the intro does not show: the top of the window is not black")

    s.click(725, 566)  # "SKIP INTRO" at (696, 560)
    s.move(94, 570)  # the resting start picture: its hover picture appears over it
    menu = s.screenshot("menu.png")
    if mean_brightness(menu, (0, 0, 800, 150)) < 20:
        raise Failure("the menu did not appear after the click on SKIP INTRO")

    s.click(94, 570)  # the hover picture takes the click: a game starts
    time.sleep(0.5)
    before = s.screenshot("arena-start.png")
    start = car_centre(before)
    if start is None:
        raise Failure("no car in the arena after the start button was clicked")

    s.hold_key("Up", 2.0)
    after = s.screenshot("arena-driven.png")
    end = car_centre(after)
    if end is None:
        raise Failure("the car is gone after driving")
    print(f"car from ({start[0]:.0f}, {start[1]:.0f}) to ({end[0]:.0f}, {end[1]:.0f})")
    if end[0] - start[0] < 40:
        raise Failure("the car did not drive forward (to the right) while Up was held")

    s.click(752, 463)  # the heads-up panel's exit (quitsmall at 12, 448 in the panel)
    s.move(712, 573)  # the resting quit picture
    s.click(712, 573)  # its hover picture: the window closes
    try:
        code = s.game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("the quit button did not close the window")
    if code != 0:
        raise Failure(f"the game ended with exit code {code}")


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
    with tempfile.TemporaryDirectory(prefix="kw-e2e-") as scratch:
        s = Session(kerbwhack, outdir, scratch)
        try:
            play(s)
        except (Failure, subprocess.CalledProcessError) as e:
            print(f"FAIL: {e}")
            if s.game:
                s.stop()
                print("the game's error output:\n" + s.game.stderr.read())
            return 1
        finally:
            s.stop()
    print(f"the real window played as expected; screenshots in {outdir}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
