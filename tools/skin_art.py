#!/usr/bin/python3
"""The secondary screens' frames and buttons, in the main menu's palette: the box frame and the
recessed inset (both cut in nine, so the program tiles them to any size), the edit-box frame and
the game-over box's save button at rest, held down and disabled. Lime is left transparent."""

import numpy as np
from PIL import Image, ImageDraw

import kwart
from kwart import LIME, P, shade

PLATE = (40, 4, 3)  # the boxes' flat middle, as the message box's
SLOT = (20, 0, 0)  # recessed slots inside the boxes
RIM_LO = (110, 30, 16)


def box_frame():
    """A raised box: a dark outline, the orange rim with a lit top edge, a dark inner line,
    then the plate. 48 x 48, cut in nine at 16 pixels."""
    s = 48
    img = Image.new("RGB", (s, s), LIME)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, s - 1, s - 1), radius=9, fill=(16, 0, 0))
    d.rounded_rectangle((2, 2, s - 3, s - 3), radius=7, fill=PLATE, outline=P["orange"], width=2)
    d.rounded_rectangle((5, 5, s - 6, s - 6), radius=5, outline=RIM_LO, width=1)
    d.line((10, 2, s - 11, 2), fill=P["yellow"])
    d.line((10, s - 3, s - 11, s - 3), fill=(190, 84, 0))
    return img


def inset_frame():
    """A recessed edge: dark above and left, lit below and right; the middle shows the panel's
    own colour. 12 x 12, cut at 4."""
    s = 12
    img = Image.new("RGB", (s, s), LIME)
    d = ImageDraw.Draw(img)
    d.line((0, 0, s - 1, 0), fill=(14, 0, 0))
    d.line((0, 0, 0, s - 1), fill=(14, 0, 0))
    d.line((1, s - 1, s - 1, s - 1), fill=(120, 36, 20))
    d.line((s - 1, 1, s - 1, s - 1), fill=(120, 36, 20))
    d.line((1, 1, s - 2, 1), fill=(26, 0, 0))
    d.line((1, 1, 1, s - 2), fill=(26, 0, 0))
    return img


def layer_frame():
    """The full-window layers behind the boxes: the window's colour with faint diagonal bands,
    as the hi-score screen's rays, inside a recessed edge. 96 x 96, cut at 32; the bands repeat
    every 16 pixels, so the tiled middle runs on without a seam."""
    s = 96
    yy, xx = np.mgrid[0:s, 0:s]
    band = ((xx + yy) % 16) < 5
    a = np.empty((s, s, 3), np.uint8)
    a[:] = P["window"]
    a[band] = (54, 3, 2)
    img = Image.fromarray(a, "RGB")
    d = ImageDraw.Draw(img)
    d.line((0, 0, s - 1, 0), fill=(14, 0, 0))
    d.line((0, 0, 0, s - 1), fill=(14, 0, 0))
    d.line((1, s - 1, s - 1, s - 1), fill=(120, 36, 20))
    d.line((s - 1, 1, s - 1, s - 1), fill=(120, 36, 20))
    return img


def edit_frame():
    """An edit box's frame: an orange outline with rounded corners round a dark field; the
    middle shows the box's own colour. 12 x 12, cut at 4."""
    s = 12
    img = Image.new("RGB", (s, s), LIME)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, s - 1, s - 1), radius=3, fill=(10, 0, 0), outline=(200, 96, 20))
    d.line((2, 1, s - 3, 1), fill=(6, 0, 0))
    d.rectangle((2, 2, s - 3, s - 3), fill=LIME)
    return img


SAVE_TEXT = "SAVE HI-SCORE"
SAVE_SIZE = (105, 33)


def save_button(state):
    """The save button in the menu buttons' look: a dark red face with a rounded orange (lit:
    yellow) outline and the caption in the game font; held down it is lit and one pixel lower,
    disabled it is a dull brown with dim letters."""
    from make_screens import glow_text_image
    w, h = SAVE_SIZE
    pressed, disabled = state == "pressed", state == "disabled"
    img = Image.new("RGB", (w, h), LIME)
    if disabled:
        top, bottom, outline = (58, 30, 26), (40, 20, 18), (100, 70, 60)
        colours = ((150, 126, 110), (110, 90, 80))
    elif pressed:
        top, bottom, outline = (170, 52, 14), (110, 24, 8), P["yellow"]
        colours = ((255, 250, 200), P["yellow"])
    else:
        top, bottom, outline = (92, 14, 10), (56, 4, 4), P["orange"]
        colours = (P["yellow"], P["orange"])
    dy = 1 if pressed else 0
    face = Image.new("L", (w, h), 0)
    ImageDraw.Draw(face).rounded_rectangle((1, 1 + dy, w - 2, h - 3 + dy), radius=7, fill=255)
    shadow = Image.new("L", (w, h), 0)
    if not pressed:
        ImageDraw.Draw(shadow).rounded_rectangle((2, 3, w - 1, h - 1), radius=7, fill=255)
    img.paste(Image.new("RGB", (w, h), (16, 0, 0)), (0, 0), shadow)
    img.paste(kwart.vgradient(w, h, top, bottom), (0, 0), face)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((1, 1 + dy, w - 2, h - 3 + dy), radius=7, outline=outline, width=1)
    if not disabled:
        d.line((9, 3 + dy, w - 10, 3 + dy), fill=shade(top, 1.6))
    text = glow_text_image(w, h - 2, SAVE_TEXT, 12, colours, img.crop((0, dy, w, h - 2 + dy)),
                           400, glow=((255, 200, 60), 2) if pressed else None,
                           outline=(20, 0, 0) if not disabled else (30, 14, 12))
    img.paste(text, (0, dy), face.crop((0, dy, w, h - 2 + dy)))
    a = np.asarray(img).copy()
    a[(np.asarray(face) == 0) & (np.asarray(shadow) == 0)] = LIME
    return Image.fromarray(kwart.avoid_key(a, LIME, np.asarray(face) > 0), "RGB")


def build():
    A = kwart.asset
    kwart.save_bmp24(box_frame(), A("skinbox.bmp"))
    kwart.save_bmp24(inset_frame(), A("skininset.bmp"))
    kwart.save_bmp24(layer_frame(), A("skinlayer.bmp"))
    kwart.save_bmp24(edit_frame(), A("skinedit.bmp"))
    for state, name in (("normal", "skinsave"), ("pressed", "skinsavedown"),
                        ("disabled", "skinsaveoff")):
        kwart.save_bmp24(save_button(state), A(name + ".bmp"))


if __name__ == "__main__":
    build()
