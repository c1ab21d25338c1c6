#!/usr/bin/python3
"""Records the drive of tests/scenarios/settings_speed_street.script: plays levels 1 to 3 headless.

    record_street_drive.py KERBWHACK [SEED] > settings_speed_street.body

The game reads its words from standard input and answers every dump at once, so the car is
steered by the state it reports: it hunts the old lady along a row above every bomb at heading
0 (forward drives right, the backward key backs left), and after a restart at (100, 350) it
first swings up into that row. Every word that changes the state is printed; the extra dumps the
pilot reads are not. With the same seed the printed script replays the same game exactly, since
the game runs on its virtual clock. Run it again when a change to the arena rules breaks the
golden, and put the header and the dumps of the golden around its output.
"""

import json
import subprocess
import sys

BAR_X = {"slow": 713, "normal": 737, "fast": 761, "fastest": 786}  # thumb centres, y 32
ROW_TOP = 331  # level 2 and 3 bombs reach down to y 332 near the start


class Game:
    def __init__(self, exe, seed):
        self.proc = subprocess.Popen([exe, "--headless", "--seed", seed], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.words = []
        self.held = set()

    def send(self, word, record=True):
        self.proc.stdin.write(word + "\n")
        self.proc.stdin.flush()
        if not record:
            return
        if word.startswith("frames ") and self.words and self.words[-1].startswith("frames "):
            total = int(self.words[-1].split()[1]) + int(word.split()[1])
            self.words[-1] = "frames %d" % total
        else:
            self.words.append(word)

    def state(self, record=False):
        self.send("dump", record)
        return json.loads(self.proc.stdout.readline())

    def keys(self, wanted):
        for k in sorted(self.held - wanted):
            self.send("key up " + k)
        for k in sorted(wanted - self.held):
            self.send("key down " + k)
        self.held = set(wanted)

    def frames(self, n):
        self.send("frames %d" % n)


def climb(game):
    """Swings the car from (100, 350) up to about y 300 and back to heading 0."""
    game.keys({"Up", "Left"})
    while not 280 <= game.state()["carAngle"] <= 312:
        game.frames(1)
    game.keys({"Up", "Right"})
    while game.state()["carAngle"] >= 90:
        game.frames(1)
    game.keys(set())


def main():
    game = Game(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "3")
    for word in ("at 1000", "click skip", "move 94 570", "click startsb"):
        game.send(word)
    last_level = None
    while True:
        s = game.state()
        level = s["level"]
        if level >= 4:
            break
        if s["gameOverShown"]:
            sys.exit("the pilot lost the game; try another seed")
        if s["lifeLostPause"] or s["visible"]["nextlevel"] or not s["gameRunning"]:
            game.keys(set())
            game.frames(30)
            continue
        if level != last_level:
            last_level = level
            if level == 1:
                game.send("click %d 32" % BAR_X["fast"])
            if level == 2:
                game.send("click %d 32" % BAR_X["fastest"])
                game.state(record=True)
        if level >= 2 and s["carY"] > ROW_TOP and s["carX"] < 150:
            climb(game)
            continue
        target = s["pedestrianX"] + 30  # her centre
        if s["carX"] < target - 15:
            game.keys({"Up"})
        elif s["carX"] > target + 15:
            game.keys({"Down"})
        else:
            game.keys(set())
        game.frames(6)
    game.keys(set())
    game.send("quit", record=False)
    game.proc.wait()
    print("\n".join(game.words))


if __name__ == "__main__":
    main()
