#!/usr/bin/python3
"""What the game in a real window costs the processor, measured under Xvfb.

Usage: window_cpu.py WINDOW_BENCH [--seconds S] [--runs N] [--display N] [--only NAME...]

Runs the game's real window (WINDOW_BENCH is build/release/kerbwhack_window_bench: the game's
window, loop and controls, able to go on to the street and reporting its frames) on an Xvfb
screen (with openbox as the window manager when it is installed), skips the intro and starts a
game with xdotool clicks as a player would, and samples the game process's processor time
(user + system, from /proc/PID/stat) over S seconds (default 20) in each case, N times (default
3; the median is printed, as other programs share the machine):

  menu       the idle main menu, window at 1x (1024 x 768 screen)
  menu_pad   the same with a gamepad plugged in and left alone (SDL's virtual joystick)
  arena      an arena level being played, window at 1x; the car drives in circles, the view
             following it down and up
  street     the first street level being played, window at 1x, Up held, Left now and then
  fullscreen the arena at 1920 x 1080 fullscreen (the picture scaled 1.8x, smoothed: only
             the parts a frame changed are scaled again)
  fullscreen_street
             the street at 1920 x 1080 fullscreen (the view moves nearly every frame, so
             nearly all of the picture is scaled again each frame)

Prints % of one core for the game and, for reference, for the X server (which copies the
window's picture to the screen), with the goal for the game; then the frame ticks a second, the
pictures shown a second and the pixels uploaded a second, from the program's own counts; then
each run's figure and the load average when it started. --display N runs Xvfb on display :N.
Exit code 0 even when a goal is missed: this is a measurement, not a test. Needs Xvfb, xdotool
and ImageMagick (scripts/deps tests).
"""

import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from xsession import Session  # noqa: E402  (the e2e tests' way of driving the window)

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime (fields 14 and 15)


def sample(procs, seconds):
    """% of one core each process used over the next `seconds`."""
    start = [cpu_seconds(p.pid) for p in procs]
    t0 = time.perf_counter()
    time.sleep(seconds)
    wall = time.perf_counter() - t0
    return [100 * (cpu_seconds(p.pid) - s) / wall for p, s in zip(procs, start)]


def drive_in_circles(s, stop):
    """Arena: drives right from the start (100, 350) for about 230 px, then holds Up and Right:
    at the start's speed and steering the car circles round (330, 436) with a radius of about 86
    px for ever, clear of the edges and the bombs, so it moves every frame and the view follows
    it down and up again."""
    s.xdo("keydown", "Up")
    stop.wait(1.3)
    s.xdo("keydown", "Right")
    stop.wait()
    s.xdo("keyup", "Right")
    s.xdo("keyup", "Up")


def drive_along_street(s, stop):
    """Street: holds Up, with Left now and then."""
    s.xdo("keydown", "Up")
    while not stop.is_set():
        s.xdo("keydown", "Left")
        stop.wait(0.4)
        s.xdo("keyup", "Left")
        stop.wait(0.6)
    s.xdo("keyup", "Up")


class Case:
    def __init__(self, name, title, goal, screen, options, playing):
        self.name, self.title, self.goal = name, title, goal
        self.screen, self.options, self.playing = screen, options, playing


# playing: "menu" (left idle), "arena" (started from the menu with clicks) or "street" (the
# program ends level 3 itself and the level clock enters the street).
CASES = [
    Case("menu", "idle main menu, 1x", 2.0, (1024, 768), [], "menu"),
    Case("menu_pad", "idle main menu, 1x, a pad plugged in", 2.0, (1024, 768), ["--pad"], "menu"),
    Case("arena", "arena level played, 1x", 5.0, (1024, 768), [], "arena"),
    Case("street", "street level played, 1x", 5.0, (1024, 768), ["--street"], "street"),
    Case("fullscreen", "arena level played, 1920x1080 fullscreen", None, (1920, 1080),
         ["--fullscreen"], "arena"),
    Case("fullscreen_street", "street level played, 1920x1080 fullscreen", None, (1920, 1080),
         ["--fullscreen", "--street"], "street"),
]


class Reports:
    """The program's "report MS FRAME_TICKS PRESENTS PIXELS" lines, read as they come."""

    def __init__(self, stream):
        self.lines = []
        self.thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self.thread.start()

    def _read(self, stream):
        for line in stream:
            if line.startswith("report "):
                self.lines.append(tuple(int(v) for v in line.split()[1:]))

    def latest(self):
        return self.lines[-1] if self.lines else None


def rates(first, last):
    """Frame ticks, presents and megapixels uploaded a second between two reports."""
    seconds = (last[0] - first[0]) / 1000
    if seconds <= 0:
        return None
    return tuple((b - a) / seconds for a, b in zip(first[1:], last[1:]))


def picture_point(case, x, y):
    """Where a point of the 800 x 600 picture lies within the game's window."""
    if "--fullscreen" not in case.options:
        return x, y
    w, h = case.screen
    scale = min(w / 800, h / 600)
    return round((w - 800 * scale) / 2 + (x + 0.5) * scale), round((y + 0.5) * scale)


def measure(kerbwhack, case, seconds, display):
    with tempfile.TemporaryDirectory(prefix="kw-window-cpu-") as scratch:
        s = Session(kerbwhack, scratch, scratch, screen=f"{case.screen[0]}x{case.screen[1]}",
                    display=display)
        try:
            s.start_display()
            s.start_window_manager(required=False)
            size = case.screen if "--fullscreen" in case.options else (800, 600)
            s.start_game(*case.options, "--data", "data", size=size)
            reports = Reports(s.game.stdout)
            time.sleep(1.5)
            if case.playing != "street":
                s.click(*picture_point(case, 725, 566))  # SKIP INTRO
            s.move(*picture_point(case, 400, 20))  # away from every button: no hover, no hint
            stop = threading.Event()
            driver = None
            if case.playing == "arena":
                s.click(*picture_point(case, 94, 570))  # START (its hover picture)
                s.click(*picture_point(case, 94, 570))
            if case.playing == "street":
                time.sleep(8.0)  # the level clock's last second and the transition's countdown
            if case.playing != "menu":
                drive = drive_along_street if case.playing == "street" else drive_in_circles
                driver = threading.Thread(target=drive, args=(s, stop))
                driver.start()
            time.sleep(1.5)
            first = reports.latest()
            game, xserver = sample([s.game, s.xvfb], seconds)
            time.sleep(1.1)  # the next report, which covers the whole sample
            last = reports.latest()
            stop.set()
            if driver:
                driver.join()
            if s.game.poll() is not None:
                raise RuntimeError(f"the game ended during the measurement: {s.game.stderr.read()}")
            return game, xserver, rates(first, last) if first and last else None
        finally:
            s.stop()


def take_option(args, name, convert, default):
    if name not in args:
        return default
    i = args.index(name)
    value = convert(args[i + 1])
    del args[i:i + 2]
    return value


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main(argv):
    args = argv[1:]
    seconds = take_option(args, "--seconds", float, 20.0)
    runs = take_option(args, "--runs", int, 3)
    display = take_option(args, "--display", int, None)
    only = None
    if "--only" in args:
        i = args.index("--only")
        only = args[i + 1:]
        del args[i:]
    if len(args) != 1 or runs < 1:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xprop"):
        if not shutil.which(tool):
            print(f"window_cpu: {tool} is not installed (scripts/deps tests installs it)")
            return 0
    kerbwhack = os.path.abspath(args[0])
    print(f"\nThe game in a real window under Xvfb: % of one core over {seconds:.0f} s, "
          f"median of {runs} runs ({os.cpu_count()} cores)")
    for case in CASES:
        if only and case.name not in only:
            continue
        results, loads = [], []
        for _ in range(runs):
            loads.append(load())
            results.append(measure(kerbwhack, case, seconds, display))
        game = statistics.median(r[0] for r in results)
        xserver = statistics.median(r[1] for r in results)
        counted = [r[2] for r in results if r[2]]
        if case.goal is None:
            verdict = "  --  "
            goal = "(compare: the 1x play cost plus one scaled copy a frame)"
        else:
            verdict = " met " if game <= case.goal else "MISSED"
            goal = f"(goal <= {case.goal:.0f}%)"
        print(f"  [{verdict}] {case.title:42s} game {game:5.1f}%  X server {xserver:5.1f}%  {goal}")
        if counted:
            ticks = statistics.median(c[0] for c in counted)
            presents = statistics.median(c[1] for c in counted)
            pixels = statistics.median(c[2] for c in counted)
            print(f"           frame ticks {ticks:5.1f}/s (goal 60)  pictures shown {presents:5.1f}/s"
                  f"  uploaded {pixels / 1e6:5.2f} Mpixel/s")
        runs_text = ", ".join(f"{r[0]:.1f}%" for r in results)
        print(f"           runs: {runs_text}; load averages at their starts: {' | '.join(loads)}",
              flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
