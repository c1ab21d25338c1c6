"""A player that watches the game's window on the real X screen and drives with real keys, for
the kept sessions that open-loop moves cannot play: an arena level's quota in real time and a
street level to its end.

It reads the window's picture straight from the X server (python3-xlib, a few milliseconds a
grab), finds the car and the old lady by the colours of their sprites, and presses keys through
one long-running `xdotool -`, which takes its commands on standard input and sends each at once
(a new xdotool for every key would come a frame or two late). What it sees is all it goes by: it
corrects its heading and its line on the car it sees, as a player does.

Arena: the car keeps to a line just below the field's top edge, above the bomb rows, at heading
0, and runs left and right under each old lady as she comes down from the top (fastest speed).
A car that starts a level below the line climbs to it first: a short turn up and back.
Street: the car keeps to the lane above the bombs and holds itself under the old lady, slowly
until enough of them are run over, then fast to the street's end.
"""

import math
import subprocess
import time

import numpy as np
from xscreen import Screen
from xsession import Failure

FRAME = 1 / 60  # the game's frame ticks
LOOK = 1 / 90  # how often the player looks while it plays: more than once a frame, no more

# Where the window's controls lie, in picture coordinates.
SPEED = {"slow": (713, 32), "normal": (737, 32), "fast": (761, 32), "fastest": (786, 32)}
HUD_PROBE = (730, 460)  # on the heads-up exit button: covered by the transition overlay

# The arena's line: its car centres (field coordinates). From y 332 down a car touches the
# bombs of the rows at y 360 (levels 2 and 3); at 290 the top edge stops it moving sideways.
LINE_LOW, LINE_HIGH = 298, 328
LINE = 314
EDGE_LOW, EDGE_HIGH = 294, 330  # a car beyond these is steered back to the line at once
CHASE_X = (104, 596)  # the car's centre stays off the field's side edges

# The street's lane above the bombs (they ride at y 340..362, the car is 40 high): the car's
# top edge. An old lady leaves the street upwards at y 239, out of the reach of a car at 290.
LANE_LOW, LANE_HIGH = 290, 297


class Keys:
    """The keyboard, held and released through one xdotool reading its commands from a pipe."""

    def __init__(self, env, origin):
        self.proc = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     text=True)
        self.origin = origin
        self.held = set()

    def send(self, *lines):
        self.proc.stdin.write("".join(line + "\n" for line in lines))
        self.proc.stdin.flush()

    def hold(self, *names):
        """Exactly these keys held from now on."""
        wanted = set(names)
        lines = [f"keyup --delay 0 {k}" for k in sorted(self.held - wanted)]
        lines += [f"keydown --delay 0 {k}" for k in sorted(wanted - self.held)]
        if lines:
            self.send(*lines)
        self.held = wanted

    def press(self, name):
        self.send(f"keydown --delay 0 {name}")
        self.held.add(name)

    def release(self, name):
        self.send(f"keyup --delay 0 {name}")
        self.held.discard(name)

    def click(self, x, y):
        """A click at picture coordinates: the pointer moved there in two steps (the window
        sees a movement ending on the point), then the left button."""
        ox, oy = self.origin
        self.send(f"mousemove {ox + x - 2} {oy + y}", "sleep 0.03",
                  f"mousemove {ox + x} {oy + y}", "sleep 0.03", "click 1")

    def close(self):
        self.hold()
        self.proc.stdin.close()
        self.proc.wait(timeout=10)


def channels(pixels):
    """Red, green and blue of grabbed pixels, as signed numbers to take one from another."""
    return (pixels[..., 2].astype(np.int16), pixels[..., 1].astype(np.int16),
            pixels[..., 0].astype(np.int16))


def car_mask(pixels):
    """The car's blue body, its light and dark flanks and its roof."""
    r, g, b = channels(pixels)
    return (b >= 110) & (b - r >= 80) & (b - g >= 50)


def lady_mask(pixels):
    """The old lady's purple coat."""
    r, g, b = channels(pixels)
    return (b - g >= 40) & (r - g >= 18) & (b > r) & (b >= 90)


def blob(mask, min_pixels, near=70):
    """The pixels of the one thing the mask shows, as arrays of x and y, or None when there are
    too few: those within `near` of their median, so that a few stray pixels elsewhere (where
    the car's edge meets the asphalt) do not pull it."""
    ys, xs = np.nonzero(mask)
    if len(xs) < min_pixels:
        return None
    mx, my = np.median(xs), np.median(ys)
    keep = (np.abs(xs - mx) < near) & (np.abs(ys - my) < near)
    if keep.sum() < min_pixels:
        return None
    return xs[keep], ys[keep]


def heading_of(xs, ys):
    """The car picture's long axis in degrees, clockwise on the screen, from -90 to 90."""
    dx, dy = xs - xs.mean(), ys - ys.mean()
    along = (dx * dx).mean() - (dy * dy).mean()
    return 0.5 * math.degrees(math.atan2(2 * (dx * dy).mean(), along))


def heading_step(reading):
    """The heading (a multiple of 4 degrees, from -48 to 48: the fastest speed's turn step)
    whose car picture reads nearest to `reading`. The picture turns in 256ths of a full turn,
    its angle truncated, so -4 degrees shows as -5.6 and 4 as 2.8."""

    def shown(h):
        a = int((h % 360) * 255 / 360)
        return (a - 256 if a >= 128 else a) * 360 / 256

    return min(range(-48, 49, 4), key=lambda h: abs(shown(h) - reading))


class Car:
    def __init__(self, x, y, heading):
        self.x, self.y, self.heading = x, y, heading


class Player:
    """Plays levels in the window of `session` (an xsession.Session with the game started)."""

    def __init__(self, session, log=None):
        display_name = session.env["DISPLAY"]
        self.screen = Screen(display_name, session.origin)
        self.keys = Keys(session.env, session.origin)
        self.log = log or (lambda text: None)
        self.speed = None
        self.next_look = 0.0
        self.car_near = None  # where in the last grab the car was seen

    def close(self):
        self.keys.close()
        self.screen.close()

    # ---- what the player sees ----

    def playing(self):
        """True while the play view and its heads-up panel show (no overlay, no menu)."""
        b, g, r, _ = (int(v) for v in self.screen.grab(*HUD_PROBE, 1, 1)[0, 0])
        return r > 200 and 150 < g < 250 and b < 100

    def street_shown(self):
        """The street's kerb runs across the whole view at y 447..450; the arena has none."""
        row = self.screen.grab(0, 448, 700, 1)[0, :, :3]
        return (row.min(axis=1) > 200).mean() > 0.9

    def look(self, top, height):
        """The mean place of the car's pixels and the middle of the old lady's coat, both in
        picture coordinates, in the strip of the view from `top` down; None for what is not in
        sight."""
        pixels = self.screen.grab(0, top, 700, height)
        car, left, up = self.find_car(pixels)
        lady = self.find_lady(pixels)
        return car, (left, up + top), None if lady is None else (lady[0], lady[1] + top)

    def look_arena(self):
        """The car (its centre, in field coordinates with the view at its top) and the old lady
        (her centre x and her top y), or None for what is not in sight."""
        car, (left, up), lady = self.look(225, 215)
        seen_car = None
        if car is not None:
            xs, ys = car
            # The picture's centre sits a pixel left of and two above the car's position.
            seen_car = Car(xs.mean() + left + 0.7, ys.mean() + up + 2.0, heading_of(xs, ys))
        return seen_car, None if lady is None else (lady[0] + 0.6, lady[1] - 33)

    def find_car(self, pixels):
        """The car's pixels, looked for first around where it was last seen (a look costs
        the game less processor time that way), and the corner of the part looked at."""
        if self.car_near is not None:
            x, y = self.car_near
            left, up = max(0, x - 80), max(0, y - 70)
            car = blob(car_mask(pixels[up:y + 70, left:x + 80]), 400)
            if car is not None:
                self.car_near = (int(car[0].mean()) + left, int(car[1].mean()) + up)
                return car, left, up
        car = blob(car_mask(pixels), 400)
        self.car_near = None if car is None else (int(car[0].mean()), int(car[1].mean()))
        return car, 0, 0

    @staticmethod
    def find_lady(pixels):
        """The middle of the old lady's coat in the grabbed pixels (every second pixel looked
        at: she is large), or None."""
        lady = blob(lady_mask(pixels[::2, ::2]), 40, near=20)
        if lady is None:
            return None
        return 2 * float(np.median(lady[0])), 2 * float(np.median(lady[1]))

    def look_street(self):
        """The car's top-left corner and the old lady's top-left corner, both in view
        coordinates (the street's x less the view's), or None for what is not in sight."""
        car, (left, up), lady = self.look(200, 280)
        seen_car = None
        if car is not None:
            xs, ys = car
            seen_car = (xs.mean() + left - 40.3, ys.mean() + up - 21.9)
        return seen_car, None if lady is None else (lady[0] - 29, lady[1] - 33)

    def pace(self):
        """Sleeps out the rest of the look's period: the processor is the game's meanwhile."""
        now = time.monotonic()
        if self.next_look > now:
            time.sleep(self.next_look - now)
        self.next_look = max(now, self.next_look) + LOOK

    # ---- controls ----

    def set_speed(self, name):
        if self.speed != name:
            self.keys.click(*SPEED[name])
            time.sleep(0.08)
            self.speed = name

    def wait_until(self, condition, timeout, what):
        end = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > end:
                raise Failure(f"{what} did not come within {timeout} s")
            time.sleep(0.02)

    def wait_for_play(self, timeout=20):
        self.keys.hold()
        self.wait_until(self.playing, timeout, "the play view")
        time.sleep(0.05)

    # ---- the arena ----

    def arena_level(self):
        """Plays an arena level until the overlay of its end (or of a lost life) covers it."""
        self.speed = None
        self.set_speed("fastest")
        car = self.wait_for_car()
        if car is None:
            return
        if not LINE_LOW <= car.y <= LINE_HIGH:
            self.climb_to_line(car)
        self.chase()

    def wait_for_car(self, timeout=3):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.playing():
                return None
            car, _ = self.look_arena()
            if car is not None:
                return car
            time.sleep(0.01)
        raise Failure("no car in the arena")

    def climb_to_line(self, car):
        """From a car standing at heading 0 below the line: a turn up and at once back, which
        leaves it on the line at heading 0 (give or take a step, which the chase corrects).
        At the fastest speed (5 pixels and 4 degrees a frame) a turn up to the angle a and back
        lifts the car by 143 (1 - cos a) pixels: some 40 degrees from the start of a level
        (y 350), 27 from the start of a game (y 330). The key comes up a frame after the
        picture shows the angle, so it is let go 4 degrees early."""
        lift = car.y - LINE
        peak = math.degrees(math.acos(max(-1.0, 1 - lift / 143)))
        self.log(f"climb from y {car.y:.0f}: up to {peak:.0f} degrees")
        self.keys.hold("Up", "Left")
        car = self.follow(lambda c: c.heading <= 4 - peak, 0.6)
        self.keys.hold("Up", "Right")
        car = self.follow(lambda c: c.heading >= -6, 0.6)
        self.keys.hold("Up")
        if car is not None:
            self.log(f"on the line at y {car.y:.0f}, heading {car.heading:.1f}")

    def follow(self, done, timeout):
        """Watches the car until `done(car)` or the timeout; the last car seen."""
        end = time.monotonic() + timeout
        car = None
        while time.monotonic() < end:
            seen, _ = self.look_arena()
            if seen is not None:
                car = seen
                if done(car):
                    break
            time.sleep(0.002)
        return car

    def tap(self, name):
        """One frame's worth of a steering key while the throttle or the brake is held."""
        self.keys.press(name)
        time.sleep(FRAME * 0.8)
        self.keys.release(name)

    def chase(self):
        """Left and right along the line under the old lady until the level's end: the throttle
        drives right, the brake stops and then backs left, at the same speed. The car passes to
        and fro under her while she comes down into its reach."""
        going = "Up"
        last_steer = 0.0
        readings = []
        while self.playing():
            car, lady = self.look_arena()
            if car is None:  # exploding, or between two pictures
                self.keys.hold()
                self.pace()
                continue
            if lady is not None and lady[1] <= car.y + 12:
                target = min(max(lady[0], CHASE_X[0]), CHASE_X[1])
            else:
                target = (CHASE_X[0] + CHASE_X[1]) / 2
            dx = target - car.x
            if dx > 30 or car.x < CHASE_X[0]:
                going = "Up"
            elif dx < -30 or car.x > CHASE_X[1]:
                going = "Down"
            self.keys.hold(going)
            readings = (readings + [car.heading])[-5:]
            now = time.monotonic()
            if len(readings) < 5 or now - last_steer < 0.2:
                self.pace()
                continue
            steer = self.line_steer(car, heading_step(sorted(readings)[2]), going, abs(dx) > 80)
            if steer is not None:
                self.log(f"steer {steer} at x {car.x:.0f} y {car.y:.0f}, heading "
                         f"{heading_step(sorted(readings)[2])} ({going})")
                self.tap(steer)
                last_steer = now
                readings = []
            self.pace()
        self.keys.hold()

    @staticmethod
    def line_steer(car, heading, going, traversing):
        """The steering key that brings the heading towards the line's, or None. The line is
        flat; a car off it in height is given a slope of 8 degrees while it travels far."""
        wanted = 0
        urgent = not EDGE_LOW <= car.y <= EDGE_HIGH  # by the bombs' rows or the top edge
        if (traversing or urgent) and car.y > LINE_HIGH:  # up: forward at a negative heading,
            wanted = -8 if going == "Up" else 8  # back at a positive one
        elif (traversing or urgent) and car.y < LINE_LOW:
            wanted = 8 if going == "Up" else -8
        if heading == wanted:
            return None
        more = heading < wanted  # the heading grows clockwise: forward right, backing left
        if going == "Up":
            return "Right" if more else "Left"
        return "Left" if more else "Right"

    # ---- the street ----

    def street_level(self, enough=15):
        """Keeps to the lane above the bombs and holds the car under each old lady until the
        street's end (the overlay). Slow, so that she takes her time crossing, until it has
        seen `enough` of them run over (the level's quota: the game counts one in every frame
        until the next one is placed, so never fewer than seen here); then the fastest speed
        and the car at the front of the view, on to the street's end."""
        self.speed = None
        self.set_speed("slow")
        hits = 0
        last = None  # the old lady last seen: x, y, and whether the car had her in reach
        counted = 0.0  # when the last one run over was counted
        while self.playing():
            car, lady = self.look_street()
            if car is None:
                self.keys.hold()
                self.pace()
                continue
            x, y = car
            if lady is not None:
                # In reach, or about to be: the game runs her over in the first frame she is,
                # so the last look before often saw her a step short of it.
                in_reach = x - 60 <= lady[0] <= x + 80 and y - 47 <= lady[1] <= y + 42
                if last is not None and (abs(lady[0] - last[0]) > 40 or
                                         abs(lady[1] - last[1]) > 25):
                    # She went while in reach: run over, the next one came. The next cannot
                    # be in reach so soon (a grab may catch a picture half drawn).
                    if last[2] and time.monotonic() - counted > 0.2:
                        hits += 1
                        counted = time.monotonic()
                        self.log(f"street: {hits} run over")
                last = (lady[0], lady[1], in_reach)
            if hits >= enough and self.speed != "fastest":
                self.set_speed("fastest")
            keys = []
            if y < LANE_LOW:
                keys.append("Right")
            elif y > LANE_HIGH:
                keys.append("Left")
            if self.speed == "fastest":
                target = 596
            elif lady is not None:
                target = min(max(lady[0] - 10, 8), 596)
            else:
                target = 300
            if target > x + 6:
                keys.append("Up")
            elif target < x - 6:
                keys.append("Down")
            self.keys.hold(*keys)
            self.pace()
        self.keys.hold()
