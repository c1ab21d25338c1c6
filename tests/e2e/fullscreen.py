#!/usr/bin/python3
"""The game fullscreen on a 1920 x 1080 screen under Xvfb, with openbox as the window manager.

    fullscreen.py KERBWHACK OUTDIR

Started with --fullscreen, the 800 x 600 picture fills the screen's height (scaled 1.8 times,
1440 x 1080) centred between black bars, as an X screen capture shows; a click at the scaled
place of the menu's start button starts a game (the car shows in the play view); the game paused,
F11 turns it back into an 800 x 600 window whose heads-up exit and menu quit button work, and the
settings file remembers the window.
Captures go to OUTDIR. Exit code 0 when all went as a player expects, 1 otherwise, 77 when Xvfb,
openbox or xdotool is missing.
"""

import os
import sys
import time

from PIL import Image

from xsession import Failure, car_centre, mean_brightness, run_cases

SCREEN = (1920, 1080)
SCALE = SCREEN[1] / 600
PICTURE = (round((SCREEN[0] - 800 * SCALE) / 2), 0, round((SCREEN[0] + 800 * SCALE) / 2), 1080)
SLACK = 2  # pixels the linear filter may smear at the picture's edges


def lit_box(capture):
    """The smallest box holding every pixel that is not black (the bars are black)."""
    mask = capture.convert("L").point(lambda v: 255 if v > 12 else 0)
    return mask.getbbox()


def on_screen(x, y):
    """Where a point of the 800 x 600 picture lies on the fullscreen screen."""
    return round(PICTURE[0] + (x + 0.5) * SCALE), round((y + 0.5) * SCALE)


def picture_of(capture, name, outdir):
    """The fullscreen picture brought back to 800 x 600, for the checks made on a window."""
    shot = capture.crop(PICTURE).resize((800, 600), Image.BILINEAR)
    shot.save(os.path.join(outdir, name))
    return shot


def click_screen(s, x, y):
    s.xdo("mousemove", "--sync", str(x - 3), str(y))
    time.sleep(0.1)
    s.xdo("mousemove", "--sync", str(x), str(y))
    time.sleep(0.2)
    s.xdo("click", "1")
    time.sleep(0.4)


def check_bars(capture, what):
    box = lit_box(capture)
    if box is None:
        raise Failure(f"{what}: the screen is black")
    left, top, right, bottom = box
    print(f"{what}: the picture lies in x {left}..{right}, y {top}..{bottom}")
    if left < PICTURE[0] - SLACK or right > PICTURE[2] + SLACK:
        raise Failure(f"{what}: something is drawn in the black bars beside the picture")
    if (abs(left - PICTURE[0]) > SLACK or abs(right - PICTURE[2]) > SLACK or top > SLACK
            or bottom < SCREEN[1] - SLACK):
        raise Failure(f"{what}: the picture does not fill the screen's height, centred "
                      f"(expected x {PICTURE[0]}..{PICTURE[2]}, y 0..{SCREEN[1]})")


def play(s):
    s.start_window_manager()
    s.start_game("--fullscreen", size=SCREEN)
    time.sleep(1.5)

    click_screen(s, *on_screen(725, 566))  # "SKIP INTRO"
    x, y = on_screen(94, 570)
    s.xdo("mousemove", "--sync", str(x), str(y))  # the start picture's hover picture comes
    time.sleep(0.3)
    menu = s.capture()
    menu.save(os.path.join(s.outdir, "fullscreen-menu.png"))
    check_bars(menu, "the menu")
    if mean_brightness(picture_of(menu, "fullscreen-menu-picture.png", s.outdir),
                       (0, 0, 800, 150)) < 20:
        raise Failure("the menu did not appear after the click on SKIP INTRO")

    click_screen(s, x, y)
    time.sleep(0.5)
    arena = s.capture()
    arena.save(os.path.join(s.outdir, "fullscreen-arena.png"))
    check_bars(arena, "the arena")
    if car_centre(picture_of(arena, "fullscreen-arena-picture.png", s.outdir)) is None:
        raise Failure("no car in the play view after a click at the scaled start button")

    # Paused, so that no old lady escapes (and no life is lost) however slow the machine is.
    s.xdo("key", "p")
    s.xdo("key", "F11")
    for _ in range(50):
        x, y, w, h = s.geometry()
        if (w, h) == (800, 600):
            break
        time.sleep(0.1)
    else:
        raise Failure(f"F11 left the game at {w} x {h}, not an 800 x 600 window")
    time.sleep(0.5)
    s.origin = (x, y)
    window = s.screenshot("window-after-f11.png")
    if mean_brightness(window, (700, 0, 800, 600)) < 20:
        raise Failure("the window after F11 does not show the heads-up panel")

    s.quit_from_level()  # the heads-up exit also ends the pause
    with open(os.path.join(s.env["XDG_CONFIG_HOME"], "kerbwhack", "kerbwhack.conf")) as f:
        if "fullscreen=false" not in f.read().replace(" ", ""):
            raise Failure("the settings file does not remember the window chosen with F11")


def main(argv):
    return run_cases(argv, __doc__, [play],
                     tools=("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import"),
                     screen=f"{SCREEN[0]}x{SCREEN[1]}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
