#!/usr/bin/python3
"""Sprites of the play view: the car, the old lady and her marker at the view's edge, blood
splats, bombs, the headlight cone and the explosion frames (drawn in explosion_art)."""

import math

import numpy as np
from PIL import Image

import kwart
from explosion_art import explosion_frames
from kwart import LIME, P, Canvas, shade


def rotate(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def rect_pts(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


# ---------------------------------------------------------------------------------------------
# The car: 82 x 47, front to the right.

def car(steer=0, reversing=False):
    """steer: +1 wheels turned right (clockwise on screen), -1 left, 0 straight."""
    c = Canvas(82, 47)
    body, hi, lo = P["car"], P["car_hi"], P["car_lo"]
    tyre, rim = (20, 20, 22), (96, 96, 104)
    # Wheels first, so the body covers their inner halves; the front pair turns.
    for wx, wy, front in ((17, 6.5, False), (17, 40.5, False), (63, 6.5, True),
                          (63, 40.5, True)):
        ang = 28 * steer if front else 0
        c.poly(rotate(rect_pts(wx - 7.5, wy - 4, wx + 7.5, wy + 4), wx, wy, ang), tyre)
        c.poly(rotate(rect_pts(wx - 5, wy - 1.3, wx + 5, wy + 1.3), wx, wy, ang), rim)
    # Bumpers, then the body with its darker outline.
    c.rect((0.5, 10, 6, 37), (150, 150, 160), radius=3)
    c.rect((76, 10, 81.5, 37), (170, 170, 180), radius=3)
    c.rect((2, 5.5, 80, 41.5), (8, 22, 50), radius=10)
    c.rect((3, 6.5, 79, 40.5), body, radius=9)
    c.rect((5, 8, 77, 14), hi, radius=5)  # light on the upper flank
    c.rect((5, 33, 77, 39), lo, radius=5)
    c.rect((5, 12, 77, 35), body, radius=4)
    # Racing stripes along the length.
    for y in (19.5, 25.5):
        c.rect((4, y, 78, y + 2.5), (246, 240, 228))
    # Windscreen, roof, rear window.
    c.poly([(45, 10.5), (57, 13), (57, 34), (45, 36.5)], P["glass"])
    c.poly([(47.5, 12.5), (55, 14.5), (55, 20), (47.5, 18.5)], (130, 160, 200))
    c.rect((22, 11.5, 45, 35.5), shade(body, 1.15), radius=3)
    c.rect((24, 13.5, 43, 33.5), shade(body, 1.28), radius=3)
    for y in (19.5, 25.5):
        c.rect((24, y, 43, y + 2.5), (255, 250, 240))
    c.poly([(13, 12.5), (22, 11.5), (22, 35.5), (13, 34.5)], P["glass"])
    c.line([(16, 15), (16, 32)], (90, 110, 140), 0.8)
    # Door lines and mirrors.
    c.line([(33, 7), (33, 11.5)], lo, 0.7)
    c.line([(33, 35.5), (33, 40)], lo, 0.7)
    c.ellipse((47, 3, 52.5, 7.5), lo)
    c.ellipse((47, 39.5, 52.5, 44), lo)
    # Headlights at the front, lamps at the back.
    for y in (8.5, 33.5):
        c.rect((75.5, y, 79.5, y + 5), (255, 246, 196), radius=1.5)
    for y in (8, 33.5):
        c.rect((2.5, y, 6, y + 5.5), (210, 24, 20), radius=1.5)
        if reversing:
            c.rect((2.5, y + 1.5, 5, y + 4), (255, 255, 255), radius=1)
    img = c.keyed()
    if reversing:
        glow(img, [(3, 10.7), (3, 36.2)], (255, 255, 240), 4.5)
    return img


def glow(img, points, colour, radius):
    """Adds a soft halo around points of a keyed sprite, only on the sprite's own pixels."""
    a = np.asarray(img).astype(np.float64)
    key = np.all(a == np.array(LIME, np.float64), axis=2)
    yy, xx = np.mgrid[0:img.height, 0:img.width]
    g = np.zeros(key.shape)
    for x, y in points:
        g = np.maximum(g, np.exp(-((xx - x) ** 2 + (yy - y) ** 2) / (2 * radius ** 2)))
    g = g[..., None] * 0.85
    out = a * (1 - g) + np.array(colour, np.float64) * g
    out[key] = LIME
    img.paste(Image.fromarray(out.clip(0, 255).astype(np.uint8), "RGB"))


# ---------------------------------------------------------------------------------------------
# The old lady, 60 x 60: seen from above and a little from the front, headscarf, coat, handbag
# and stick. facing_down: walking down the screen (her face shows), else walking up.

SCARF, SCARF_DOT = (196, 40, 72), (250, 222, 232)
COAT, COAT_LO, COAT_HI = (118, 84, 150), (84, 58, 110), (150, 116, 182)
SKIN, SKIN_LO = (238, 196, 164), (204, 156, 124)
BAG = (70, 40, 24)
SHOE = (40, 30, 28)
HAIR = (206, 206, 214)


def old_lady(facing_down, step):
    c = Canvas(60, 60)
    cx = 30
    f = 1 if step == 0 else -1  # which foot is forward
    # Soft shadow under her.
    c.ellipse((cx - 14, 48, cx + 14, 57), (0, 0, 0, 70))
    # Feet and stockings, stepping.
    for side in (-1, 1):
        fwd = 3 * f * side
        fy = 50 + (fwd if facing_down else -fwd)
        c.rect((cx + side * 5 - 3, 40, cx + side * 5 + 3, fy), (190, 170, 150))
        c.ellipse((cx + side * 5 - 4, fy - 2, cx + side * 5 + 4, fy + 4), SHOE)
    # Walking stick on her right hand side, swinging with her steps.
    sx = cx + (15 if facing_down else -15)
    c.line([(sx, 27), (sx + 2 * f, 54)], (110, 70, 36), 1.6)
    c.ellipse((sx + 2 * f - 1.5, 52.5, sx + 2 * f + 1.5, 55.5), (60, 40, 24))
    # The coat: a wide bell from the shoulders down.
    c.poly([(cx - 11, 22), (cx + 11, 22), (cx + 15, 46), (cx - 15, 46)], COAT)
    c.poly([(cx - 11, 22), (cx - 4, 22), (cx - 6, 46), (cx - 15, 46)], COAT_LO)
    c.poly([(cx + 3, 22), (cx + 9, 22), (cx + 11, 46), (cx + 5, 46)], COAT_HI)
    c.line([(cx - 15, 46), (cx + 15, 46)], shade(COAT_LO, 0.8), 1.2)
    # Arms, one carrying the handbag.
    bag_side = -1 if facing_down else 1
    for side in (-1, 1):
        swing = 2 * f * side
        c.line([(cx + side * 11, 24), (cx + side * 14, 36 + swing)], COAT_LO, 4)
        c.ellipse((cx + side * 14 - 2.5, 35 + swing, cx + side * 14 + 2.5, 40 + swing), SKIN)
    bx = cx + bag_side * 16
    c.line([(bx - 3, 33), (bx, 29), (bx + 3, 33)], (40, 24, 16), 1.2)
    c.rect((bx - 5, 33, bx + 5, 42), BAG, radius=2)
    c.rect((bx - 4, 34, bx + 4, 36), (110, 70, 44), radius=1)
    c.rect((bx - 1, 36.5, bx + 1, 38), (220, 190, 80))
    if facing_down:
        face_front(c, cx)
    else:
        # From behind: the scarf covers the whole head, its knot ends hang on the coat.
        c.ellipse((cx - 9, 5, cx + 9, 24), SCARF)
        c.poly([(cx - 3, 21), (cx + 3, 21), (cx + 4, 30), (cx, 27), (cx - 4, 30)], SCARF)
        c.ellipse((cx - 7, 7, cx + 5, 13), shade(SCARF, 1.18))
        dots = [(-5, 9), (1, 8), (6, 11), (-6, 16), (0, 14), (6, 18), (-2, 20)]
        for dx, dy in dots:
            c.ellipse((cx + dx - 1, dy - 1, cx + dx + 1, dy + 1), SCARF_DOT)
    return c.keyed()


def face_front(c, cx):
    """Her head seen from the front, centred on column cx, rows 5..28: the face under the
    scarf, round glasses, the scarf knotted under the chin."""
    c.ellipse((cx - 9, 5, cx + 9, 24), SCARF)
    c.ellipse((cx - 6, 11, cx + 6, 23), SKIN)
    c.ellipse((cx - 6, 11, cx + 6, 14), HAIR)
    for gx in (-3, 3):
        c.ellipse((cx + gx - 2.4, 15, cx + gx + 2.4, 19), (60, 60, 70), None)
        c.ellipse((cx + gx - 1.6, 15.8, cx + gx + 1.6, 18.2), (230, 236, 240))
        c.ellipse((cx + gx - 0.6, 16.4, cx + gx + 0.6, 17.6), (40, 40, 50))
    c.line([(cx - 1, 17), (cx + 1, 17)], (60, 60, 70), 0.6)
    c.line([(cx - 2, 21), (cx + 2, 21)], (170, 80, 80), 0.8)
    c.ellipse((cx - 7, 18.5, cx - 4, 21), (240, 160, 150))
    c.ellipse((cx + 4, 18.5, cx + 7, 21), (240, 160, 150))
    c.poly([(cx - 3, 23), (cx + 3, 23), (cx + 5, 28), (cx, 25.5), (cx - 5, 28)], SCARF)
    for dx, dy in [(-6, 9), (0, 7), (6, 9), (-8, 15), (8, 15)]:
        c.ellipse((cx + dx - 1, dy - 1, cx + dx + 1, dy + 1), SCARF_DOT)


class Scaled:
    """Draws on a canvas with every coordinate scaled by k and then moved by (ox, oy)."""

    def __init__(self, c, k, ox, oy):
        self.c, self.k, self.ox, self.oy = c, k, ox, oy

    def pt(self, x, y):
        return self.ox + x * self.k, self.oy + y * self.k

    def ellipse(self, box, fill, outline=None, width=1):
        self.c.ellipse(self.pt(*box[:2]) + self.pt(*box[2:]), fill, outline, width * self.k)

    def poly(self, pts, fill, outline=None):
        self.c.poly([self.pt(x, y) for x, y in pts], fill, outline)

    def line(self, pts, fill, width=1):
        self.c.line([self.pt(x, y) for x, y in pts], fill, width * self.k)


# ---------------------------------------------------------------------------------------------
# Her marker, 32 x 44, shown at the play view's edge while she walks outside it: her head in a
# round badge with an arrow pointing towards her (up: she is above the view, else below).

def marker(up):
    c = Canvas(32, 44)
    cx = 16
    by = 28 if up else 16  # the badge's centre
    tip, base = (0.5, 16) if up else (43.5, 28)
    inward = 1 if up else -1  # from the tip towards the badge
    outline = P["window_lo"]
    c.poly([(cx - 9.5, base), (cx + 9.5, base), (cx, tip)], outline)
    c.poly([(cx - 7, base), (cx + 7, base), (cx, tip + 2.6 * inward)], P["orange"])
    c.poly([(cx - 3, base), (cx + 3.5, base), (cx + 0.5, tip + 5 * inward)], P["yellow"])
    c.ellipse((0.5, by - 15.5, 31.5, by + 15.5), outline)
    c.ellipse((2, by - 14, 30, by + 14), P["orange"])
    c.ellipse((4, by - 12, 28, by + 12), P["white"])
    k = 1.05
    face_front(Scaled(c, k, cx - 30 * k, by - 16.8 * k), 30)
    return c.keyed()


# ---------------------------------------------------------------------------------------------
# Blood splats, 60 x 60: a pool with splashes thrown outwards, darker where it is thick.

def splat(seed):
    r = np.random.default_rng(1000 + seed)
    n = 240
    yy, xx = np.mgrid[0:n, 0:n] / 4.0
    field = np.zeros((n, n))
    cx, cy = 30 + r.uniform(-3, 3), 30 + r.uniform(-3, 3)
    for _ in range(6):  # the pool
        bx, by = cx + r.normal(0, 4), cy + r.normal(0, 4)
        rad = r.uniform(4, 7.5)
        field += np.exp(-((xx - bx) ** 2 + (yy - by) ** 2) / (2 * rad ** 2))
    for _ in range(r.integers(8, 14)):  # streaks and drops thrown outwards
        ang = r.uniform(0, 2 * math.pi)
        dist = r.uniform(14, 27)
        for k in range(5):
            t = dist * (0.45 + 0.14 * k)
            bx, by = cx + math.cos(ang) * t, cy + math.sin(ang) * t
            rad = r.uniform(0.9, 2.4) * (1.2 - 0.15 * k)
            field += 0.9 * np.exp(-((xx - bx) ** 2 + (yy - by) ** 2) / (2 * rad ** 2))
    for _ in range(r.integers(8, 15)):  # loose drops
        bx, by = cx + r.normal(0, 13), cy + r.normal(0, 13)
        rad = r.uniform(0.6, 1.5)
        field += np.exp(-((xx - bx) ** 2 + (yy - by) ** 2) / (2 * rad ** 2))
    field = np.clip(field, 0, 3)
    alpha = np.clip((field - 0.5) * 6, 0, 1)
    depth = np.clip((field - 0.5) / 1.6, 0, 1)[..., None]
    light, dark = np.array(P["blood"], float) * 1.25, np.array(P["blood_dark"], float)
    col = light * (1 - depth) + dark * depth
    # A wet gleam on the thick part.
    gleam = np.exp(-((xx - cx + 4) ** 2 + (yy - cy + 4) ** 2) / 8.0)[..., None] * depth
    col = col + gleam * np.array([110, 40, 40])
    rgba = np.concatenate([col, alpha[..., None] * 255], axis=2)
    small = Image.fromarray(rgba.clip(0, 255).astype(np.uint8), "RGBA")
    arr = np.asarray(small).astype(np.float64)
    a = arr[..., 3:4] / 255
    pre = (arr[..., :3] * a).reshape(60, 4, 60, 4, 3).mean(axis=(1, 3))
    al = a.reshape(60, 4, 60, 4, 1).mean(axis=(1, 3))
    col = np.where(al > 0, pre / np.maximum(al, 1e-9), 0)
    return kwart.keyed_from_rgba(np.concatenate([col, al * 255], axis=2), threshold=0.5)


# ---------------------------------------------------------------------------------------------
# Bombs, 22 x 22: a round bomb of its own colour, fuse burning (phase 0) or dark (phase 1).

BOMB_COLOURS = [(34, 34, 40), (44, 70, 38), (88, 24, 22), (28, 38, 84), (84, 86, 92)]


def bomb(kind, lit):
    c = Canvas(22, 22)
    body = BOMB_COLOURS[kind]
    c.ellipse((1.2, 4.2, 19.8, 22), (200, 196, 180))  # a pale rim: seen on dark asphalt
    c.ellipse((2, 5, 19, 21.5), shade(body, 0.5))
    c.ellipse((2.5, 5.5, 18.5, 21), body)
    c.ellipse((5, 8, 11, 13), shade(body, 2.2) if kind != 0 else (110, 110, 124))
    c.ellipse((6, 9, 8.5, 11), (230, 230, 235))
    c.rect((8, 3, 13, 7), (120, 120, 128))  # the cap
    c.rect((8, 3, 13, 4.2), (170, 170, 178))
    c.line([(10.5, 3), (12, 1.2), (15, 1.6)], (150, 120, 80), 1.2)  # fuse
    if lit:
        c.ellipse((13.5, -0.5, 19.5, 5.5), (255, 150, 0, 170))
        c.ellipse((15, 0.5, 18.5, 4), (255, 236, 110))
        c.line([(16.8, 2.2), (20.5, 0.4)], (255, 250, 200), 0.7)
        c.line([(16.8, 2.2), (19.8, 4.6)], (255, 220, 120), 0.7)
    else:
        c.ellipse((14.2, 0.6, 16.4, 2.8), (90, 40, 20))
    return c.keyed()


# ---------------------------------------------------------------------------------------------
# Headlight cone, 237 x 49, added to the scene: black but for two warm beams in columns 165..236.

def light_cone():
    w, h = 237, 49
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    out = np.zeros((h, w, 3))
    warm = np.array([255, 226, 150], float)
    for y0 in (10.5, 37.5):
        t = (xx - 165) / 71.0  # 0 at the car's front, 1 at the far end
        spread = 3.0 + t * 9.0
        centre = y0 + (y0 - 24) * t * 0.35
        across = np.exp(-((yy - centre) ** 2) / (2 * spread ** 2))
        along = np.clip(t * 6, 0, 1) * (1 - np.clip(t - 0.35, 0, 1) / 0.65) ** 1.5
        out += warm[None, None, :] * (across * along * 0.5)[..., None]
    out[:, :165] = 0
    img = np.clip(np.round(out), 0, 255).astype(np.uint8)
    return Image.fromarray(img, "RGB")


def build():
    save = kwart.save_bmp24
    cars = {"ship": car(0), "autop": car(1), "autol": car(-1), "autocouva": car(0, True),
            "autolc": car(-1, True), "autorc": car(1, True)}
    for name, img in cars.items():
        save(img, kwart.asset(name + ".bmp"))
    for i, name in enumerate(["flek0", "flek1", "flek2", "flek3", "flek4", "flek5", "flek6"]):
        save(splat(i), kwart.asset(name + ".bmp"))
    save(old_lady(True, 0), kwart.asset("babka.bmp"))
    save(old_lady(True, 1), kwart.asset("babka2.bmp"))
    save(old_lady(False, 0), kwart.asset("babkab.bmp"))
    save(old_lady(False, 1), kwart.asset("babka2b.bmp"))
    save(marker(True), kwart.asset("markerup.bmp"))
    save(marker(False), kwart.asset("markerdown.bmp"))
    names = [("bomba0", "bomba1"), ("bomba20", "bomba21"), ("bomba30", "bomba31"),
             ("bomba40", "bomba41"), ("bomba50", "bomba51")]
    for k, (lit, dark) in enumerate(names):
        save(bomb(k, True), kwart.asset(lit + ".bmp"))
        save(bomb(k, False), kwart.asset(dark + ".bmp"))
    save(light_cone(), kwart.asset("svetlo.bmp"))
    for i, img in enumerate(explosion_frames()):
        kwart.save_bmp8(img, kwart.asset("expl%d.bmp" % i))


if __name__ == "__main__":
    build()
