#!/usr/bin/python3
"""The game in a real window under Xvfb, played with real X key presses and clicks (xdotool).

    real_window.py KERBWHACK OUTDIR

The intro is skipped with a click on "SKIP INTRO", a game is started from the menu's start
button with the mouse, the car is driven with the Up key, and the game is left through the
heads-up panel's exit and the menu's quit button. Screenshots of the intro, the menu and the
arena go to OUTDIR; the car's place is read from the arena screenshots (the pixels of its blue
body) to see that it moved. Exit code 0 when all went as a player expects, 1 otherwise, 77 when
Xvfb or xdotool is missing.
"""

import sys
import time

from xsession import Failure, car_centre, mean_brightness, run_cases


def play(s):
    s.start_game()
    time.sleep(1.5)

    intro = s.screenshot("intro.png")
    # The intro panel is black around the video, which shows the title.
    if mean_brightness(intro, (0, 0, 800, 150)) > 20:
        raise Failure("the intro does not show: the top of the window is not black")

    s.click(725, 566)  # "SKIP INTRO" at (696, 560)
    s.move(94, 570)  # the resting start picture: its hover picture appears over it
    menu = s.screenshot("menu.png")
    if mean_brightness(menu, (0, 0, 800, 150)) < 20:
        raise Failure("the menu did not appear after the click on SKIP INTRO")

    s.click(94, 570)  # the hover picture takes the click: a game starts
    time.sleep(0.5)
    before = s.screenshot("arena-start.png")
    start = car_centre(before)
    if start is None:
        raise Failure("no car in the arena after the start button was clicked")

    s.hold_key("Up", 2.0)
    after = s.screenshot("arena-driven.png")
    end = car_centre(after)
    if end is None:
        raise Failure("the car is gone after driving")
    print(f"car from ({start[0]:.0f}, {start[1]:.0f}) to ({end[0]:.0f}, {end[1]:.0f})")
    if end[0] - start[0] < 40:
        raise Failure("the car did not drive forward (to the right) while Up was held")

    s.quit_from_level()


def main(argv):
    return run_cases(argv, __doc__, [play])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
