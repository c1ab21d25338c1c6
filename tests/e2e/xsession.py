"""A real X session for the window tests and benchmarks: Xvfb, the game in it, real input
through xdotool, and captures of what the screen shows.

Every program started here gets HOME and the XDG folders in the session's scratch folder, so a
run never reads or writes the tester's own settings, scores or kept sessions.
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

    def start_display(self, number=None):
        """Starts Xvfb on the display `number` (or the session's own), or on a free one it
        picks itself."""
        if number is None:
            number = self.display
        display_file = os.path.join(self.scratch, "display")
        with open(display_file, "w") as fd:
            where = [f":{number}"] if number is not None else ["-displayfd", str(fd.fileno())]
            # -noreset: by default the server starts over each time its last client leaves,
            # and a program connecting in that moment (the window manager just after the
            # readiness check) is turned away.
            self.xvfb = subprocess.Popen(
                ["Xvfb", *where, "-screen", "0", self.screen + "x24", "-nolisten", "tcp",
                 "-noreset"],
                pass_fds=[fd.fileno()], stderr=subprocess.DEVNULL)
        if number is not None:
            self.wait_for_display(number)
            return self.use_display(str(number))
        for _ in range(100):
            with open(display_file) as f:
                number = f.read().strip()
            if number:
                break
            time.sleep(0.1)
        else:
            raise Failure("Xvfb did not start")
        self.use_display(number)

    def wait_for_display(self, number):
        for _ in range(100):
            if self.xvfb.poll() is not None:
                raise Failure(f"Xvfb could not start on display :{number} (taken?)")
            if subprocess.run(["xdpyinfo", "-display", f":{number}"], capture_output=True
                              ).returncode == 0:
                return
            time.sleep(0.1)
        raise Failure(f"Xvfb did not start on display :{number}")

    def use_display(self, number):
        self.env["DISPLAY"] = ":" + number
        self.env["SDL_AUDIODRIVER"] = "dummy"
        # Settings, scores and kept sessions go to the scratch folder, never the tester's own.
        self.env["HOME"] = self.scratch
        for name, folder in (("CONFIG", "config"), ("DATA", "data-home"), ("STATE", "state"),
                             ("CACHE", "cache")):
            self.env[f"XDG_{name}_HOME"] = os.path.join(self.scratch, folder)
        self.env["XDG_RUNTIME_DIR"] = self.scratch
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
        the window is `size` large within a few seconds."""
        try:
            self.wid = run("xdotool", "search", "--sync", "--name", "^Kerbwhack$",
                           env=self.env, timeout=20).split()[0]
        except subprocess.TimeoutExpired:
            raise Failure("the window did not come up")
        self.xdo("windowfocus", "--sync", self.wid)
        # A window manager may still be making the window fullscreen as it maps.
        deadline = time.monotonic() + 5
        x, y, w, h = self.geometry()
        while (w, h) != size and time.monotonic() < deadline:
            time.sleep(0.1)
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

    def start_window_manager(self, required=True):
        """Starts openbox on the display and waits until it has named itself on the root
        window. Without openbox: a Failure when `required`, else nothing."""
        if not shutil.which("openbox"):
            if required:
                raise Failure("openbox is not installed")
            return
        self.helpers.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                             stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))
        for _ in range(100):
            props = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   env=self.env, capture_output=True, text=True).stdout
            if "window id" in props:
                return
            time.sleep(0.1)
        raise Failure("openbox did not start")

    def quit_from_level(self):
        """Leaves a level by the heads-up exit, then the game by the menu's quit button, and
        requires a clean exit within ten seconds."""
        self.click(752, 463)  # the heads-up panel's exit (quitsmall at 12, 448 in the panel)
        self.move(712, 573)  # the resting quit picture: its hover picture appears over it
        self.click(712, 573)  # the hover picture takes the click: the window closes
        try:
            code = self.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the quit button did not close the window")
        if code != 0:
            raise Failure(f"the game ended with exit code {code}")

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




def run_cases(argv, doc, cases, tools=("Xvfb", "xdotool", "xwininfo", "import"),
              screen="1024x768"):
    """The command line of a window test: `SCRIPT KERBWHACK OUTDIR`. Each case is a function
    taking a started-up Session (on its own display and scratch folder); a Failure ends the run
    with exit code 1 and the game's error output. 77 when a tool is missing, 2 on bad use."""
    if len(argv) != 3:
        print(doc, file=sys.stderr)
        return 2
    for tool in tools:
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/deps installs it)")
            return 77
    kerbwhack = os.path.abspath(argv[1])
    outdir = os.path.abspath(argv[2])
    os.makedirs(outdir, exist_ok=True)
    for case in cases:
        with tempfile.TemporaryDirectory(prefix="kw-e2e-") as scratch:
            s = Session(kerbwhack, outdir, scratch, screen=screen)
            try:
                s.start_display()
                case(s)
            except (Failure, subprocess.CalledProcessError) as e:
                print(f"FAIL: {case.__name__}: {e}")
                if s.game:
                    s.stop()
                    if s.game.stderr:
                        print("the game's error output:\n" + s.game.stderr.read())
                return 1
            finally:
                s.stop()
        print(f"{case.__name__}: as a player expects")
    print(f"screenshots in {outdir}")
    return 0
