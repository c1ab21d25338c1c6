#!/usr/bin/python3
"""Records the kept sessions of tests/replays again: each is played in a real window under Xvfb
with real X input (xdotool), as a player would, and its journal (--record) is kept as NAME.kwreplay.

    record.py KERBWHACK [NAME...]

The sessions: arena_bomb (an arena level with a bomb, a pause, the heads-up exit),
settings_new_game (the speed bar, the lights, the sound, the exit and a new game),
game_over_saved (bombs to the game's end, a name saved), busy_music (the sound back on while the
music still drains), street_end (the three arena levels with their quotas met and the first
street level played to its end, about five minutes).

Without names every session is recorded. Run it when a deliberate change alters the game (the
replay tests then report a divergence), and say in the commit why the sessions were recorded
again. The moves of the first four are timed and the same every time; street_end is played by
autoplayer.py, which watches the screen and answers what it sees, as a player does (a session
that misses is tried again). The journals differ in their timing, as real play does. A session
that fails leaves its journal as NAME.kwreplay.failed for a look.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
from xsession import Failure, Session  # noqa: E402

# Where the window's controls lie, in picture coordinates.
SKIP_INTRO = (725, 566)
START = (94, 570)
QUIT = (712, 573)
HUD_EXIT = (752, 463)
SPEED = {"slow": (713, 32), "normal": (737, 32), "fast": (761, 32), "fastest": (786, 32)}
LIGHTS = (736, 345)
SOUND_OFF = (737, 393)
SOUND_ON = (732, 393)
SAVE = (404, 336)


def key(s, name, seconds):
    """Holds a key down for `seconds`."""
    s.xdo("keydown", name)
    time.sleep(seconds)
    s.xdo("keyup", name)


def start_game(s):
    time.sleep(1.0)
    s.click(*SKIP_INTRO)
    s.move(*START)  # the resting start picture gives way to its hover picture
    s.click(*START)
    time.sleep(1.0)


def quit_game(s):
    s.move(*QUIT)
    s.click(*QUIT)


def onto_the_bomb(s):
    """From the car's place at the start of level 1 (seed 7), backs up, swings down and drives
    onto the first bomb, then waits for the explosion and the restart."""
    key(s, "Up", 0.23)
    time.sleep(0.17)
    key(s, "Down", 1.0)
    s.xdo("keydown", "Right")
    s.xdo("keydown", "Up")
    time.sleep(0.77)
    s.xdo("keyup", "Right")
    time.sleep(0.48)
    s.xdo("keyup", "Up")
    time.sleep(6.8)


def onto_the_bomb_again(s):
    """Back to the start of the level with the heads-up exit and a new game, then the bomb."""
    s.click(*HUD_EXIT)
    time.sleep(0.5)
    s.move(*START)
    s.click(*START)
    time.sleep(1.0)
    onto_the_bomb(s)


def arena_bomb(s):
    """An arena level: driving, a bomb and the restart, a pause; the heads-up exit, then quit."""
    start_game(s)
    key(s, "Up", 0.8)
    s.xdo("keydown", "Left")
    key(s, "Up", 0.5)
    s.xdo("keyup", "Left")
    key(s, "Down", 0.6)
    onto_the_bomb_again(s)
    s.xdo("key", "p")
    time.sleep(1.0)
    s.xdo("key", "p")
    key(s, "Up", 0.6)
    s.click(*HUD_EXIT)
    time.sleep(0.5)
    quit_game(s)


def settings_new_game(s):
    """The speed bar, the lights and the sound in a level, the exit, a new game, quit."""
    start_game(s)
    s.click(*SPEED["fast"])
    key(s, "Up", 1.0)
    s.click(*SPEED["fastest"])
    key(s, "Up", 0.8)
    s.click(*SPEED["slow"])
    s.click(*LIGHTS)
    time.sleep(0.6)
    s.click(*LIGHTS)
    s.click(*SOUND_OFF)
    time.sleep(1.0)
    s.click(*SOUND_ON)
    key(s, "Up", 0.6)
    s.click(*HUD_EXIT)
    s.move(*START)
    s.click(*START)
    time.sleep(0.5)
    key(s, "Up", 1.0)
    s.click(*HUD_EXIT)
    quit_game(s)


def busy_music(s):
    """The sound off and at once on again while the music still drains: the message box of the
    busy output, its own loop (timers go on beneath it), Escape closes it; a drive, then quit."""
    start_game(s)
    s.move(730, 392)
    s.xdo("click", "1")
    s.xdo("click", "1")
    time.sleep(1.5)
    s.xdo("key", "Escape")
    time.sleep(0.3)
    key(s, "Up", 1.0)
    s.click(*HUD_EXIT)
    time.sleep(0.5)
    quit_game(s)


def field_values(journal, name):
    """Every value of a field in the journal being written (it reaches the disk at least every
    quarter of a second), in order: the digests name what changed every 60 frames."""
    values = []
    with open(journal) as f:
        for line in f:
            if line.startswith("v " + name + " "):
                values.append(line.split(" ", 2)[2].strip())
    return values


def last_field(journal, name):
    """The latest value of a field in the journal being written, or None."""
    values = field_values(journal, name)
    return values[-1] if values else None


def game_over_saved(s, journal):
    """Bombs end the game (real timing misses now and then: tried until the game is over); a
    name is typed into the box and saved over a table whose best is 0. The window is then
    closed as the desktop closes it (SIGTERM, which comes as the window's close request)."""
    with open(os.path.join(s.scratch, "data", "score.dat"), "wb") as f:
        f.write(b"Nobody\r\n0\r\n")
    start_game(s)
    for _ in range(14):
        onto_the_bomb(s)
        if last_field(journal, "gameOverShown") == "true":
            break
    else:
        raise Failure("the bombs did not end the game")
    time.sleep(1.0)
    s.xdo("type", "--delay", "120", "Replay Tester")
    time.sleep(0.3)
    s.click(*SAVE)
    time.sleep(1.5)
    s.game.terminate()


def street_end(s, journal):
    """Levels 1 to 3 in the arena with their quotas met, then level 4, the first street level,
    played to its end (the car reaches the street's far end), by the player of autoplayer.py,
    which watches the screen and steers by what it sees; after the transition to the next
    level, the heads-up exit and quit. A lost life replays a level and play goes on; the
    journal tells how far the game has come (never how to steer)."""
    import autoplayer  # python3-xlib: only this session reads the screen

    started = time.monotonic()

    def log(text):
        print(f"street_end {time.monotonic() - started:6.1f} s: {text}", file=sys.stderr,
              flush=True)

    def progress():
        return (f"level {last_field(journal, 'level')}, "
                f"hits {last_field(journal, 'levelHits')}, lives {last_field(journal, 'lives')}")

    def next_play(what):
        try:
            player.wait_for_play(timeout=20)
        except Failure:
            if last_field(journal, "gameOverShown") == "true":
                raise Failure(f"the game was over before {what} ({progress()})")
            raise Failure(f"the play view did not come back before {what} ({progress()})")

    start_game(s)
    player = autoplayer.Player(s, log)
    try:
        while True:
            next_play("the street")
            if player.street_shown():
                break
            if time.monotonic() - started > 420:
                raise Failure(f"the arena levels took too long ({progress()})")
            player.arena_level()
            time.sleep(1.2)  # a digest after the level's end
            log(f"an arena level ended: {progress()}")
        time.sleep(1.2)
        if last_field(journal, "level") != "4":
            raise Failure(f"a street came, but not at level 4 ({progress()})")
        log(f"the street: {progress()}")
        while True:
            player.street_level()
            time.sleep(1.2)
            if last_field(journal, "lifeLostPause") != "true":
                break
            log(f"the car ran onto a bomb in the street: {progress()}")
            next_play("the street's end")
        lives = int(last_field(journal, "lives"))
        reached = max(float(x) for x in field_values(journal, "streetCarX"))
        if reached < 2600:
            raise Failure(f"the street ended with the car at x {reached:.0f} ({progress()})")
        log(f"the street's end: {last_field(journal, 'captions.completedlevel')}")
        next_play("the level after the street")
        time.sleep(1.2)  # a digest of the new level
        level = last_field(journal, "level")
        if not (level == "5" or level == "4" and int(last_field(journal, "lives")) == lives - 1):
            raise Failure(f"the street's end did not lead on ({progress()})")
        log(f"after the street: {progress()}; the player's own CPU time "
            f"{time.process_time():.0f} s")
    finally:
        player.close()
    s.click(*HUD_EXIT)
    time.sleep(0.5)
    quit_game(s)


SESSIONS = {
    "arena_bomb": (7, arena_bomb),
    "settings_new_game": (3, settings_new_game),
    "game_over_saved": (7, game_over_saved),
    "busy_music": (5, busy_music),
    "street_end": (11, street_end),
}
# Sessions that read the journal as it is written.
JOURNAL_READERS = (game_over_saved, street_end)
# Sessions whose player watches the picture: the window at scale 1 (one picture pixel to a
# screen pixel); real play may miss, so they are tried again.
WATCHED = {street_end: 3}


def record(kerbwhack, name, outdir):
    seed, moves = SESSIONS[name]
    with tempfile.TemporaryDirectory(prefix="kw-record-") as scratch:
        s = Session(kerbwhack, scratch, scratch)
        journal = os.path.join(scratch, name + ".kwreplay")
        try:
            s.start_display()
            scale = ("--scale", "1") if moves in WATCHED else ()
            s.start_game("--seed", str(seed), *scale, "--record", journal)
            if moves in JOURNAL_READERS:
                moves(s, journal)
            else:
                moves(s)
            code = s.game.wait(timeout=20)
            if code != 0:
                raise Failure(f"the game ended with exit code {code}: {s.game.stderr.read()}")
        except BaseException:
            if os.path.exists(journal):  # kept for a look at where the moves went wrong
                shutil.copyfile(journal, os.path.join(outdir, name + ".kwreplay.failed"))
            raise
        finally:
            s.stop()
        shutil.copyfile(journal, os.path.join(outdir, name + ".kwreplay"))
        print(f"{name}: {os.path.getsize(journal)} bytes")


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    names = argv[2:] or list(SESSIONS)
    for name in names:
        if name not in SESSIONS:
            print(f"no session {name}; there are {', '.join(SESSIONS)}", file=sys.stderr)
            return 2
    for name in names:
        tries = WATCHED.get(SESSIONS[name][1], 1)
        for attempt in range(1, tries + 1):
            try:
                record(kerbwhack, name, HERE)
                break
            except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
                again = " (trying again)" if attempt < tries else ""
                print(f"{name}: FAIL: {e}{again}", file=sys.stderr)
        else:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
