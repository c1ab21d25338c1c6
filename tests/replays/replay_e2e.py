#!/usr/bin/python3
"""A session played in a real window under Xvfb with real X input (xdotool) and --record, then
replayed headless.

    replay_e2e.py KERBWHACK

The journal replays with "replay matches" and exit 0; the same journal with the Up key's press
moved one frame later diverges (exit 3) and names the frame and the field; the journal cut in
half, or left by a game killed mid-play, replays to its end ("replay ended early at frame N",
exit 0), and a script may run on after it; the film in the window matches at speed 4 and stops
on Escape, and draws a recorded message box while it was open; a file that is not a journal and
a journal of another version are refused with one line and exit 2. Two games in a window without --record keep last.kwreplay and
previous.kwreplay in $XDG_STATE_HOME/kerbwhack; a headless run leaves them alone. Exit code 0
when all holds, 1 otherwise, 77 without Xvfb or xdotool.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
from xsession import Failure, Session  # noqa: E402
from record import START, quit_game, start_game  # noqa: E402


def replay(kerbwhack, journal, env):
    p = subprocess.run([kerbwhack, "--headless", "--replay", journal], cwd=ROOT, env=env,
                       capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout.strip(), p.stderr.strip()


def expect(what, got, code, pattern):
    rc, out, err = got
    text = (out + "\n" + err).strip()
    if rc != code or not re.fullmatch(pattern, text):
        raise Failure(f"{what}: exit {rc} with {text!r}; expected exit {code} and {pattern!r}")
    print(f"{what}: {text}")
    return re.fullmatch(pattern, text)


def events_with_times(lines):
    """The journal's lines, repeats unrolled, each event line as [absolute time, rest]."""
    out, t, last = [], 0, None
    for line in lines:
        if line[:1].isdigit():
            delta, rest = line.split(" ", 1)
            t += int(delta)
            last = [t, rest, int(delta)]
            out.append(last)
        elif line.startswith("*"):
            for _ in range(int(line[1:])):
                t += last[2]
                out.append([t, last[1], last[2]])
        else:
            out.append(line)
    return out


def with_deltas(entries):
    lines, t = [], 0
    for e in entries:
        if isinstance(e, list):
            lines.append(f"{e[0] - t} {e[1]}")
            t = e[0]
        else:
            lines.append(e)
    return lines


def move_key_one_frame(text):
    """The first press of Up ("k 82 1") moved past the frame slot after it."""
    entries = events_with_times(text.splitlines())
    i = next(n for n, e in enumerate(entries) if isinstance(e, list) and e[1] == "k 82 1")
    j = next(n for n in range(i + 1, len(entries))
             if isinstance(entries[n], list) and entries[n][1] == "f")
    # The frame's answers stay with it: the key goes after the frame's own lines.
    k = j + 1
    while k < len(entries) and not isinstance(entries[k], list):
        k += 1
    key = entries.pop(i)
    key[0] = entries[j - 1][0]
    entries.insert(k - 1, key)
    return "\n".join(with_deltas(entries)) + "\n"


def play_and_record(s, journal):
    s.start_display()
    s.start_game("--seed", "11", "--record", journal)
    start_game(s)
    s.xdo("keydown", "Up")
    time.sleep(1.2)
    s.xdo("keyup", "Up")
    time.sleep(0.3)
    s.click(752, 463)  # the heads-up exit
    time.sleep(0.3)
    quit_game(s)
    if s.game.wait(timeout=20) != 0:
        raise Failure("the recorded game did not end well: " + s.game.stderr.read())


def killed(s, kerbwhack, env):
    """A game killed mid-play (SIGKILL: no chance to finish) leaves its journal up to its last
    moments, which replays to there."""
    journal = os.path.join(s.scratch, "killed.kwreplay")
    s.game = subprocess.Popen([kerbwhack, "--seed", "3", "--record", journal], cwd=s.scratch,
                              env=s.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    s.attach()
    start_game(s)
    s.xdo("keydown", "Up")
    time.sleep(1.0)
    s.xdo("keyup", "Up")
    time.sleep(1.0)  # the journal reaches the disk at least every quarter of a second
    s.game.kill()
    s.game.wait()
    m = expect("killed mid-play", replay(kerbwhack, journal, env), 0,
               r"replay ended early at frame (\d+)")
    if int(m.group(1)) < 120:
        raise Failure("the killed game's journal lost more than its last second")


def film(s, journal, kerbwhack):
    """The journal as a film in the window: at speed 4 it runs to its end and matches; Escape
    ends another showing early; neither reaches the game's keys."""
    for keys, pattern in ((["4"], r"replay matches"),
                          (["space", "Escape"], r"replay stopped at frame \d+")):
        s.game = subprocess.Popen([kerbwhack, "--replay", journal], cwd=s.scratch, env=s.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        s.attach()
        for k in keys:
            s.xdo("key", k)
            time.sleep(0.3)
        out, err = s.game.communicate(timeout=60)
        expect(f"the film with {'+'.join(keys)}", (s.game.returncode, out.strip(), err.strip()),
               0, pattern)


def box_shown(shot):
    """Whether the picture shows a message box: its rim, the game's orange, runs unbroken down
    a left and a right side at least 90 pixels long (nothing else in the game's pictures does)."""
    px, (w, h) = shot.load(), shot.size
    sides = []
    for x in range(w):
        run = longest = 0
        for y in range(h):
            run = run + 1 if px[x, y] == (255, 128, 0) else 0
            longest = max(longest, run)
        if longest >= 90:
            sides.append(x)
    return bool(sides) and min(sides) < w // 2 < max(sides)


def journal_time_of(journal, word):
    """When the journal's entry `word` (such as "box") comes, in ms of the recorded session."""
    t = 0
    with open(journal) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0].isdigit():  # the milliseconds since the event before
                t += int(parts.pop(0))
            if parts == [word]:
                return t
    raise Failure(f"no {word!r} in {journal}")


def film_shows_box(s, kerbwhack):
    """A film draws the message box the recorded session showed (the busy music output's), for
    as long as it was open, over the window as it went on beneath it; not before."""
    journal = os.path.join(HERE, "busy_music.kwreplay")
    opened, closed = (journal_time_of(journal, w) for w in ("box", "boxend"))
    s.game = subprocess.Popen([kerbwhack, "--replay", journal], cwd=s.scratch, env=s.env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    s.attach()
    start = time.monotonic()  # the film starts as its window comes up
    ox, oy = s.origin
    before = seen = False
    while time.monotonic() - start < (closed + 1500) / 1000:
        at = (time.monotonic() - start) * 1000
        shown = box_shown(s.capture().crop((ox, oy, ox + 800, oy + 600)))
        if at < opened - 1500:
            before = before or shown
        elif opened <= at <= closed - 600:
            seen = seen or shown
        time.sleep(0.1)
    out, err = s.game.communicate(timeout=60)
    if before or not seen or "replay matches" not in out:
        raise Failure(f"the film's message box: before it opened {before}, while open {seen}; "
                      f"{out.strip()} {err.strip()}")
    print("the film shows the recorded message box while it was open, and not before")


def kept_sessions(s, scratch, kerbwhack):
    state = os.path.join(scratch, "state")
    s.env["XDG_STATE_HOME"] = state
    folder = os.path.join(state, "kerbwhack")
    for n in range(2):
        s.game = subprocess.Popen([kerbwhack, "--seed", str(n)], cwd=scratch, env=s.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        s.attach()
        time.sleep(0.8)
        s.move(*START)
        quit_game(s)  # the menu's quit, under the intro: the intro is skipped first
        if s.game.poll() is None:
            s.click(725, 566)
            quit_game(s)
        if s.game.wait(timeout=20) != 0:
            raise Failure("a game in a window did not end well: " + s.game.stderr.read())
    last, previous = (os.path.join(folder, f) for f in ("last.kwreplay", "previous.kwreplay"))
    for path, seed in ((last, "1"), (previous, "0")):
        with open(path) as f:
            text = f.read()
        if f"= seed {seed}\n" not in text or not text.endswith("end\n"):
            raise Failure(f"{path} is not the journal of the game with seed {seed}")
    if oct(os.stat(folder).st_mode & 0o777) != "0o700":
        raise Failure("the folder of kept sessions may be read by others")
    stamps = [os.stat(p).st_mtime_ns for p in (last, previous)]
    p = subprocess.run([kerbwhack, "--headless"], input="wait 500\n", cwd=scratch, env=s.env,
                       capture_output=True, text=True, timeout=60)
    if p.returncode != 0 or [os.stat(x).st_mtime_ns for x in (last, previous)] != stamps:
        raise Failure("a headless run touched the kept sessions")
    print("kept sessions: last.kwreplay and previous.kwreplay; a headless run left them alone")


def check(kerbwhack, scratch):
    journal = os.path.join(scratch, "played.kwreplay")
    s = Session(kerbwhack, scratch, scratch)
    try:
        play_and_record(s, journal)
        env = dict(s.env)
        env.pop("DISPLAY", None)
        expect("as recorded", replay(kerbwhack, journal, env), 0, "replay matches")

        with open(journal) as f:
            text = f.read()
        moved = os.path.join(scratch, "moved.kwreplay")
        with open(moved, "w") as f:
            f.write(move_key_one_frame(text))
        expect("a key moved by one frame", replay(kerbwhack, moved, env), 3,
               r"replay diverged at frame \d+: .+ was .+, now .+")

        cut = os.path.join(scratch, "cut.kwreplay")
        with open(cut, "w") as f:
            f.write(text[: len(text) // 2])
        m = expect("cut in half", replay(kerbwhack, cut, env), 0,
                   r"replay ended early at frame (\d+)")
        if int(m.group(1)) == 0:
            raise Failure("the half journal replayed no frame")
        # A script follows the replay from where it stopped.
        script = os.path.join(scratch, "after.script")
        with open(script, "w") as f:
            f.write("dump\nframes 60\ndump\n")
        p = subprocess.run([kerbwhack, "--headless", "--replay", cut, "--script", script],
                           cwd=ROOT, env=env, capture_output=True, text=True, timeout=120)
        lines = p.stdout.splitlines()
        dumps = [json.loads(line) for line in lines[1:]]
        if (p.returncode != 0 or lines[0] != m.group(0) or len(dumps) != 2
                or dumps[0]["frame"] != int(m.group(1))
                or dumps[1]["frame"] != int(m.group(1)) + 60):
            raise Failure(f"a script after the replay: exit {p.returncode}, {p.stdout!r}")
        print(f"a script after the cut replay: dumps at frames {dumps[0]['frame']} and "
              f"{dumps[1]['frame']}")

        foreign = os.path.join(scratch, "foreign.kwreplay")
        shutil.copyfile(os.path.join(ROOT, "data", "score.dat"), foreign)
        expect("a foreign file", replay(kerbwhack, foreign, env), 2,
               r"kerbwhack: .*foreign.kwreplay: not a Kerbwhack journal [^\n]*")
        other = os.path.join(scratch, "version9.kwreplay")
        with open(other, "w") as f:
            f.write(text.replace("kwreplay 1\n", "kwreplay 9\n", 1))
        expect("another version", replay(kerbwhack, other, env), 2,
               r"kerbwhack: .*version9.kwreplay: a journal of version 9, [^\n]*")

        killed(s, kerbwhack, env)
        film(s, journal, kerbwhack)
        film_shows_box(s, kerbwhack)
        kept_sessions(s, scratch, kerbwhack)
    finally:
        s.stop()


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xwininfo"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/deps installs it)")
            return 77
    kerbwhack = os.path.abspath(argv[1])
    with tempfile.TemporaryDirectory(prefix="kw-replay-") as scratch:
        try:
            check(kerbwhack, scratch)
        except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
            print(f"FAIL: {e}")
            return 1
    print("recorded in a real window, replayed headless as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
