#!/usr/bin/python3
"""A display that is named but cannot be opened stops the game with a clear message.

    no_display.py KERBWHACK

Runs the game with DISPLAY naming an X display no server serves: it must say "cannot open the
display :N:" on standard error and exit with code 1, not run on unseen. Exit code 0 when so.
"""

import os
import subprocess
import sys
import tempfile


def free_display():
    for n in range(99, 300):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise SystemExit("FAIL: no free display number")


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    display = free_display()
    with tempfile.TemporaryDirectory(prefix="kw-nodisplay-") as scratch:
        env = {"PATH": os.environ.get("PATH", "/usr/bin"), "HOME": scratch,
               "XDG_CONFIG_HOME": os.path.join(scratch, "config"),
               "XDG_RUNTIME_DIR": scratch, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
        try:
            proc = subprocess.run([os.path.abspath(argv[1])], cwd=scratch, env=env,
                                  capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the game ran on with DISPLAY={display}")
            return 1
    expected = f"cannot open the display {display}:"
    if proc.returncode != 1 or expected not in proc.stderr:
        print(f"FAIL: exit {proc.returncode}, error output: {proc.stderr!r}")
        return 1
    print(f"DISPLAY={display}: {proc.stderr.strip()}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
