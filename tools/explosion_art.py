#!/usr/bin/python3
"""The car going up: sixteen frames of 71 x 100, keyed on lime, the bomb's centre at (35, 49).

A white flash, then a fireball that grows every frame to nearly the frame's width while pieces
of the car (blue panels with their white stripe, wheels, glass, dark metal) fly out ahead of it
trailing sparks; the fire cools from the rim inwards and turns into black smoke that rises in a
column and thins out, leaving the charred wreckage around the spot. Drawn three times larger and
reduced with hard edges over the key colour."""

import math

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

import kwart

W, H, SS = 71, 100, 3
CX, CY = 35.0, 49.0
FRAMES = 16

# The cloud's radius frame by frame: it grows every frame up to its full size and then holds.
RADIUS = [10, 15, 19.5, 23, 26, 28.5, 30.5, 31.5, 32, 32, 32, 32, 32, 32, 32, 32]
# How hot its core still is (1: white hot; 0: all smoke).
CORE = [1.0, 1.0, 1.0, 0.97, 0.92, 0.85, 0.76, 0.64, 0.52, 0.4, 0.29, 0.19, 0.1, 0.04, 0, 0]
# How far the cloud has drifted up the screen, in pixels.
RISE = [0, 0, 0, 0, 0.4, 0.9, 1.6, 2.5, 3.6, 5, 6.5, 8, 9.5, 11, 12.5, 14]
# How far the smoke has thinned out (1: its rim is in rags); the bottom goes first as it rises.
THIN = [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.25, 0.4, 0.6, 0.8, 1.0]

CAR_BLUE, CAR_HI, STRIPE = kwart.P["car"], kwart.P["car_hi"], kwart.P["white"]
GLASS, GLASS_HI = (120, 160, 205), (220, 236, 250)
METAL, METAL_HI = (70, 70, 78), (132, 132, 142)
TYRE, RIM = (22, 22, 24), (120, 120, 128)
CHAR = (36, 32, 32)

# Fire colours from the soot at the edge of the fire up to the white-hot heart.
FIRE_RAMP = [(0.0, (48, 40, 38)), (0.1, (104, 34, 20)), (0.28, (196, 54, 14)),
             (0.48, (244, 118, 18)), (0.68, (255, 190, 56)), (0.85, (255, 236, 160)),
             (1.0, (255, 255, 234))]


def ramp(stops, v):
    """Colours along a piecewise linear ramp for every value of the array v."""
    xs = np.array([s for s, _ in stops])
    cols = np.array([c for _, c in stops], float)
    return np.stack([np.interp(v, xs, cols[:, k]) for k in range(3)], axis=-1)


class CloudNoise:
    """Turbulence that travels with the cloud: sampled in coordinates relative to its centre
    and scaled with its radius, so the billows swell with the cloud instead of sliding."""

    def __init__(self):
        n = kwart.rng(81).normal(0, 1, (256, 256))
        n = ndimage.gaussian_filter(n, 6.0, mode="wrap")
        self.field = n / n.std()

    def at(self, u, v, churn):
        c, s = math.cos(churn), math.sin(churn)
        uu, vv = u * c - v * s, u * s + v * c
        pts = [(vv * 48 + 128) % 256, (uu * 48 + 128) % 256]
        return ndimage.map_coordinates(self.field, pts, order=1, mode="wrap")


def billows(seed, count, spread, size):
    """Puffs of a cloud: offsets and radii in cloud radii, the big ones nearer the middle."""
    r = kwart.rng(seed)
    out = []
    for _ in range(count):
        ang = r.uniform(0, 2 * math.pi)
        dist = spread * math.sqrt(r.uniform(0, 1))
        out.append((dist * math.cos(ang), dist * math.sin(ang),
                    r.uniform(*size) * (1.1 - 0.3 * dist / spread)))
    return out


# The cloud: big billows inside and a ring of smaller ones that make its cauliflower edge.
RING = 13
RING_ANGLES = (np.linspace(0, 2 * math.pi, RING, endpoint=False) +
               kwart.rng(87).uniform(-0.2, 0.2, RING))
FIREBALL = billows(83, 12, 0.42, (0.4, 0.55)) + [
    (0.68 * math.cos(a), 0.68 * math.sin(a), s)
    for a, s in zip(RING_ANGLES, kwart.rng(88).uniform(0.28, 0.36, RING))]
# The column of smoke: billows above the cloud's middle that rise on their own from frame 6.
COLUMN = billows(84, 9, 1.0, (0.2, 0.3))
LIGHT = np.array([-0.45, -0.55, 0.7]) / np.linalg.norm([-0.45, -0.55, 0.7])


def cloud_puffs(i):
    """Frame i's billows as (x, y, radius) in pixels."""
    rad, cy = RADIUS[i], CY - RISE[i]
    puffs = []
    for u, v, s in FIREBALL:
        py = cy + v * rad - max(0.0, -v) * RISE[i] * 0.5
        puffs.append((CX + u * rad, py, s * rad))
    if i >= 6:
        k = (i - 5) / (FRAMES - 6)
        for j, (u, v, s) in enumerate(COLUMN):
            px = CX + u * rad * 0.32
            py = cy - rad * (0.4 + 0.2 * (v + 1)) - k * (9 + 3.5 * (j % 4))
            puffs.append((px, py, s * rad * (0.55 + 0.6 * k)))
    return puffs


def fireball(i, noise, xx, yy):
    """Frame i's cloud as premultiplied colour and coverage, at SS times the size: every billow
    a ball lit from the upper left, the hottest at the cloud's heart."""
    rad, cy = RADIUS[i], CY - RISE[i]
    turb = noise.at((xx - CX) / rad, (yy - cy) / rad, 0.06 * i)
    # The cover is the highest billow; its slope, blended with its neighbours' where they
    # meet, lights it.
    best = np.full(xx.shape, -np.inf)
    sw, nx, ny = np.zeros_like(xx), np.zeros_like(xx), np.zeros_like(xx)
    for px, py, pr in cloud_puffs(i):
        dx, dy = (xx - px) / pr, (yy - py) / pr
        h = 1 - dx * dx - dy * dy
        best = np.maximum(best, h)
        wgt = np.exp(np.clip(h, -2, 1) * 10)
        sw, nx, ny = sw + wgt, nx + wgt * dx, ny + wgt * dy
    nx, ny = nx / sw, ny / sw
    nz = np.sqrt(np.clip(1 - nx * nx - ny * ny, 0, 1))
    shade = np.clip(nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2] + 0.12 * turb, 0, 1)
    # Ragged edges from the turbulence; rounded off before the frame's borders, so nothing is
    # cut straight by them.
    edge = np.minimum.reduce([xx, W - xx, yy, H - yy])
    cover = best + 0.2 * turb - np.clip(1.5 - edge, 0, 1.5) * 0.4
    # The smoke thins out from the bottom up as it rises, breaking into rags; last over the
    # spot itself.
    low = np.clip(0.55 + (yy - cy) / rad, 0, 1.5)
    low *= np.clip((np.hypot(xx - CX, yy - CY) / rad - 0.4) / 0.25, 0, 1)
    cover -= THIN[i] * low * (1.1 + 0.9 * turb)
    alpha = np.clip(cover * 12, 0, 1)
    # Heat: highest at the heart, cooling from the rim inwards as the frames go on.
    r = np.hypot((xx - CX) / rad, (yy - CY) / rad)
    heat = CORE[i] * (1.22 - 0.9 * r ** 1.5 + 0.3 * (shade - 0.6) + 0.1 * turb)
    heat = np.clip(heat, 0, 1)
    fire = ramp(FIRE_RAMP, heat)
    smoke = smoke_colour(i, shade, turb)
    mix = np.clip(heat / 0.1, 0, 1)[..., None]
    col = fire * mix + smoke * (1 - mix)
    return col * alpha[..., None], alpha


def smoke_colour(i, shade, turb):
    """Black smoke, lighter on the lit sides of its billows, greyer as it cools."""
    base = 36 + 12 * min(1.0, i / 12)
    light = base + 40 * shade + 5 * turb
    return np.stack([light * 1.05, light, light * 0.95], axis=-1)


# ---------------------------------------------------------------------------------------------
# Debris: pieces of the car thrown out ahead of the fireball, slowing as they fly and spinning,
# charred by the end. Over the fire while they fly; lying on the ground, under the smoke, once
# they have landed.

KINDS = ["panel", "wheel", "glass", "metal", "panel", "glass", "panel", "metal", "wheel",
         "panel", "glass", "metal", "panel", "metal"]


def debris_pieces():
    r = kwart.rng(85)
    pieces = []
    for j, kind in enumerate(KINDS):
        ang = 2 * math.pi * (j + r.uniform(-0.3, 0.3)) / len(KINDS) + 0.2
        size = {"panel": 5.0, "wheel": 3.6, "glass": 3.0, "metal": 3.4}[kind]
        pieces.append({"kind": kind, "ang": ang, "far": r.uniform(0.8, 1.0),
                       "size": size * r.uniform(0.85, 1.15), "spin": r.uniform(-0.9, 0.9),
                       "tilt": r.uniform(0, math.pi)})
    return pieces


def reach(ang, margin):
    """How far from the centre a point may go in this direction and stay in the frame."""
    dx, dy = abs(math.cos(ang)), abs(math.sin(ang))
    lim = [(CX - margin) / dx if dx > 1e-6 else 1e9, (CY - margin) / dy if dy > 1e-6 else 1e9]
    return min(lim)


def flight(i):
    """How far along its path a piece is in frame i (0..1): fast at first, then slowing."""
    return (1 - math.exp(-i / 2.4)) / (1 - math.exp(-(FRAMES - 1) / 2.4))


def piece_at(p, i):
    end = reach(p["ang"], p["size"] + 1) * p["far"]
    dist = 4 + (end - 4) * flight(i)
    return CX + math.cos(p["ang"]) * dist, CY + math.sin(p["ang"]) * dist


def draw_piece(d, p, i, x, y):
    burnt = min(1.0, max(0.0, (i - 5) / 8))
    s, rot = p["size"], p["tilt"] + p["spin"] * i

    def mixed(c):
        return kwart.mix(c, CHAR, burnt * 0.6) + (255,)

    def box(cx, cy, rr):
        return [(cx - rr) * SS, (cy - rr) * SS, (cx + rr) * SS, (cy + rr) * SS]

    if p["kind"] == "wheel":
        d.ellipse(box(x, y, s), fill=mixed(TYRE))
        d.ellipse(box(x, y, s * 0.5), fill=mixed(RIM))
        return
    fill, hi = {"panel": (CAR_BLUE, CAR_HI), "glass": (GLASS, GLASS_HI),
                "metal": (METAL, METAL_HI)}[p["kind"]]
    w, h = (s, s * 0.6) if p["kind"] == "panel" else (s * 0.8, s * 0.5)
    c, sn = math.cos(rot), math.sin(rot)

    def pt(px, py):
        return ((x + px * c - py * sn) * SS, (y + px * sn + py * c) * SS)

    poly = [pt(-w, -h), pt(w * 0.7, -h * 1.1), pt(w, h * 0.8), pt(-w * 0.5, h)]
    d.polygon(poly, fill=mixed(fill))
    d.line(poly[:2], fill=mixed(hi), width=SS)
    if p["kind"] == "panel":  # a piece of the white racing stripe
        d.line([pt(-w * 0.8, 0), pt(w * 0.85, 0)], fill=mixed(STRIPE), width=SS)
        if 2 <= i <= 9:  # still burning
            col = (255, 170, 40, 255) if i < 6 else (220, 80, 20, 255)
            d.ellipse(box(x + 0.8, y - 0.8, 1.4 if i < 6 else 1.0), fill=col)


def debris_layer(i, pieces, flying):
    """The pieces still in the air (flying) or those that have landed, as an RGBA layer."""
    layer = Image.new("RGBA", (W * SS, H * SS), (0, 0, 0, 0))
    if i == 0:
        return layer
    d = ImageDraw.Draw(layer)
    for p in pieces:
        if (i <= 5) != flying:
            continue
        x, y = piece_at(p, i)
        if flying and i >= 2:  # a trail of sparks behind it
            bx, by = piece_at(p, i - 1)
            hot = (255, 236, 150, 255) if i <= 3 else (255, 150, 40, 255)
            d.line([(bx * SS, by * SS), (x * SS, y * SS)], fill=hot, width=SS)
        draw_piece(d, p, i, x, y)
    return layer


def sparks_layer(i):
    """Bright sparks thrown out in the first frames."""
    layer = Image.new("RGBA", (W * SS, H * SS), (0, 0, 0, 0))
    if not 1 <= i <= 4:
        return layer
    d = ImageDraw.Draw(layer)
    r = kwart.rng(86)
    for _ in range(22):
        ang, speed = r.uniform(0, 2 * math.pi), r.uniform(0.9, 1.25)
        dist = min(reach(ang, 2), (RADIUS[i] + 5) * speed)
        x, y = CX + math.cos(ang) * dist, CY + math.sin(ang) * dist
        x0, y0 = CX + math.cos(ang) * (dist - 3), CY + math.sin(ang) * (dist - 3)
        col = (255, 250, 200, 255) if i <= 2 else (255, 180, 60, 255)
        d.line([(x0 * SS, y0 * SS), (x * SS, y * SS)], fill=col, width=SS)
    return layer


def flash_frame(xx, yy):
    """The first instant, drawn over the car as it touches the bomb: a white-hot core with
    rays."""
    r = np.hypot(xx - CX, yy - CY)
    ang = np.arctan2(yy - CY, xx - CX)
    rays = np.cos(6 * ang + 0.4) ** 10 + 0.6 * np.cos(6 * ang + 0.4 + math.pi / 6) ** 10
    reach_ = RADIUS[0] * (0.75 + 0.8 * rays)
    alpha = np.clip((reach_ - r) * 1.5, 0, 1)
    heat = np.clip(1.15 - r / reach_ * 0.75, 0, 1)
    col = ramp(FIRE_RAMP, 0.45 + 0.55 * heat)
    return col * alpha[..., None], alpha


def layer_arrays(img):
    a = np.asarray(img).astype(np.float64)
    alpha = a[..., 3] / 255
    return a[..., :3] * alpha[..., None], alpha


def over(top, bottom):
    """Premultiplied colour and coverage of one layer laid over another."""
    (tp, ta), (bp, ba) = top, bottom
    return tp + bp * (1 - ta[..., None]), ta + ba * (1 - ta)


def explosion_frames():
    yy, xx = (np.mgrid[0:H * SS, 0:W * SS] + 0.5) / SS
    noise = CloudNoise()
    pieces = debris_pieces()
    frames = []
    for i in range(FRAMES):
        cloud = flash_frame(xx, yy) if i == 0 else fireball(i, noise, xx, yy)
        pic = over(cloud, layer_arrays(debris_layer(i, pieces, flying=False)))
        pic = over(layer_arrays(debris_layer(i, pieces, flying=True)), pic)
        pre, al = over(layer_arrays(sparks_layer(i)), pic)
        pre = pre.reshape(H, SS, W, SS, 3).mean(axis=(1, 3))
        al = al.reshape(H, SS, W, SS).mean(axis=(1, 3))
        col = np.where(al[..., None] > 0, pre / np.maximum(al[..., None], 1e-9), 0)
        frames.append(kwart.keyed_from_rgba(np.concatenate([col, al[..., None] * 255], axis=2),
                                            threshold=0.45))
    return frames
