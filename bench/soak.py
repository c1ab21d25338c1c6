#!/usr/bin/python3
"""A soak run: the whole six-level game played over and over in one headless process.

    soak.py KERBWHACK [HOURS]

Plays the keys of the scenario game_street_final_level (all six levels) again and again in one
`KERBWHACK --headless` process, fed line by line through standard input, for HOURS of game time
(default 10). After each round it leaves whatever the round ended in (the game-over box, or a
game still running when the random generator took another course) for the main menu and samples
the process's resident memory and open file descriptors there, at the same place every time.
It fails (exit code 1) when a sample after the first minute of game time holds more than 2 MB
more memory, or any more descriptors, than the first sample after that minute.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "tests", "scenarios", "game_street_final_level.script")
SETTLE_MS = 60_000  # samples before this much game time only show the start filling its caches
RSS_GROWTH_KB = 2048


def round_lines():
    """The scenario's lines from its first START click on, without its dumps. Its START click
    comes at 100 ms; its `at` lines are made relative to that."""
    with open(GAME, encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    body = [line for line in lines if line and not line.startswith("#") and line != "dump"]
    body = body[body.index("click startsb"):]
    return [f"at +{int(line.split()[1]) - 100}" if line.startswith("at ") else line
            for line in body]


def sample(pid):
    with open(f"/proc/{pid}/status") as f:
        rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
    return rss, len(os.listdir(f"/proc/{pid}/fd"))


class Game:
    def __init__(self, kerbwhack, scratch):
        self.proc = subprocess.Popen([kerbwhack, "--headless", "--seed", "1"], cwd=scratch,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     bufsize=1)

    def send(self, *lines):
        self.proc.stdin.write("".join(line + "\n" for line in lines))

    def dump(self):
        self.send("dump")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the game ended early (exit code {self.proc.wait()})")
        return json.loads(line)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    hours = float(argv[2]) if len(argv) == 3 else 10.0
    body = round_lines()
    with tempfile.TemporaryDirectory(prefix="kw-soak-") as scratch:
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(scratch, "data"))
        game = Game(kerbwhack, scratch)
        start = time.monotonic()
        game.send("click skip", "wait 100")
        samples, rounds, t, game_overs = [], 0, 0, 0
        while t < hours * 3_600_000:
            begin = game.dump()["t"]
            game.send("move 94 570", *(f"at {begin + int(line[4:])}" if line.startswith("at +")
                                       else line for line in body))
            state = game.dump()
            if state["visible"].get("Panel16"):
                game_overs += 1
                game.send("click Image25")  # the game-over box's close button
            elif state["gameRunning"]:
                game.send("click quitsmall")  # the heads-up panel's exit to the main menu
            game.send("wait 2000")
            state = game.dump()
            if not state["visible"].get("Panel1"):
                print(f"round {rounds + 1} did not end at the main menu", file=sys.stderr)
                return 1
            t = state["t"]
            rounds += 1
            samples.append((t, *sample(game.proc.pid)))
        game.send("quit")
        game.proc.stdin.close()
        code = game.proc.wait(60)
        wall = time.monotonic() - start
    settled = [s for s in samples if s[0] >= SETTLE_MS]
    base_t, base_rss, base_fds = settled[0]
    worst_rss = max(s[1] for s in settled)
    worst_fds = max(s[2] for s in settled)
    print(f"soak: {rounds} games ({game_overs} to the game-over box), {t / 3_600_000:.2f} h of game time in {wall:.0f} s wall, "
          f"exit code {code}")
    print(f"  resident memory: {samples[0][1]} KiB after the first game, {base_rss} KiB at "
          f"{base_t / 1000:.0f} s, at most {worst_rss} KiB after, {samples[-1][1]} KiB at the end")
    print(f"  open descriptors: {samples[0][2]} after the first game, {base_fds} at "
          f"{base_t / 1000:.0f} s, at most {worst_fds} after")
    problems = []
    if worst_rss - base_rss > RSS_GROWTH_KB:
        problems.append(f"memory grew by {worst_rss - base_rss} KiB (at most {RSS_GROWTH_KB})")
    if worst_fds > base_fds:
        problems.append(f"descriptors grew by {worst_fds - base_fds}")
    if code != 0:
        problems.append(f"the game ended with exit code {code}")
    for problem in problems:
        print("FAIL " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
