#!/usr/bin/python3
"""The hi-score save in a data folder the player may not write to, in the real program.

    read_only_folder.py KERBWHACK

The scenario game_over_saved runs headless, as an unprivileged user (root drops to nobody
through setpriv, since root may write anywhere), in a copy of data/ whose folder and files are
read-only. The game-over box reads the stored best as usual; SAVE HI-SCORE shows the game's
"Cannot create file" message, the box stays open, score.dat is unchanged and nothing is left
beside it. Exit code 0 when all holds, 1 otherwise, 77 when root cannot drop to nobody.
"""

import json
import os
import pwd
import shutil
import stat
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests", "scenarios", "game_over_saved.script")
OLD = b"Old Hand\r\n150\r\n"


def unprivileged_prefix():
    """The command prefix that runs the game as a user who cannot write the folder, or None."""
    if os.geteuid() != 0:
        return []
    setpriv = shutil.which("setpriv")
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        return None
    if not setpriv:
        return None
    prefix = [setpriv, f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
    probe = subprocess.run(prefix + ["true"], capture_output=True)
    return prefix if probe.returncode == 0 else None


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    prefix = unprivileged_prefix()
    if prefix is None:
        print("cannot run as an unprivileged user here (no setpriv or no user nobody): skipped")
        return 77
    kerbwhack = os.path.abspath(argv[1])
    scratch = tempfile.mkdtemp(prefix="kw-read-only-")
    try:
        os.chmod(scratch, 0o755)
        script = shutil.copy(SCRIPT, os.path.join(scratch, "save.script"))
        data = os.path.join(scratch, "data")
        shutil.copytree(os.path.join(ROOT, "data"), data)
        with open(os.path.join(data, "score.dat"), "wb") as f:
            f.write(OLD)
        for name in os.listdir(data):
            os.chmod(os.path.join(data, name), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        os.chmod(data, 0o555)
        env = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                     "XDG_STATE_HOME", "XDG_RUNTIME_DIR"):
            env[name] = scratch
        proc = subprocess.run(prefix + [kerbwhack, "--headless", "--seed", "7", "--script", script],
                              cwd=scratch, env=env, capture_output=True, text=True, timeout=120)
        problems = []
        dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
        if proc.returncode != 0 or len(dumps) != 4:
            problems.append(f"exit code {proc.returncode} with {len(dumps)} dumps: {proc.stderr}")
        else:
            over, saved = dumps[0], dumps[2]
            if over["messages"]:
                problems.append(f"the game-over box complained: {over['messages']}")
            if saved["messages"] != ["Cannot create file data/score.dat"]:
                problems.append(f"the save showed {saved['messages']}")
            if not saved["visible"]["Panel16"]:
                problems.append("the game-over box closed after the failed save")
        with open(os.path.join(data, "score.dat"), "rb") as f:
            if f.read() != OLD:
                problems.append("score.dat changed")
        left = sorted(set(os.listdir(data)) - set(os.listdir(os.path.join(ROOT, "data"))))
        if left:
            problems.append(f"left beside score.dat: {left}")
    finally:
        os.chmod(os.path.join(scratch, "data"), 0o755)
        shutil.rmtree(scratch)
    for problem in problems:
        print("FAIL " + problem, file=sys.stderr)
    if not problems:
        print("ok   read-only data folder: 'Cannot create file data/score.dat', the box stays "
              "open, score.dat unchanged")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
