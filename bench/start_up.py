#!/usr/bin/python3
"""The game's memory and start-up time, measured.

Usage: start_up.py KERBWHACK [--runs N] [--display NUMBER] [--only NAME...]

  headless   peak resident memory (the kernel's high-water mark) of a headless run of the
             scenario that plays the whole game to its game-over box; median of N runs
  window     peak resident memory of the game in a real window under Xvfb, with music and
             effects through SDL's disk audio driver into /dev/null: the intro plays for 3 s, is
             skipped, a game is started with the mouse and the car driven for 10 s; median of
             N runs
  start      time from just before the program is started to the first frame it presents, and
             to the first frame showing the intro's first picture, in a real window (from the
             lines KERBWHACK_TIMINGS=1 prints, whose monotonic clock readings are compared with
             this script's own); median of 3 x N runs, with the median time of each step

N is 3 by default. The X server runs on display NUMBER when given (else on a free one Xvfb
picks). Exit code 0 even when a goal is missed: this is a measurement, not a test. Quote the
load (uptime) with the figures: the machine is shared.
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from xsession import Session  # noqa: E402  (the e2e tests' way of driving the window)

sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios"))
from headless_game import fresh_data, scratch_env, script_seed  # noqa: E402
from run_scenario import script_score_lines  # noqa: E402

GAME = os.path.join(ROOT, "tests", "scenarios", "game_street_final_level.script")
GOALS = {"headless": 80 * 1024, "window": 100 * 1024, "start": 150.0}
# "ms since the start, step, monotonic clock, cpu processor ms" (older builds lack the cpu part)
TIMING = re.compile(
    r"^kerbwhack timings:\s+(-?[0-9.]+|nan)\s+(.*?)\s+([0-9.]+)(?:\s+cpu ([0-9.]+))?$")


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))


def headless_peak_kib(kerbwhack):
    """KiB at the high-water mark of a headless whole game, from the kernel's rusage (the
    child is started and reaped here, as Popen would keep its rusage to itself)."""
    with tempfile.TemporaryDirectory(prefix="kw-memory-") as scratch:
        fresh_data(scratch, script_score_lines(GAME))
        with open(os.path.join(scratch, "out"), "wb") as out:
            pid = os.fork()
            if pid == 0:
                os.chdir(scratch)
                os.dup2(out.fileno(), 1)
                devnull = os.open(os.devnull, os.O_WRONLY)
                os.dup2(devnull, 2)
                os.execve(kerbwhack, [kerbwhack, "--headless", "--seed", str(script_seed(GAME)),
                                      "--script", GAME], scratch_env(scratch))
            _, status, usage = os.wait4(pid, 0)
        with open(os.path.join(scratch, "out"), "rb") as f:
            dumps = f.read()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"the headless game failed ({os.waitstatus_to_exitcode(status)})")
    if b'"Panel16":true' not in dumps:
        raise RuntimeError("the headless game did not reach the game-over box")
    return usage.ru_maxrss


class WindowRun:
    """The game in a real window under Xvfb, its error output collected as it comes."""

    def __init__(self, kerbwhack, scratch, display, timings=False):
        self.session = Session(kerbwhack, scratch, scratch)
        self.session.start_display(display)
        env = self.session.env
        env["SDL_AUDIODRIVER"] = "disk"
        env["SDL_DISKAUDIOFILE"] = os.devnull
        if timings:
            env["KERBWHACK_TIMINGS"] = "1"
        fresh_data(scratch)
        self.lines = []
        self.started = time.monotonic()
        self.session.game = subprocess.Popen([kerbwhack, "--seed", "1"], cwd=scratch, env=env,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                             text=True)
        self.reader = threading.Thread(target=self.read_errors, daemon=True)
        self.reader.start()

    def read_errors(self):
        for line in self.session.game.stderr:
            self.lines.append(line.rstrip("\n"))

    def stop(self):
        self.session.stop()
        self.reader.join(5)


def window_peak_kib(kerbwhack, display):
    with tempfile.TemporaryDirectory(prefix="kw-memory-window-") as scratch:
        run = WindowRun(kerbwhack, scratch, display)
        s = run.session
        try:
            s.attach()
            time.sleep(3.0)
            s.click(725, 566)  # SKIP INTRO
            s.click(94, 570)  # START: its hover picture, then the click
            s.click(94, 570)
            s.xdo("keydown", "Up")
            for _ in range(10):
                s.xdo("keydown", "Left")
                time.sleep(0.4)
                s.xdo("keyup", "Left")
                time.sleep(0.6)
            s.xdo("keyup", "Up")
            if s.game.poll() is not None:
                raise RuntimeError("the game ended: " + "\n".join(run.lines[-5:]))
            return peak_kib(s.game.pid)
        finally:
            run.stop()


def start_up_times(kerbwhack, display):
    """(ms to the first frame, ms to the intro's first picture on screen, processor ms used by
    then, {step: (ms, processor ms)})."""
    with tempfile.TemporaryDirectory(prefix="kw-start-up-") as scratch:
        run = WindowRun(kerbwhack, scratch, display, timings=True)
        try:
            steps, first, intro, intro_cpu = {}, None, None, None
            deadline = time.monotonic() + 20
            while intro is None and time.monotonic() < deadline:
                time.sleep(0.05)
                for line in list(run.lines):
                    m = TIMING.match(line)
                    if not m:
                        continue
                    at = float(m.group(3)) - run.started * 1000
                    step = m.group(2)
                    cpu = float(m.group(4)) if m.group(4) else float("nan")
                    steps.setdefault(step, (at, cpu))
                    if step == "first frame presented":
                        first = at
                    if step.endswith("frame presented") and "first intro picture decoded" in steps:
                        intro = at
                        intro_cpu = cpu
            if intro is None:
                raise RuntimeError("no timings seen: " + "\n".join(run.lines[-5:]))
            return first, intro, intro_cpu, steps
        finally:
            run.stop()


def verdict(value, goal):
    return " met " if value <= goal else "MISSED"


def main(argv):
    args = argv[1:]
    runs, display, only = 3, None, None
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    if "--display" in args:
        i = args.index("--display")
        display = int(args[i + 1])
        del args[i:i + 2]
    if "--only" in args:
        i = args.index("--only")
        only = args[i + 1:]
        del args[i:]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(args[0])
    load = os.getloadavg()
    print(f"\nMemory and start-up (load {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}, "
          f"{os.cpu_count()} cores)")
    if not only or "headless" in only:
        peaks = [headless_peak_kib(kerbwhack) for _ in range(runs)]
        m = statistics.median(peaks)
        print(f"  [{verdict(m, GOALS['headless'])}] headless whole game, peak resident "
              f"{m / 1024:6.1f} MB (runs {', '.join(f'{p / 1024:.1f}' for p in peaks)}; "
              f"goal <= {GOALS['headless'] // 1024} MB)", flush=True)
    windowed = not only or "window" in only or "start" in only
    if windowed:
        for tool in ("Xvfb", "xdotool", "xdpyinfo"):
            if not shutil.which(tool):
                print(f"  (no window figures: {tool} is not installed; scripts/deps tests)")
                return 0
    if not only or "window" in only:
        peaks = [window_peak_kib(kerbwhack, display) for _ in range(runs)]
        m = statistics.median(peaks)
        print(f"  [{verdict(m, GOALS['window'])}] real window, peak resident "
              f"{m / 1024:6.1f} MB (runs {', '.join(f'{p / 1024:.1f}' for p in peaks)}; "
              f"goal <= {GOALS['window'] // 1024} MB)", flush=True)
    if not only or "start" in only:
        results = [start_up_times(kerbwhack, display) for _ in range(3 * runs)]
        first = statistics.median(r[0] for r in results)
        intro = statistics.median(r[1] for r in results)
        cpu = statistics.median(r[2] for r in results)
        print(f"  [{verdict(intro, GOALS['start'])}] start to the intro's first picture on "
              f"screen {intro:6.1f} ms, to the first frame {first:6.1f} ms (median of "
              f"{len(results)}; goal <= {GOALS['start']:.0f} ms); processor time used by then "
              f"{cpu:.1f} ms")
        names = []
        for r in results:
            names += [n for n in r[3] if n not in names]
        print("        median ms from the start, processor ms used, step:")
        for name in names:
            times = [r[3][name] for r in results if name in r[3]]
            print(f"        {statistics.median(t[0] for t in times):7.1f} "
                  f"{statistics.median(t[1] for t in times):7.1f}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
