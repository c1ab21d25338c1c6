#!/usr/bin/python3
"""Pictures of the screens: main menu title and buttons, the heads-up panel with its icons and
switches, overlay and game-over frames, hi-score and mail form, help pages, credits, flags, close
buttons and the window icon."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import icon_art
import kwart
import make_sprites
import skin_art
from kwart import LIME, P, Canvas, shade
from help_text import HELP_CZ, HELP_EN

WIN = P["window"]


def plate(w, h, seed, top=(78, 10, 8), bottom=(34, 0, 0), grain=4.0):
    """The game's panel material: a dark red plate with a soft vertical gradient and grain."""
    return kwart.add_noise(kwart.vgradient(w, h, top, bottom), seed, grain, 0.6)


def glow_text_image(w, h, text, size, colours, bg, seed, glow=None, outline=(20, 0, 0)):
    """A picture of text in the game font with a vertical colour gradient in its letters."""
    img = bg.copy() if isinstance(bg, Image.Image) else Image.new("RGB", (w, h), bg)
    f = kwart.font(size)
    mask = Image.new("L", (w, h), 0)
    md = ImageDraw.Draw(mask)
    md.text((w / 2, h / 2), text, font=f, fill=255, anchor="mm")
    if glow:
        g = Image.new("L", (w, h), 0)
        ImageDraw.Draw(g).text((w / 2, h / 2), text, font=f, fill=255, anchor="mm",
                               stroke_width=glow[1])
        g = g.filter(ImageFilter.GaussianBlur(glow[1]))
        img = Image.composite(Image.new("RGB", (w, h), glow[0]), img, g.point(lambda v: v * 0.8))
    if outline:
        o = Image.new("L", (w, h), 0)
        ImageDraw.Draw(o).text((w / 2 + 1, h / 2 + 1), text, font=f, fill=255, anchor="mm",
                               stroke_width=max(1, size // 14))
        img = Image.composite(Image.new("RGB", (w, h), outline), img, o)
    grad = kwart.vgradient(w, h, colours[0], colours[1])
    return Image.composite(grad, img, mask)


# ---------------------------------------------------------------------------------------------
# Main menu.

BUTTONS = [("Image1", "startsb", (102, 26), (102, 26), "START"),
           ("Image2", "scoresb", (150, 25), (150, 25), "HI-SCORE"),
           ("Image3", "helpb", (87, 27), (85, 26), "HELP"),
           ("Image4", "creditsb", (137, 26), (135, 27), "CREDITS"),
           ("Image5", "quitb", (81, 28), (81, 29), "QUIT")]


def menu_button(size, text, hover, seed):
    w, h = size
    img = Image.new("RGB", (w, h), WIN)
    d = ImageDraw.Draw(img)
    face_top, face_bot = ((150, 40, 12), (90, 16, 6)) if hover else ((92, 14, 10), (56, 4, 4))
    face = kwart.vgradient(w - 2, h - 2, face_top, face_bot)
    m = Image.new("L", (w - 2, h - 2), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w - 3, h - 3), radius=6, fill=255)
    img.paste(face, (1, 1), m)
    d.rounded_rectangle((1, 1, w - 2, h - 2), radius=6,
                        outline=P["yellow"] if hover else P["orange"], width=1)
    d.line((8, 3, w - 9, 3), fill=shade(face_top, 1.5))
    size_px = h - 9
    colours = ((255, 250, 200), P["yellow"]) if hover else (P["yellow"], P["orange"])
    t = glow_text_image(w, h, text, size_px, colours, img, seed,
                        glow=((255, 200, 60), 3) if hover else None)
    return t


def menu_title():
    w, h = 696, 539
    street = Image.open(kwart.asset("ulice.bmp")).convert("RGB")
    bg = street.crop((1100, 0, 1100 + w, h))
    a = np.asarray(bg).astype(np.float64)
    yy, xx = np.mgrid[0:h, 0:w]
    v = np.clip(1 - (((xx - w / 2) / (w * 0.62)) ** 2 + ((yy - h * 0.55) / (h * 0.7)) ** 2), 0, 1)
    tint = np.array(WIN, float)
    a = a * (0.25 + 0.5 * v[..., None]) + tint * (0.6 - 0.35 * v[..., None])
    a[:200] = a[:200] * 0.6 + tint * 0.4  # the roofs under the title stay dark
    img = Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGB")

    def sprite(name, scale):
        s = Image.open(kwart.asset(name + ".bmp")).convert("RGB")
        s = s.resize((s.width * scale, s.height * scale), Image.NEAREST)
        arr = np.asarray(s)
        mask = Image.fromarray(np.where(np.all(arr == LIME, axis=2), 0, 255).astype(np.uint8))
        return s, mask

    # The car bears down on a granny crossing the street; bombs lie about.
    car_x, car_y = 40, 306
    for name, scale, pos in (("bomba0", 3, (600, 282)),
                             ("bomba21", 3, (340, 392)), ("babkab", 3, (420, 262)),
                             ("ship", 3, (car_x, car_y))):
        s, m = sprite(name, scale)
        img.paste(s, pos, m)
    # Light cone of the car.
    cone = Image.open(kwart.asset("svetlo.bmp")).convert("RGB")
    cone = cone.resize((cone.width * 3, cone.height * 3), Image.BILINEAR)
    base = np.asarray(img).astype(np.int32)
    cx, cy = car_x + 123 - cone.width // 2, car_y + 70 - cone.height // 2
    c = np.asarray(cone).astype(np.int32)
    x0, y0 = max(cx, 0), max(cy, 0)
    x1, y1 = min(cx + c.shape[1], w), min(cy + c.shape[0], h)
    base[y0:y1, x0:x1] += c[y0 - cy:y1 - cy, x0 - cx:x1 - cx]
    img = Image.fromarray(base.clip(0, 255).astype(np.uint8), "RGB")
    # The title.
    title = Image.new("RGB", (w, 150), (0, 0, 0))
    f = kwart.font(92)
    mask = Image.new("L", (w, 150), 0)
    ImageDraw.Draw(mask).text((w / 2, 75), "Kerbwhack", font=f, fill=255, anchor="mm")
    halo = Image.new("L", (w, 150), 0)
    ImageDraw.Draw(halo).text((w / 2, 75), "Kerbwhack", font=f, fill=255, anchor="mm",
                              stroke_width=10)
    halo = halo.filter(ImageFilter.GaussianBlur(9))
    outline = Image.new("L", (w, 150), 0)
    ImageDraw.Draw(outline).text((w / 2 + 4, 79), "Kerbwhack", font=f, fill=255, anchor="mm",
                                 stroke_width=5)
    region = img.crop((0, 20, w, 170))
    region = Image.composite(Image.new("RGB", (w, 150), (255, 110, 0)), region,
                             halo.point(lambda v: int(v * 0.55)))
    region = Image.composite(Image.new("RGB", (w, 150), (30, 0, 0)), region, outline)
    grad = kwart.vgradient(w, 150, (255, 250, 190), (255, 120, 0))
    region = Image.composite(grad, region, mask)
    img.paste(region, (0, 20))
    kwart.draw_text(img, (w / 2, 172), "one car  -  six levels  -  lots of old ladies",
                    kwart.font(20), P["white"], anchor="mm", outline=((30, 0, 0), 2))
    kwart.draw_text(img, (w / 2, 512), "drive with the arrows  -  mind the bombs",
                    kwart.font(16), (255, 200, 120), anchor="mm", outline=((30, 0, 0), 2))
    return img


# ---------------------------------------------------------------------------------------------
# Heads-up panel: background, icons, switches.

def hud_background():
    w, h = 105, 600
    img = plate(w, h, 31, (70, 8, 6), (36, 0, 0))
    d = ImageDraw.Draw(img)
    d.line((0, 0, 0, h), fill=(120, 30, 20))
    d.line((1, 0, 1, h), fill=(20, 0, 0))
    # Recessed slots behind the rows of icons and numbers (coordinates of the picture).
    rows = [(60, 96), (100, 132), (133, 170), (172, 212), (214, 258), (262, 302)]
    for y0, y1 in rows:
        d.rounded_rectangle((4, y0, 100, y1), radius=5, fill=(30, 0, 0), outline=(96, 20, 14))
        d.line((6, y1, 98, y1), fill=(110, 34, 22))
    d.rounded_rectangle((4, 304, 100, 412), radius=5, fill=(30, 0, 0), outline=(96, 20, 14))
    # Rivets.
    for y in (4, 590):
        for x in (6, 98):
            d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=(130, 60, 40), outline=(30, 0, 0))
    # The game's name near the foot of the panel.
    # The game's name between the lower separator (y 487..494) and the links (y 545 on).
    kwart.draw_text(img, (w / 2, 509), "KERB", kwart.font(17), P["orange"], anchor="mm",
                    outline=((20, 0, 0), 2))
    kwart.draw_text(img, (w / 2, 528), "WHACK", kwart.font(17), P["yellow"], anchor="mm",
                    outline=((20, 0, 0), 2))
    return img


def icon_level():
    c = Canvas(23, 32)
    c.rect((3, 2, 5, 31), (200, 200, 210))
    c.rect((3, 2, 3.8, 31), (250, 250, 255))
    for i in range(4):
        for j in range(3):
            col = (245, 245, 240) if (i + j) % 2 == 0 else (30, 30, 34)
            c.rect((5 + i * 4.2, 3 + j * 4, 5 + (i + 1) * 4.2, 3 + (j + 1) * 4), col)
    c.ellipse((1, 28, 8, 31.5), (120, 120, 128))
    return c.keyed()


def icon_score():
    c = Canvas(20, 27)
    gold, gold_lo, gold_hi = (240, 190, 40), (170, 120, 20), (255, 240, 150)
    c.ellipse((0.5, 3, 6, 11), None, gold_lo, 1.4)
    c.ellipse((14, 3, 19.5, 11), None, gold_lo, 1.4)
    c.poly([(3, 1), (17, 1), (15, 11), (12, 15), (8, 15), (5, 11)], gold)
    c.poly([(5, 2), (9, 2), (9, 13), (6.5, 10)], gold_hi)
    c.rect((8.5, 15, 11.5, 20), gold_lo)
    c.rect((4, 20, 16, 26), (110, 60, 30))
    c.rect((6, 21.5, 14, 24), gold)
    return c.keyed()


def icon_old_ladies():
    c = Canvas(35, 33)
    s = make_sprites
    c.ellipse((6, 2, 29, 27), s.SCARF)
    c.ellipse((10, 9, 25, 26), s.SKIN)
    c.ellipse((10, 9, 25, 13), s.HAIR)
    for gx in (13.5, 21.5):
        c.ellipse((gx - 3, 14, gx + 3, 19.5), (50, 50, 60))
        c.ellipse((gx - 2, 15, gx + 2, 18.5), (230, 236, 240))
    c.line([(16.5, 16.5), (18.5, 16.5)], (50, 50, 60), 0.8)
    c.line([(15, 22.5), (20, 22.5)], (170, 70, 70), 1)
    c.poly([(13, 25), (22, 25), (25, 32), (17.5, 28), (10, 32)], s.SCARF)
    for dx, dy in ((9, 8), (17.5, 4.5), (26, 8), (8, 16), (27, 16)):
        c.ellipse((dx - 1.3, dy - 1.3, dx + 1.3, dy + 1.3), s.SCARF_DOT)
    return c.keyed()


def icon_bomb():
    c = Canvas(35, 35)
    c.ellipse((3, 8, 30, 34), (14, 14, 18))
    c.ellipse((4, 9, 29, 33), (40, 40, 48))
    c.ellipse((8, 13, 16, 20), (120, 120, 134))
    c.ellipse((9.5, 14.5, 13, 17.5), (235, 235, 240))
    c.rect((13, 5, 21, 10), (130, 130, 138))
    c.line([(17, 5), (20, 2), (25, 2.5)], (160, 130, 80), 1.6)
    c.ellipse((23, -0.5, 32, 8.5), (255, 140, 0))
    c.ellipse((25.5, 1.5, 30, 6), (255, 240, 140))
    return c.keyed()


def icon_lives():
    c = Canvas(44, 39)
    red, lo, hi = (220, 30, 40), (140, 10, 20), (255, 150, 150)
    c.ellipse((4, 4, 23, 23), lo)
    c.ellipse((21, 4, 40, 23), lo)
    c.poly([(4.5, 16), (39.5, 16), (22, 37)], lo)
    c.ellipse((5.5, 5.5, 22, 21.5), red)
    c.ellipse((22, 5.5, 38.5, 21.5), red)
    c.poly([(6.5, 16), (37.5, 16), (22, 34.5)], red)
    c.ellipse((9, 8, 16, 14), hi)
    return c.keyed()


def icon_time():
    c = Canvas(36, 36)
    c.rect((15, 1, 21, 5), (170, 170, 180))
    c.rect((13, 0, 23, 2.5), (200, 200, 210))
    c.line([(28, 6), (31, 3)], (170, 170, 180), 2.5)
    c.ellipse((3, 4, 33, 34), (120, 120, 130))
    c.ellipse((5, 6, 31, 32), (248, 244, 232))
    for k in range(12):
        a = k * math.pi / 6
        r0 = 10.5 if k % 3 else 9
        c.line([(18 + math.cos(a) * r0, 19 + math.sin(a) * r0),
                (18 + math.cos(a) * 12, 19 + math.sin(a) * 12)], (60, 60, 70), 1.2)
    c.poly([(18, 19), (26, 12), (19.5, 20.5)], (210, 30, 30))  # seconds sweep
    c.line([(18, 19), (18, 10)], (30, 30, 40), 1.8)
    c.ellipse((16.5, 17.5, 19.5, 20.5), (30, 30, 40))
    return c.keyed()


def lights_switch(on):
    c = Canvas(52, 49)
    # The lamp seen from the front.
    c.ellipse((2, 8, 35, 41), (60, 60, 66))
    c.ellipse((4, 10, 33, 39), (170, 170, 180))
    glass = (255, 236, 120) if on else (70, 76, 90)
    c.ellipse((7, 13, 30, 36), glass)
    c.ellipse((10, 16, 18, 24), (255, 255, 230) if on else (120, 130, 150))
    for k in range(3):
        c.line([(9, 20 + 5 * k), (28, 20 + 5 * k)], shade(glass, 0.85), 0.8)
    if on:
        for k in range(-2, 3):
            a = k * 0.32
            c.line([(34 + math.cos(a) * 2, 24.5 + math.sin(a) * 9),
                    (34 + math.cos(a) * 10, 24.5 + math.sin(a) * 16)], (255, 220, 60), 1.6)
    # The switch: a slot with the knob up (on) or down (off).
    c.rect((42, 4, 50, 45), (30, 30, 34), radius=3)
    c.rect((43.5, 5.5, 48.5, 43.5), (12, 12, 14), radius=2)
    ky = 6 if on else 30
    c.rect((41, ky, 51, ky + 13), (230, 120, 20) if on else (150, 150, 160), radius=3)
    c.rect((42.5, ky + 1.5, 49.5, ky + 4), (255, 200, 120) if on else (210, 210, 220),
           radius=1.5)
    return c.keyed()


def speaker(c, x, y, scale=1.0):
    c.rect((x, y + 9 * scale, x + 7 * scale, y + 19 * scale), (200, 200, 210))
    c.poly([(x + 6 * scale, y + 9 * scale), (x + 16 * scale, y + 1 * scale),
            (x + 16 * scale, y + 27 * scale), (x + 6 * scale, y + 19 * scale)], (230, 230, 238))
    c.line([(x + 16 * scale, y + 1 * scale), (x + 16 * scale, y + 27 * scale)], (120, 120, 130),
           1.2)


def sound_on_picture():
    """Shown while the sound plays: a speaker with waves (click to silence)."""
    c = Canvas(43, 34)
    speaker(c, 2, 3)
    for k, rad in enumerate((6, 11, 16)):
        box = (18 - rad + 2, 17 - rad, 18 + rad + 2, 17 + rad)
        c.d.arc([v * c.ss for v in box], -50, 50, fill=(255, 214, 40, 255),
                width=int(2.4 * c.ss))
    return c.keyed()


def sound_off_picture():
    """Shown while the sound is off: the speaker crossed out."""
    c = Canvas(33, 32)
    speaker(c, 1, 2)
    c.line([(20, 9), (31, 23)], (230, 40, 30), 3)
    c.line([(31, 9), (20, 23)], (230, 40, 30), 3)
    return c.keyed()


def small_button(w, h, text, size, seed, bits32=False):
    c = Canvas(w, h)
    c.rect((0.5, 0.5, w - 0.5, h - 0.5), (24, 0, 0), radius=7)
    c.rect((1.5, 1.5, w - 1.5, h - 1.5), (120, 24, 14), radius=6)
    c.rect((2.5, 2.5, w - 2.5, h / 2), (160, 44, 20), radius=5)
    c.rect((2.5, h / 2 - 2, w - 2.5, h - 2.5), (110, 20, 10), radius=5)
    img = c.keyed()
    f = kwart.font(size)
    kwart.draw_text(img, (w / 2 + 1, h / 2 + 1), text, f, (30, 0, 0), anchor="mm")
    kwart.draw_text(img, (w / 2, h / 2), text, f, P["yellow"], anchor="mm")
    return img


def close_button():
    c = Canvas(21, 21)
    c.rect((0.5, 0.5, 20.5, 20.5), (30, 0, 0), radius=4)
    c.rect((1.5, 1.5, 19.5, 19.5), (200, 36, 24), radius=3.5)
    c.rect((2.5, 2.5, 18.5, 10), (236, 80, 50), radius=3)
    c.rect((2.5, 8, 18.5, 18.5), (180, 28, 20), radius=3)
    c.line([(6, 6), (15, 15)], (255, 250, 240), 2.6)
    c.line([(15, 6), (6, 15)], (255, 250, 240), 2.6)
    return c.keyed()


def send_button():
    """The send button in the save button's look: a dark red face in an orange outline, a white
    envelope and "SEND" in the game font."""
    w, h = 57, 30
    img = Image.new("RGB", (w, h), LIME)
    face = Image.new("L", (w, h), 0)
    ImageDraw.Draw(face).rounded_rectangle((0, 0, w - 1, h - 3), radius=6, fill=255)
    shadow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shadow).rounded_rectangle((1, 2, w - 1, h - 1), radius=6, fill=255)
    img.paste(Image.new("RGB", (w, h), (16, 0, 0)), (0, 0), shadow)
    img.paste(kwart.vgradient(w, h, (110, 20, 12), (60, 4, 4)), (0, 0), face)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 3), radius=6, outline=P["orange"])
    d.line((7, 2, w - 8, 2), fill=(165, 40, 20))
    # An envelope.
    d.rectangle((5, 8, 19, 19), fill=(250, 244, 228), outline=(120, 80, 50))
    d.line((5, 8, 12, 14, 19, 8), fill=(150, 100, 60))
    f = kwart.font(12)
    kwart.draw_text(img, (39, 15), "SEND", f, (20, 0, 0), anchor="mm")
    kwart.draw_text(img, (38, 14), "SEND", f, P["yellow"], anchor="mm")
    return img


def flag_czech():
    w, h = 46, 29
    c = Canvas(w, h)
    c.rect((0, 0, w, h), (30, 10, 10))
    c.rect((1, 1, w - 1, h / 2), (246, 246, 246))
    c.rect((1, h / 2, w - 1, h - 1), (215, 20, 26))
    c.poly([(1, 1), (23, h / 2), (1, h - 1)], (17, 69, 126))
    return wave(c.keyed())


def flag_english():
    w, h = 46, 29
    c = Canvas(w, h)
    blue, red, white = (1, 33, 105), (200, 16, 46), (255, 255, 255)
    c.rect((0, 0, w, h), (30, 10, 10))
    c.rect((1, 1, w - 1, h - 1), blue)
    c.line([(1, 1), (w - 1, h - 1)], white, 6)
    c.line([(w - 1, 1), (1, h - 1)], white, 6)
    c.line([(1, 1), (w / 2, h / 2)], red, 2)
    c.line([(w - 1, h - 1), (w / 2, h / 2)], red, 2)
    c.line([(w - 1, 1), (w / 2, h / 2)], red, 2)
    c.line([(1, h - 1), (w / 2, h / 2)], red, 2)
    c.rect((w / 2 - 5, 1, w / 2 + 5, h - 1), white)
    c.rect((1, h / 2 - 5, w - 1, h / 2 + 5), white)
    c.rect((w / 2 - 3, 1, w / 2 + 3, h - 1), red)
    c.rect((1, h / 2 - 3, w - 1, h / 2 + 3), red)
    c.rect((0, 0, w, 1), (30, 10, 10))
    return wave(c.keyed())


def wave(img):
    """A gentle light and shade across a flag, as if it moved in the wind."""
    a = np.asarray(img).astype(np.float64)
    key = np.all(a == np.array(LIME, float), axis=2)
    x = np.arange(img.width)
    f = 1 + 0.12 * np.sin(x / img.width * 2 * math.pi * 1.5)
    a = a * f[None, :, None]
    a = a.clip(0, 255)
    a[key] = LIME
    out = kwart.avoid_key(a.astype(np.uint8), LIME, ~key)
    return Image.fromarray(out, "RGB")


# ---------------------------------------------------------------------------------------------
# Overlays, hi-score and credits.

def frame_panel(w, h, seed, border=P["orange"]):
    img = plate(w, h, seed, (64, 8, 6), (30, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(16, 0, 0))
    d.rounded_rectangle((3, 3, w - 4, h - 4), radius=8, outline=border, width=2)
    d.rounded_rectangle((6, 6, w - 7, h - 7), radius=6, outline=(110, 30, 16), width=1)
    return img


def chequer(d, x, y, n, sq):
    for i in range(n):
        for j in range(2):
            c = (240, 240, 236) if (i + j) % 2 == 0 else (24, 24, 26)
            d.rectangle((x + i * sq, y + j * sq, x + (i + 1) * sq - 1, y + (j + 1) * sq - 1),
                        fill=c)


def overlay_frame():
    img = frame_panel(270, 200, 41)
    d = ImageDraw.Draw(img)
    chequer(d, 14, 176, 12, 6)
    chequer(d, 184, 176, 12, 6)
    # A dial round the countdown (its digit lies at about 121..141, 100..132 here).
    cx, cy = 131, 118
    d.ellipse((cx - 34, cy - 34, cx + 34, cy + 34), fill=(22, 0, 0), outline=P["orange"],
              width=2)
    for k in range(12):
        a = k * math.pi / 6
        d.line((cx + math.cos(a) * 27, cy + math.sin(a) * 27, cx + math.cos(a) * 31,
                cy + math.sin(a) * 31), fill=(200, 110, 40), width=2)
    d.line((20, 62, 250, 62), fill=(110, 30, 16))
    return img


def gameover_frame():
    """The name-entry box's plate, laid inside the box's own frame: a slot for the instructions,
    a slot for the player's score (tagged "your score") beside the name box, a slot for the
    stored best, chequered flags either side of the save button, and a band for "game over".
    The labels lie on it at fixed places: the picture's (0, 0) is (13, 11) of the box."""
    w, h = 270, 200
    img = kwart.add_noise(Image.new("RGB", (w, h), skin_art.PLATE), 42, 2.0)
    d = ImageDraw.Draw(img)

    def slot(box, outline=(120, 40, 20)):
        d.rounded_rectangle(box, radius=5, fill=skin_art.SLOT, outline=outline)
        d.line((box[0] + 5, box[3] + 1, box[2] - 5, box[3] + 1), fill=(70, 14, 10))

    slot((13, 7, 259, 59), (150, 60, 20))
    slot((137, 62, 259, 87))
    slot((13, 90, 259, 117))
    tag = kwart.font(9)
    for k, word in enumerate(("your", "score")):
        kwart.draw_text(img, (255, 65 + 9 * k), word, tag, (230, 160, 60), anchor="ra")
    chequer(d, 15, 127, 10, 5)
    chequer(d, 207, 127, 10, 5)
    d.line((15, 160, 255, 160), fill=(150, 60, 20))
    d.line((15, 161, 255, 161), fill=(60, 10, 6))
    return img


def hiscore_background():
    w, h = 696, 539
    img = plate(w, h, 51, (60, 6, 4), (24, 0, 0))
    a = np.asarray(img).astype(np.float64)
    yy, xx = np.mgrid[0:h, 0:w]
    rays = (np.sin(np.arctan2(yy - 90, xx - w / 2) * 18) > 0.2) * 10.0
    a += rays[..., None] * np.array([1.0, 0.4, 0.1])
    img = Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((4, 4, w - 5, h - 5), radius=12, outline=P["orange"], width=2)
    chequer(d, 20, 18, 40, 8)
    chequer(d, w - 20 - 40 * 8 + 0, h - 34, 40, 8)
    # Trophies at both sides of the form.
    for x in (32, w - 128):
        trophy(img, x, 170)
    kwart.draw_text(img, (w / 2, 430), "the best driver in town", kwart.font(22),
                    P["yellow"], anchor="mm", outline=((20, 0, 0), 2))
    kwart.draw_text(img, (w / 2, 462), "send your best score by e-mail", kwart.font(15),
                    (230, 200, 170), anchor="mm", outline=((20, 0, 0), 2))
    return img


def trophy(img, x, y):
    c = Canvas(96, 170, 2)
    gold, lo, hi = (240, 190, 40), (160, 110, 20), (255, 244, 170)
    c.ellipse((2, 12, 30, 60), None, lo, 6)
    c.ellipse((66, 12, 94, 60), None, lo, 6)
    c.poly([(14, 4), (82, 4), (74, 60), (58, 82), (38, 82), (22, 60)], gold)
    c.poly([(22, 8), (38, 8), (40, 74), (30, 60)], hi)
    c.rect((42, 82, 54, 112), lo)
    c.rect((24, 112, 72, 124), gold)
    c.rect((16, 124, 80, 160), (96, 50, 24))
    c.rect((26, 132, 70, 150), (220, 180, 60))
    rgba = c.reduce()
    spr = Image.fromarray(rgba.clip(0, 255).astype(np.uint8), "RGBA")
    img.paste(spr.convert("RGB"), (x, y), spr)
    kwart.draw_text(img, (x + 48, y + 141), "No.1", kwart.font(13), (60, 30, 0), anchor="mm")


def form_background():
    """The e-mail form's plate: the box's orange rim (the panel's frame beneath shows only its
    outer line), a faint grid on the dark plate, a plaque for the best entry and a rule over the
    notes at the foot, where the form's status band comes and goes. The picture lies at (2, 2)
    of its panel."""
    w, h = 400, 265
    img = kwart.add_noise(kwart.vgradient(w, h, (46, 7, 5), (26, 1, 1)), 61, 2.5)
    d = ImageDraw.Draw(img)
    for x in range(8, w - 8, 16):
        d.line((x, 8, x, h - 9), fill=(54, 12, 8))
    for y in range(8, h - 8, 16):
        d.line((8, y, w - 9, y), fill=(54, 12, 8))
    # The rim, as skin_art.box_frame draws it round a box of the panel's size.
    rim = Image.new("RGB", (w + 4, h + 4), (16, 0, 0))
    rd = ImageDraw.Draw(rim)
    rd.rounded_rectangle((2, 2, w + 1, h + 1), radius=7, fill=(1, 2, 3), outline=P["orange"],
                         width=2)
    rd.rounded_rectangle((5, 5, w - 2, h - 2), radius=5, outline=skin_art.RIM_LO, width=1)
    rd.line((10, 2, w - 7, 2), fill=P["yellow"])
    rd.line((10, h + 1, w - 7, h + 1), fill=(190, 84, 0))
    rim = rim.crop((2, 2, w + 2, h + 2))
    inside = Image.fromarray((np.all(np.asarray(rim) == (1, 2, 3), axis=2) * 255).astype(np.uint8))
    img = Image.composite(img, rim, inside)
    d = ImageDraw.Draw(img)
    # A plaque for the best entry.
    d.rounded_rectangle((24, 20, 376, 62), radius=6, fill=skin_art.SLOT, outline=P["orange"])
    d.line((30, 21, 370, 21), fill=(120, 50, 20))
    d.line((12, 72, 388, 72), fill=(130, 46, 20))
    d.line((12, 209, 388, 209), fill=(130, 46, 20))
    return img


def credits_small():
    w, h = 44, 39
    img = Image.new("RGB", (w, h), WIN)
    car = Image.open(kwart.asset("ship.bmp")).convert("RGB").rotate(90, expand=True)
    car = car.resize((car.width * 38 // 82, 38), Image.LANCZOS)
    a = np.asarray(Image.open(kwart.asset("ship.bmp")).convert("RGB").rotate(90, expand=True))
    m = Image.fromarray(np.where(np.all(a == LIME, axis=2), 0, 255).astype(np.uint8))
    m = m.resize(car.size, Image.LANCZOS)
    img.paste(car, ((w - car.width) // 2, 0), m)
    return img


def credits_title():
    w, h = 260, 47
    bg = plate(w, h, 71, (70, 10, 8), (40, 0, 0))
    img = glow_text_image(w, h, "Kerbwhack", 34, ((255, 250, 190), P["orange"]), bg, 72,
                          glow=((255, 120, 0), 3))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=P["orange"])
    return img


def small_title(w, h, text, size, bg):
    img = bg.copy()
    kwart.draw_text(img, (w / 2, h / 2), text, kwart.font(size), P["orange"], anchor="mm",
                    outline=((20, 0, 0), 1))
    return img


# ---------------------------------------------------------------------------------------------
# Help pages: the rules in plain words, with the sprites beside them.

def help_page(blocks, title):
    w, h = 527, 400
    # Flat window colour: the English page is shown keyed on its bottom-left pixel, so its
    # ground must be the colour of the panel behind it.
    img = Image.new("RGB", (w, h), WIN)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((3, 3, w - 4, h - 4), radius=6, outline=P["orange"])
    kwart.draw_text(img, (w / 2, 16), title, kwart.font(20), P["yellow"], anchor="mm",
                    outline=((20, 0, 0), 1))
    body = kwart.ui_font(12, bold=False)
    bold = kwart.ui_font(12, bold=True)
    head = kwart.font(13)
    y = 32
    icons = {"car": ("ship", 0.6), "lady": ("babka", 0.6), "bomb": ("bomba0", 1.0),
             "clock": None, "street": ("ship", 0.6), "lights": None}
    for key, heading, lines in blocks:
        kwart.draw_text(img, (70, y), heading, head, P["orange"])
        y += 15
        spr = icons.get(key)
        if spr:
            s = Image.open(kwart.asset(spr[0] + ".bmp")).convert("RGB")
            s = s.resize((max(1, int(s.width * spr[1])), max(1, int(s.height * spr[1]))),
                         Image.NEAREST)
            a = np.asarray(s)
            m = Image.fromarray(np.where(np.all(a == LIME, axis=2), 0, 255).astype(np.uint8))
            img.paste(s, (34 - s.width // 2, y - 8), m)
        for line in lines:
            parts = line.split("**")
            x = 70
            for i, part in enumerate(parts):
                f = bold if i % 2 else body
                d.text((x, y), part, font=f, fill=(255, 226, 150) if i % 2 else P["white"])
                x += d.textlength(part, font=f)
            y += 14
        y += 4
    return img


# ---------------------------------------------------------------------------------------------
# Window icon.

def window_icon(size):
    rgba = icon_art.draw(size).reduce()
    return Image.fromarray(rgba.clip(0, 255).astype(np.uint8), "RGBA")


# ---------------------------------------------------------------------------------------------
# The message box, drawn by the program inside the window: a frame cut in nine (16-pixel
# corners, straight edges and a flat middle, so the program can tile it to any size) and the
# OK button at rest and lit. Hard edges on lime, which the box leaves transparent.


def message_box_frame():
    """The message box's frame is the screens' box frame, cut in nine (16-pixel corners)."""
    return skin_art.box_frame()


def message_box_button(lit):
    w, h = 84, 28
    img = Image.new("RGB", (w, h), LIME)
    top, bottom = ((150, 40, 12), (90, 16, 6)) if lit else ((92, 14, 10), (56, 4, 4))
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=6, fill=255)
    img.paste(kwart.vgradient(w, h, top, bottom), (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=6,
                        outline=P["yellow"] if lit else P["orange"], width=1)
    d.line((7, 2, w - 8, 2), fill=shade(top, 1.5))
    colours = ((255, 250, 200), P["yellow"]) if lit else (P["yellow"], P["orange"])
    text = glow_text_image(w, h, "OK", 18, colours, img, 300 + lit)
    # The letters' outline never reaches the corners, which stay lime.
    a = np.asarray(text).copy()
    a[np.asarray(mask) == 0] = LIME
    return Image.fromarray(a, "RGB")


def key_corner(img):
    """The screens key a transparent picture on its bottom-left pixel: make that the key."""
    img = img.copy()
    img.putpixel((0, img.height - 1), LIME)
    return img


def build():
    jpg = kwart.save_jpeg

    def b24(img, path):
        kwart.save_bmp24(key_corner(img) if keyed(path) else img, path)

    def b8(img, path):
        kwart.save_bmp8(key_corner(img) if keyed(path) else img, path)

    def keyed(path):
        return not path.endswith("Image17.bmp") and not path.endswith("czech.bmp")

    A = kwart.asset
    hud = hud_background()
    jpg(hud, A("Image9.jpg"), 94)
    jpg(small_title(78, 21, "game speed", 10, Image.new("RGB", (78, 21), WIN)), A("Image8.jpg"),
        95, sharp=True)
    # The lights title lies on the panel picture at (11, 304) of the panel, (9, 303) of it.
    jpg(small_title(48, 17, "lights", 13, hud.crop((9, 303, 57, 320))), A("Image16.jpg"), 95,
        sharp=True)
    b24(icon_level(), A("Image6.bmp"))
    b24(icon_score(), A("Image11.bmp"))
    b24(icon_old_ladies(), A("Image10.bmp"))
    b24(icon_bomb(), A("Image12.bmp"))
    b24(icon_lives(), A("Image13.bmp"))
    b24(icon_time(), A("Image14.bmp"))
    b24(lights_switch(False), A("lightsoff.bmp"))
    b24(lights_switch(True), A("lightson.bmp"))
    b8(sound_on_picture(), A("soundoff.bmp"))
    b8(sound_off_picture(), A("soundon.bmp"))
    kwart.save_bmp32(key_corner(small_button(80, 30, "EXIT", 16, 91)), A("quitsmall.bmp"),
                     key=LIME)
    jpg(menu_title(), A("Image7.jpg"), 92)
    for k, (normal, hover, nsize, hsize, text) in enumerate(BUTTONS):
        jpg(menu_button(nsize, text, False, 100 + k), A(normal + ".jpg"), 95, sharp=True)
        jpg(menu_button(hsize, text, True, 200 + k), A(hover + ".jpg"), 95, sharp=True)
    jpg(hiscore_background(), A("Image20.jpg"), 92)
    for name in ("Image21", "Image25", "Image22", "Image26"):
        b8(close_button(), A(name + ".bmp"))
    jpg(form_background(), A("Image18.jpg"), 94)
    b8(send_button(), A("Image19.bmp"))
    jpg(overlay_frame(), A("Image15.jpg"), 94)
    jpg(gameover_frame(), A("Image24.jpg"), 94)
    b24(credits_small(), A("Image17.bmp"))
    jpg(credits_title(), A("Image23.jpg"), 95, sharp=True)
    b8(flag_czech(), A("Image27.bmp"))
    b8(flag_english(), A("Image28.bmp"))
    b24(help_page(HELP_CZ, "N\u00c1POV\u011aDA"), A("czech.bmp"))
    jpg(help_page(HELP_EN, "HOW TO PLAY"), A("english.jpg"), 96, sharp=True)
    for size in (16, 32, 48):
        kwart.save_bmp32(window_icon(size), A("icon%d.bmp" % size))
    kwart.save_bmp24(message_box_frame(), A("msgbox.bmp"))
    kwart.save_bmp24(message_box_button(False), A("msgboxok.bmp"))
    kwart.save_bmp24(message_box_button(True), A("msgboxokdown.bmp"))
    skin_art.build()


if __name__ == "__main__":
    build()
