#!/usr/bin/python3
"""The two play-field backgrounds: the town square of the arena levels (pozadi, 700 x 894) and
the long street of the street levels (ulice, 3100 x 700). Both are seen from above."""

import numpy as np
from PIL import Image, ImageDraw

import kwart
from kwart import P, mix, shade


def textured(w, h, colour, seed, grain=7.0, mottle=6.0):
    """A flat colour with fine grain and broad mottling (asphalt, stone, grass)."""
    a = np.empty((h, w, 3))
    a[:] = colour
    n = kwart.noise_texture(w, h, seed, grain) + kwart.noise_texture(w, h, seed + 1, mottle, 9)
    a += n[..., None]
    return Image.fromarray(a.clip(1, 255).astype(np.uint8), "RGB")


def paving(w, h, seed, slab=(24, 24), colour=P["paving"]):
    img = textured(w, h, colour, seed, 5, 4)
    d = ImageDraw.Draw(img)
    r = np.random.default_rng(seed)
    sw, sh = slab
    for y in range(0, h, sh):
        off = (sw // 2) if (y // sh) % 2 else 0
        for x in range(-off, w, sw):
            f = 1 + r.uniform(-0.05, 0.05)
            d.rectangle((x + 1, y + 1, x + sw - 1, y + sh - 1), fill=shade(colour, f))
    img = Image.blend(img, textured(w, h, colour, seed + 5, 5, 4), 0.35)
    d = ImageDraw.Draw(img)
    for y in range(0, h, sh):
        off = (sw // 2) if (y // sh) % 2 else 0
        d.line((0, y, w, y), fill=P["paving_lo"])
        for x in range(-off, w, sw):
            d.line((x, y, x, y + sh), fill=P["paving_lo"])
    return img


def tree(size, seed):
    """A tree crown from above with its shadow, as RGBA."""
    s = size * 2
    img = Image.new("RGBA", (s + s // 3, s + s // 3), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = np.random.default_rng(seed)
    c = s // 2
    sh = s // 6
    d.ellipse((sh, sh, s + sh, s + sh), fill=(0, 0, 0, 90))
    blobs = [(c + r.normal(0, s / 9), c + r.normal(0, s / 9), r.uniform(s / 4.2, s / 3.0))
             for _ in range(9)]
    for x, y, rad in blobs:
        d.ellipse((x - rad, y - rad, x + rad, y + rad), fill=P["tree"] + (255,))
    for x, y, rad in blobs:
        rad2 = rad * 0.7
        d.ellipse((x - rad2 - rad * 0.2, y - rad2 - rad * 0.2, x + rad2 - rad * 0.2,
                   y + rad2 - rad * 0.2), fill=mix(P["tree"], P["tree_hi"], 0.6) + (255,))
    for _ in range(40):
        x, y = c + r.normal(0, s / 5), c + r.normal(0, s / 5)
        rr = r.uniform(2, 5)
        d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=P["tree_hi"] + (255,))
    img = img.resize((img.width // 2, img.height // 2), Image.LANCZOS)
    return img


def roof(w, h, colour, seed, ridge_vertical=False):
    """A pitched roof from above: two slopes with tile rows and a ridge, plus a chimney."""
    img = Image.new("RGB", (w, h), colour)
    d = ImageDraw.Draw(img)
    r = np.random.default_rng(seed)
    if not ridge_vertical:
        d.rectangle((0, 0, w, h // 2), fill=shade(colour, 1.12))
        d.rectangle((0, h // 2, w, h), fill=shade(colour, 0.86))
        for y in range(3, h, 6):
            d.line((0, y, w, y), fill=shade(colour, 0.75 if y > h // 2 else 0.95))
        d.line((0, h // 2, w, h // 2), fill=shade(colour, 0.6), width=2)
    else:
        d.rectangle((0, 0, w // 2, h), fill=shade(colour, 1.12))
        d.rectangle((w // 2, 0, w, h), fill=shade(colour, 0.86))
        for x in range(3, w, 6):
            d.line((x, 0, x, h), fill=shade(colour, 0.75 if x > w // 2 else 0.95))
        d.line((w // 2, 0, w // 2, h), fill=shade(colour, 0.6), width=2)
    cx, cy = int(r.uniform(0.2, 0.8) * w), int(r.uniform(0.15, 0.35) * h)
    d.rectangle((cx, cy, cx + 9, cy + 9), fill=(120, 100, 90), outline=(70, 56, 50))
    d.rectangle((cx + 2, cy + 2, cx + 7, cy + 7), fill=(40, 36, 36))
    d.rectangle((0, 0, w - 1, h - 1), outline=shade(colour, 0.5))
    return kwart.add_noise(img, seed, 6)


ROOFS = [P["roof"], (150, 96, 64), (120, 110, 104), (176, 80, 56), (96, 88, 96),
         (168, 120, 80), (140, 56, 48)]


def paste(img, sprite, x, y):
    img.paste(sprite, (int(x), int(y)), sprite if sprite.mode == "RGBA" else None)


def manhole(d, x, y):
    d.ellipse((x - 9, y - 9, x + 9, y + 9), fill=(56, 56, 60), outline=(40, 40, 44), width=2)
    for k in range(-6, 7, 3):
        d.line((x - 6, y + k, x + 6, y + k), fill=(70, 70, 74))


def stain(img, x, y, rad, seed):
    """An oil stain: a darker soft blot on the road."""
    w = h = int(rad * 3)
    r = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:h, 0:w]
    f = np.zeros((h, w))
    for _ in range(5):
        bx, by = w / 2 + r.normal(0, rad / 3), h / 2 + r.normal(0, rad / 3)
        f += np.exp(-((xx - bx) ** 2 + (yy - by) ** 2) / (2 * (rad / 2) ** 2))
    a = (np.clip(f, 0, 1) * 90).astype(np.uint8)
    blot = Image.new("RGBA", (w, h), (30, 30, 34, 0))
    blot.putalpha(Image.fromarray(a, "L"))
    img.paste(blot, (int(x - w / 2), int(y - h / 2)), blot)


def skid(d, pts, width=4):
    for off in (-8, 8):
        d.line([(x, y + off) for x, y in pts], fill=(54, 54, 58), width=width)


def flower_bed(img, box, seed):
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    d.rectangle(box, fill=(110, 84, 60), outline=(150, 140, 128), width=2)
    r = np.random.default_rng(seed)
    cols = [(230, 60, 60), (250, 210, 60), (240, 240, 240), (200, 90, 200), (255, 140, 40)]
    for _ in range(int((x1 - x0) * (y1 - y0) / 30)):
        x, y = r.uniform(x0 + 4, x1 - 4), r.uniform(y0 + 4, y1 - 4)
        d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=P["grass_lo"])
        c = cols[r.integers(0, len(cols))]
        d.ellipse((x - 1.5, y - 1.5, x + 1.5, y + 1.5), fill=c)


def bench(d, x, y, vertical=False):
    """A park bench from above: slats on two dark legs."""
    w, h = (10, 30) if vertical else (30, 10)
    d.rectangle((x, y, x + w, y + h), fill=(70, 46, 30))
    for k in range(3):
        if vertical:
            d.rectangle((x + 1 + k * 3, y + 1, x + 2 + k * 3, y + h - 1), fill=(150, 104, 62))
        else:
            d.rectangle((x + 1, y + 1 + k * 3, x + w - 1, y + 2 + k * 3), fill=(150, 104, 62))


def litter_bin(d, x, y):
    d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=(36, 70, 44), outline=(20, 36, 24))
    d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=(24, 30, 26))


def patch(img, box, seed):
    """A repaired stretch of road: a slightly different asphalt with a dark seam."""
    x0, y0, x1, y1 = box
    p = textured(x1 - x0, y1 - y0, shade(P["asphalt"], 0.9), seed, 6, 3)
    img.paste(p, (x0, y0))
    ImageDraw.Draw(img).rectangle(box, outline=shade(P["asphalt"], 0.7))


def hedge(img, box, seed):
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, radius=(y1 - y0) // 2, fill=(38, 84, 36))
    r = np.random.default_rng(seed)
    for _ in range(int((x1 - x0) * (y1 - y0) / 40)):
        x, y = r.uniform(x0 + 3, x1 - 3), r.uniform(y0 + 3, y1 - 3)
        rr = r.uniform(1.5, 3.5)
        d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=(60, 116, 50))


def lamp(d, x, y):
    d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=(60, 60, 66), outline=(30, 30, 34))
    d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=(250, 236, 170))


# ---------------------------------------------------------------------------------------------

def pozadi():
    w, h = 700, 894
    img = textured(w, h, P["asphalt"], 11)
    d = ImageDraw.Draw(img)
    # Houses along the top, their roofs seen from above.
    r = np.random.default_rng(12)
    x = 0
    i = 0
    while x < w:
        bw = int(r.integers(90, 150))
        depth = int(r.integers(120, 160))
        paste(img, roof(bw - 4, depth, ROOFS[i % len(ROOFS)], 100 + i), x + 2, 0)
        x += bw
        i += 1
    # The pavement where she steps off, with its kerb.
    paste(img, paving(w, 86, 13), 0, 160)
    d.rectangle((0, 244, w, 249), fill=P["kerb"])
    d.line((0, 249, w, 249), fill=shade(P["kerb"], 0.6))
    # Side pavements.
    for x0 in (0, 652):
        paste(img, paving(48, 600, 14 + x0), x0, 250)
        d.rectangle((x0 + (44 if x0 == 0 else 0), 250, x0 + (48 if x0 == 0 else 4), 850),
                    fill=P["kerb"])
    # The bottom line: a red and white kerb she must not cross, then flower beds.
    paste(img, paving(w, 48, 15), 0, 846)
    for x in range(0, w, 20):
        d.rectangle((x, 840, x + 9, 847), fill=(220, 40, 30))
        d.rectangle((x + 10, 840, x + 19, 847), fill=(236, 232, 224))
    flower_bed(img, (70, 858, 300, 886), 16)
    flower_bed(img, (400, 858, 630, 886), 17)
    d = ImageDraw.Draw(img)
    # Road markings: an edge line, a dashed centre line, parking bays at the sides.
    white = (214, 212, 204)
    yellow = (214, 178, 40)
    d.rectangle((56, 256, 60, 834), fill=white)
    d.rectangle((640, 256, 644, 834), fill=white)
    d.rectangle((56, 256, 644, 260), fill=white)
    d.rectangle((56, 830, 644, 834), fill=white)
    for y in range(280, 820, 40):
        d.rectangle((348, y, 352, y + 22), fill=yellow)
    for y in range(300, 800, 62):
        d.line((60, y, 96, y), fill=white, width=3)
        d.line((604, y, 640, y), fill=white, width=3)
    # A zebra crossing just below the kerb where the old ladies come from.
    for x in range(120, 590, 26):
        d.rectangle((x, 266, x + 13, 300), fill=(226, 224, 216))
    # Arrows painted on the road.
    for ax, ay, up in ((250, 440, False), (450, 620, True), (250, 770, False)):
        s = -1 if up else 1
        d.rectangle((ax - 4, ay - 30 * s, ax + 4, ay + 6 * s) if not up else
                    (ax - 4, ay + 6 * s, ax + 4, ay - 30 * s), fill=white)
        d.polygon([(ax - 12, ay + 4 * s), (ax + 12, ay + 4 * s), (ax, ay + 22 * s)], fill=white)
    for x, y in ((120, 620), (580, 420), (420, 800)):
        manhole(d, x, y)
    for k, box in enumerate(((400, 460, 470, 520), (130, 720, 230, 760))):
        patch(img, box, 90 + k)
    for k, (x, y, rad) in enumerate(((280, 620, 14), (540, 520, 10), (150, 400, 12),
                                     (420, 330, 9), (370, 760, 13))):
        stain(img, x, y, rad, 20 + k)
    d = ImageDraw.Draw(img)
    skid(d, [(90, 700), (170, 690), (240, 650), (290, 590)])
    skid(d, [(600, 360), (540, 380), (480, 420)])
    # Trees on the side pavements and lamps between them.
    for k, y in enumerate(range(300, 840, 130)):
        paste(img, tree(44, 40 + k), -22, y - 36)
        paste(img, tree(44, 60 + k), 646, y + 14)
    dl = ImageDraw.Draw(img)
    for y in range(360, 840, 130):
        lamp(dl, 24, y)
        lamp(dl, 676, y - 60)
    for y in (400, 660):
        bench(dl, 6, y, vertical=True)
        bench(dl, 684, y + 60, vertical=True)
    for y in (480, 780):
        litter_bin(dl, 30, y)
        litter_bin(dl, 670, y - 100)
    for x in (150, 560):
        bench(dl, x, 206)
    for x in (110, 330, 600):
        litter_bin(dl, x, 228)
    # Plane trees in front of the houses.
    for k, x in enumerate((40, 230, 480, 650)):
        paste(img, tree(52, 80 + k), x - 52, 124)
    return img


def ulice():
    w, h = 3100, 700
    img = textured(w, h, P["asphalt"], 21)
    d = ImageDraw.Draw(img)
    r = np.random.default_rng(22)
    # House rows above and below the street, front gardens before them.
    grass_top = textured(w, 50, P["grass"], 23, 6, 8)
    grass_bot = textured(w, 60, P["grass"], 24, 6, 8)
    paste(img, grass_top, 0, 130)
    paste(img, grass_bot, 0, 530)
    for row_y, depth_range, top in ((0, (110, 135), True), (590, (100, 110), False)):
        x, i = 0, 0
        while x < w:
            bw = int(r.integers(110, 190))
            depth = int(r.integers(*depth_range))
            y = row_y if top else row_y
            paste(img, roof(bw - 8, depth, ROOFS[(i * 3 + (0 if top else 2)) % len(ROOFS)],
                            300 + i + (0 if top else 500)), x + 4, y)
            x += bw
            i += 1
    # Garden paths from the pavements to the front doors, hedges between the gardens.
    dg = ImageDraw.Draw(img)
    for x in range(90, w, 170):
        dg.rectangle((x, 130, x + 14, 176), fill=P["paving_lo"])
        dg.rectangle((x + 60, 530, x + 74, 590), fill=P["paving_lo"])
        hedge(img, (x + 24, 134, x + 150, 146), 400 + x)
        hedge(img, (x + 84, 574, x + 200, 586), 900 + x)
    paste(img, paving(w, 76, 25), 0, 176)
    paste(img, paving(w, 74, 26), 0, 458)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 245, w, 250), fill=P["kerb"])
    d.line((0, 250, w, 250), fill=shade(P["kerb"], 0.6))
    d.rectangle((0, 457, w, 462), fill=P["kerb"])
    d.line((0, 457, w, 457), fill=shade(P["kerb"], 1.1))
    # Lane markings: solid edges, a dashed line between the two lanes.
    white = (214, 212, 204)
    d.rectangle((0, 256, w, 259), fill=white)
    d.rectangle((0, 448, w, 451), fill=white)
    for x in range(0, w, 60):
        d.rectangle((x, 352, x + 34, 355), fill=white)
    # Zebra crossings.
    for cx in (520, 1240, 1960, 2520):
        d.rectangle((cx - 30, 260, cx + 30, 447), fill=P["asphalt"])
        for y in range(264, 446, 24):
            d.rectangle((cx - 28, y, cx + 28, y + 12), fill=(228, 226, 218))
    for k, x in enumerate(range(340, 2700, 610)):
        y = 270 if k % 2 else 362
        patch(img, (x, y, x + int(r.integers(80, 160)), y + int(r.integers(40, 80))), 120 + k)
    for k in range(14):
        x, y = r.uniform(80, 3000), r.uniform(275, 430)
        stain(img, x, y, r.uniform(8, 14), 60 + k)
    d = ImageDraw.Draw(img)
    for x in range(200, w, 420):
        manhole(d, x + 60, 300 if (x // 420) % 2 else 404)
    # The finish: a chequered band across the road and the word on the pavement.
    sq = 16
    for xi, x in enumerate(range(2800, 2880, sq)):
        for yi, y in enumerate(range(250, 458, sq)):
            c = (240, 240, 236) if (xi + yi) % 2 == 0 else (28, 28, 30)
            d.rectangle((x, y, x + sq - 1, min(y + sq - 1, 457)), fill=c)
    f = kwart.font(30)
    for y in (206, 488):
        kwart.draw_text(img, (2840, y), "FINISH", f, (250, 214, 40), anchor="mm",
                        outline=((40, 20, 0), 2))
    kwart.draw_text(img, (120, 206), "START", f, (250, 214, 40), anchor="mm",
                    outline=((40, 20, 0), 2))
    # Trees and lamps along both pavements.
    dl = ImageDraw.Draw(img)
    dl = ImageDraw.Draw(img)
    for x in range(180, w, 250):
        lamp(dl, x, 238)
        lamp(dl, x + 125, 470)
    for x in range(300, w, 500):
        if abs(x - 2840) > 150:
            bench(dl, x, 190)
            litter_bin(dl, x + 46, 200)
            bench(dl, x + 220, 512)
            litter_bin(dl, x + 200, 518)
    for k, x in enumerate(range(60, w, 250)):
        if abs(x - 2840) < 120:
            continue
        paste(img, tree(56, 200 + k), x - 56, 108)
        paste(img, tree(56, 300 + k), x + 75, 500)
    return img


def build():
    kwart.save_bmp16(pozadi(), kwart.asset("pozadi.bmp"))
    kwart.save_bmp16(ulice(), kwart.asset("ulice.bmp"))


if __name__ == "__main__":
    build()
