#!/usr/bin/python3
"""The installed game, tested as a player would meet it.

    installed_game.py PACKAGE.deb

Installs the package with apt-get, then, as an unprivileged user (root drops to nobody through
setpriv, since root may write anywhere), from an empty folder and with HOME in a fresh folder:
- a first run opens the hi-score table: the player's own table is made from the shipped one in
  $HOME/.local/share/kerbwhack/ (folders only the player may look into);
- a second run, over a table with a low best, plays a game to the name entry and saves it; the
  name lands in the player's table;
- nothing under the install prefix changed or appeared (checksums of the package's folders
  before and after);
- desktop-file-validate and appstreamcli report nothing, lintian no error.
Then the package is removed. Exit code 0 when all holds, 1 otherwise, 77 (skipped, and saying
why) where installing is not possible.
"""
import hashlib
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests", "scenarios", "game_over_saved.script")
PROGRAM = "/usr/games/kerbwhack"
WATCHED = ["/usr/games", "/usr/share/kerbwhack", "/usr/share/doc/kerbwhack",
           "/usr/share/applications", "/usr/share/metainfo", "/usr/share/man/man6",
           "/usr/share/icons/hicolor"]


class Failure(Exception):
    pass


def listing():
    """Every file under the watched folders with its checksum and mode."""
    out = {}
    for top in WATCHED:
        for folder, _, files in os.walk(top):
            for name in files:
                path = os.path.join(folder, name)
                if os.path.islink(path) or not os.path.isfile(path):
                    continue
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
                out[path] = (digest, os.stat(path).st_mode)
    return out


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600, **kw)


def as_player(home, cwd, args, stdin_text=None):
    nobody = pwd.getpwnam("nobody")
    env = {"PATH": "/usr/games:/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
    cmd = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups",
           PROGRAM] + args
    return subprocess.run(cmd, cwd=cwd, env=env, input=stdin_text, capture_output=True,
                          text=True, timeout=300)


def player_folder(scratch, name):
    """A folder owned by nobody, as a player's own."""
    nobody = pwd.getpwnam("nobody")
    path = os.path.join(scratch, name)
    os.mkdir(path)
    os.chown(path, nobody.pw_uid, nobody.pw_gid)
    return path


def check_validators(deb):
    for cmd in (["desktop-file-validate", "/usr/share/applications/kerbwhack.desktop"],
                ["appstreamcli", "validate", "--no-net",
                 "/usr/share/metainfo/org.example.kerbwhack.metainfo.xml"]):
        r = run(cmd)
        said = (r.stdout + r.stderr).strip()
        if r.returncode != 0 or ("validate" in cmd[1] and "infos" in said) or \
                (cmd[0] == "desktop-file-validate" and said):
            raise Failure(f"{cmd[0]} is not content:\n{said}")
        print(f"{cmd[0]}: {said or 'nothing to report'}")
    r = run(["lintian", "--tag-display-limit", "0", deb])
    errors = [line for line in r.stdout.splitlines() if line.startswith("E:")]
    if errors:
        raise Failure("lintian reports errors:\n" + "\n".join(errors))
    print("lintian: " + (r.stdout.strip() or "nothing to report"))


def first_run_makes_the_players_table(scratch):
    home = player_folder(scratch, "home-first")
    cwd = player_folder(scratch, "empty-first")
    r = as_player(home, cwd, ["--headless", "--seed", "1"],
                  "at 1000\nclick skip\nclick scoresb\ndump\n")
    if r.returncode != 0:
        raise Failure(f"the first run failed ({r.returncode}):\n{r.stderr}")
    dump = json.loads(r.stdout.splitlines()[-1])
    table = os.path.join(home, ".local/share/kerbwhack/score.dat")
    with open(table, "rb") as f, open("/usr/share/kerbwhack/score.dat", "rb") as shipped:
        if f.read() != shipped.read():
            raise Failure("the player's table is not a copy of the shipped one")
    for folder in (".local", ".local/share", ".local/share/kerbwhack"):
        mode = os.stat(os.path.join(home, folder)).st_mode & 0o777
        if mode != 0o700:
            raise Failure(f"{folder} was made with mode {mode:o}, not 700")
    if dump["messages"] or not dump["visible"]["hiscore"]:
        raise Failure(f"the hi-score table did not open: {dump['messages']}")
    if os.listdir(cwd):
        raise Failure(f"the run left files in its working folder: {os.listdir(cwd)}")
    print(f"first run: the table {table} made from the shipped one, folders 700")


def a_game_saves_into_the_players_table(scratch):
    home = player_folder(scratch, "home-game")
    cwd = player_folder(scratch, "empty-game")
    nobody = pwd.getpwnam("nobody")
    table = os.path.join(home, ".local/share/kerbwhack/score.dat")
    os.makedirs(os.path.dirname(table), mode=0o700)
    for folder in (".local", ".local/share", ".local/share/kerbwhack"):
        os.chown(os.path.join(home, folder), nobody.pw_uid, nobody.pw_gid)
    with open(table, "wb") as f:
        f.write(b"Old Hand\r\n150\r\n")
    os.chown(table, nobody.pw_uid, nobody.pw_gid)
    with open(SCRIPT) as f:
        script = f.read()
    r = as_player(home, cwd, ["--headless", "--seed", "7"], script)
    if r.returncode != 0:
        raise Failure(f"the game failed ({r.returncode}):\n{r.stderr}")
    dumps = [json.loads(line) for line in r.stdout.splitlines() if line.strip()]
    saved = [d for d in dumps if d["captions"].get("scorename") not in (None, "Old Hand")]
    with open(table, "rb") as f:
        lines = f.read().split(b"\r\n")
    if lines[1] != b"150" or lines[0] == b"Old Hand" or not saved:
        raise Failure(f"the name was not saved into the player's table: {lines[:2]}")
    print(f"a game: '{lines[0].decode()}' with {lines[1].decode()} saved into {table}")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    deb = os.path.abspath(argv[1])
    if os.geteuid() != 0 or not shutil.which("apt-get") or not shutil.which("setpriv"):
        print("skipped: installing a package needs root, apt-get and setpriv")
        return 77
    r = run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", deb],
            env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    if r.returncode != 0:
        print(f"apt-get install failed:\n{r.stdout}\n{r.stderr}")
        return 1
    try:
        before = listing()
        with tempfile.TemporaryDirectory(prefix="kw-installed-") as scratch:
            os.chmod(scratch, 0o755)
            first_run_makes_the_players_table(scratch)
            a_game_saves_into_the_players_table(scratch)
        after = listing()
        changed = sorted(p for p in set(before) | set(after) if before.get(p) != after.get(p))
        if changed:
            raise Failure("the runs changed files under the prefix:\n  " + "\n  ".join(changed))
        print(f"the prefix is as installed ({len(before)} files checked)")
        check_validators(deb)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        run(["apt-get", "remove", "-y", "-qq", "--purge", "kerbwhack"],
            env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    print("the installed game works for a player")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
