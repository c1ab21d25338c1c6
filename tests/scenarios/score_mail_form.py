#!/usr/bin/python3
"""The score e-mail through the real form of a headless game, against servers on 127.0.0.1.

    score_mail_form.py KERBWHACK [SCREENSHOT_FOLDER]

From the main menu to the hi-score screen; the first click on the send picture empties the
sample texts; an address and 127.0.0.1:PORT are typed and sent. Three servers:

- silent: accepts the connection and never answers. The dumps keep advancing frames while the
  form shows "sending" (a click on the send picture does nothing meanwhile); a click on the
  layer's close button ends the send at once and the run ends. The test's own deadline of 10
  seconds guards against a window that waits for the send.
- accepting (aiosmtpd): `wait mail` brings the result: "sent", the layer closed, the "score
  sent" notice on the main menu for a few seconds; the server got the message.
- refusing (aiosmtpd refusing the collector): `wait mail` brings "failed: " and a line, the layer
  stays with the typed texts.

Screenshots of the form while sending and after the failure go to SCREENSHOT_FOLDER when given.
Exit code 0 when all holds, 1 otherwise.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "mail"))
from silent_server import SilentServer  # noqa: E402

SMTP_SERVER = os.path.join(ROOT, "tests", "mail", "smtp_server.py")
COLLECTOR = "scores@kerbwhack.example.org"
ADDRESS = "player@example.net"
RUN_DEADLINE_S = 10  # a failure guard for a window that waits for its send, not a measurement
SERVER_START_S = 30
# The "score sent" notice on the main menu: its orange frame's top-left corner.
NOTICE_CORNER = (270, 436)
NOTICE_FRAME = (255, 128, 0)


class SmtpServer:
    """tests/mail/smtp_server.py in a process of its own."""

    def __init__(self, scratch, name, *options):
        self.port_file = os.path.join(scratch, name + ".port")
        self.out = os.path.join(scratch, name + ".eml")
        self.proc = subprocess.Popen([sys.executable, SMTP_SERVER, "--port-file", self.port_file,
                                      "--out", self.out, *options])
        deadline = time.monotonic() + SERVER_START_S
        while not os.path.exists(self.port_file):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise SystemExit(f"FAIL: the SMTP server {name} did not start")
            time.sleep(0.05)
        with open(self.port_file) as f:
            self.port = int(f.read())

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=30)


def form_lines(port):
    """The main menu to the form, the samples emptied, the texts typed and sent."""
    return ["at 1000", "click skip",
            # the pointer over the resting hi-score picture shows the one that takes the click
            "move 240 570", "click scoresb",
            "click Image19",
            "click mail", f"type {ADDRESS}",
            "click smtp", f"type 127.0.0.1:{port}",
            "click Image19", "dump"]


def run(kerbwhack, scratch, lines, env):
    script = os.path.join(scratch, "run.script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    try:
        proc = subprocess.run([kerbwhack, "--headless", "--script", script], cwd=scratch,
                              env=env, capture_output=True, text=True, timeout=RUN_DEADLINE_S)
    except subprocess.TimeoutExpired:
        raise SystemExit(f"FAIL: the run did not end within {RUN_DEADLINE_S} s")
    if proc.returncode != 0:
        raise SystemExit(f"FAIL: the run ended with {proc.returncode}: {proc.stderr}")
    return [json.loads(line) for line in proc.stdout.splitlines()]


def check(failures, what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def notice_shown(png):
    return Image.open(png).convert("RGB").getpixel(NOTICE_CORNER) == NOTICE_FRAME


def silent_case(kerbwhack, scratch, env, shots, failures):
    server = SilentServer()
    try:
        lines = form_lines(server.port) + [
            "frames 30", "dump",
            f"screenshot {os.path.join(shots, 'form_sending.png')}",
            "click Image19", "dump",
            "click Image21", "dump",
            "quit"]
        dumps = run(kerbwhack, scratch, lines, env)
    finally:
        server.close()
    check(failures, "silent: dumps", len(dumps), 4)
    if len(dumps) != 4:
        return
    sending, later, clicked, closed = dumps
    for name, d in (("after the send", sending), ("30 frames on", later),
                    ("after a second click", clicked)):
        check(failures, f"silent, {name}: mail", d["mail"], "sending")
        check(failures, f"silent, {name}: layer shown", d["visible"]["hiscore"], True)
    check(failures, "silent: frames while sending", later["frame"] - sending["frame"], 30)
    check(failures, "silent: the sound of a click on the disabled send picture",
          clicked["sounds"], [])
    check(failures, "silent, closed: mail", closed["mail"], "idle")
    check(failures, "silent, closed: layer shown", closed["visible"]["hiscore"], False)
    check(failures, "silent, closed: texts", closed["edits"]["mail"], ADDRESS)


def accepting_case(kerbwhack, scratch, env, shots, failures):
    server = SmtpServer(scratch, "accepting")
    notice = os.path.join(shots, "menu_score_sent.png")
    later = os.path.join(scratch, "menu_later.png")
    try:
        dumps = run(kerbwhack, scratch, form_lines(server.port) + [
            "wait mail", "dump", f"screenshot {notice}",
            "wait 5000", f"screenshot {later}"], env)
    finally:
        server.close()
    check(failures, "accepting: dumps", len(dumps), 2)
    if len(dumps) != 2:
        return
    before, after = dumps
    check(failures, "accepting, before wait mail: mail", before["mail"], "sending")
    check(failures, "accepting: mail", after["mail"], "sent")
    check(failures, "accepting: the clock during wait mail", after["t"], before["t"])
    check(failures, "accepting: layer shown", after["visible"]["hiscore"], False)
    check(failures, "accepting: notice on the menu", notice_shown(notice), True)
    check(failures, "accepting: notice five seconds on", notice_shown(later), False)
    summary = {}
    if os.path.exists(server.out + ".summary"):
        with open(server.out + ".summary", encoding="utf-8") as f:
            summary = dict(line.rstrip("\n").split("\t", 1) for line in f)
    check(failures, "accepting: envelope sender", summary.get("mail_from"), ADDRESS)
    check(failures, "accepting: recipient", summary.get("rcpt"), COLLECTOR)


def refusing_case(kerbwhack, scratch, env, shots, failures):
    server = SmtpServer(scratch, "refusing", "--refuse-recipient", COLLECTOR)
    try:
        dumps = run(kerbwhack, scratch, form_lines(server.port) + [
            "wait mail", "dump", "frames 10", "dump",
            f"screenshot {os.path.join(shots, 'form_failed.png')}"], env)
    finally:
        server.close()
    check(failures, "refusing: dumps", len(dumps), 3)
    if len(dumps) != 3:
        return
    for d in dumps[1:]:
        if not d["mail"].startswith("failed: ") or len(d["mail"]) <= len("failed: "):
            failures.append(f"refusing: mail is {d['mail']!r}, expected a failure and its line")
        check(failures, "refusing: layer shown", d["visible"]["hiscore"], True)
        check(failures, "refusing: address kept", d["edits"]["mail"], ADDRESS)
        check(failures, "refusing: server kept", d["edits"]["smtp"],
              f"127.0.0.1:{server.port}")
    check(failures, "refusing: a message kept by the server", os.path.exists(server.out), False)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    kerbwhack = os.path.abspath(argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="kw-score-mail-") as scratch:
        shots = os.path.abspath(argv[2]) if len(argv) == 3 else scratch
        os.makedirs(shots, exist_ok=True)
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(scratch, "data"))
        env = dict(os.environ)
        for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_DATA_HOME", "share"), ("XDG_CACHE_HOME", "cache")):
            env[name] = os.path.join(scratch, sub)
        env.pop("KERBWHACK_SMTP_USER", None)
        env.pop("KERBWHACK_SMTP_PASSWORD", None)
        for case in (silent_case, accepting_case, refusing_case):
            case(kerbwhack, scratch, env, shots, failures)
    if failures:
        print("FAIL:\n  " + "\n  ".join(failures))
        return 1
    print("the score e-mail went through the form as expected with all three servers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
