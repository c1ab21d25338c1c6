#!/usr/bin/python3
"""The score e-mail in a real window under Xvfb: the window goes on while a send waits on a
server that never answers, and neither the form's close button nor the end of the game waits for
the send.

    score_mail_window.py KERBWHACK OUTDIR

With real clicks and typing (xdotool): the hi-score screen, the samples emptied by the send
picture, an address and 127.0.0.1:PORT of a silent listener typed, and sent. While the send
hangs, the status band shows, and text typed into the address box appears (the window answers
its input). The layer's close button then brings the main menu back at once. A second send is
left hanging and the game is ended with SIGTERM, as a desktop closes it: it must end with exit
code 0 within the test's deadline of 10 seconds (a guard against a window that waits for the
send, not a measurement). Screenshots go to OUTDIR. Exit code 0 when all went so, 1 otherwise,
77 when Xvfb or xdotool is missing.
"""

import os
import subprocess
import sys
import time

from xsession import ROOT, Failure, run_cases

sys.path.insert(0, os.path.join(ROOT, "tests", "mail"))
from silent_server import SilentServer  # noqa: E402

END_DEADLINE_S = 10
# Window coordinates: the form Panel11 lies at 190, 155 in the hi-score layer.
SEND = (538, 339)          # Image19 at 320, 168 (57 x 33)
MAIL_BOX = (306, 293)      # `mail` at 16, 128 (217 x 21)
SMTP_BOX = (306, 349)      # `smtp` at 16, 184 (217 x 21)
CLOSE = (778, 18)          # Image21 at 768, 8 (21 x 21)
BAND_RULE = (210, 399)     # the status band's orange rule, at 6..398, 244 in the form
BAND_RULE_COLOUR = (255, 128, 0)
MAIL_TEXT_AREA = (208, 285, 420, 302)


def band_shown(shot):
    return shot.getpixel(BAND_RULE) == BAND_RULE_COLOUR


def open_form(s):
    s.move(240, 570)  # the resting hi-score picture: its hover picture appears over it
    s.click(240, 570)
    time.sleep(0.3)


def type_text(s, text):
    s.xdo("type", "--delay", "30", text)
    time.sleep(0.3)


def send(s, port):
    s.click(*SEND)  # the first click empties the sample texts
    s.click(*MAIL_BOX)
    type_text(s, "player@example.net")
    s.click(*SMTP_BOX)
    type_text(s, f"127.0.0.1:{port}")
    s.click(*SEND)
    time.sleep(0.5)


def play(s, server):
    s.start_game("--scale", "1")
    time.sleep(1.5)
    s.click(725, 566)  # "SKIP INTRO"
    open_form(s)
    send(s, server.port)

    sending = s.screenshot("score-mail-sending.png")
    if not band_shown(sending):
        raise Failure("no status band on the form while the send hangs")
    before = sending.crop(MAIL_TEXT_AREA).tobytes()
    s.click(*MAIL_BOX)
    s.xdo("key", "End")
    type_text(s, "xyz")
    typed = s.screenshot("score-mail-typed-while-sending.png")
    if typed.crop(MAIL_TEXT_AREA).tobytes() == before:
        raise Failure("text typed while the send hangs did not appear: the window stands still")
    if not band_shown(typed):
        raise Failure("the status band went away while the send still hangs")

    s.click(*CLOSE)
    closed = s.screenshot("score-mail-closed.png")
    if band_shown(closed):
        raise Failure("the form's close button did not bring the main menu back")

    open_form(s)
    send(s, server.port)
    if not band_shown(s.screenshot("score-mail-sending-again.png")):
        raise Failure("no status band on the second send")
    s.game.terminate()
    try:
        code = s.game.wait(timeout=END_DEADLINE_S)
    except subprocess.TimeoutExpired:
        raise Failure(f"the game did not end within {END_DEADLINE_S} s while a send hung")
    if code != 0:
        raise Failure(f"the game ended with exit code {code}")


def hanging_send(s):
    s.env.pop("KERBWHACK_SMTP_USER", None)
    s.env.pop("KERBWHACK_SMTP_PASSWORD", None)
    server = SilentServer()
    try:
        play(s, server)
    finally:
        s.stop()
        server.close()
    print("the score e-mail left the real window going")


def main(argv):
    return run_cases(argv, __doc__, [hanging_send])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
