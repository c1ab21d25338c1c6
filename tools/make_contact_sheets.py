#!/usr/bin/python3
"""Contact sheets of the sprites and of the screen pictures, for looking at the art as a whole:
docs/contact-sheet-sprites.png and docs/contact-sheet-screens.png."""

import os

import numpy as np
from PIL import Image, ImageDraw

import kwart

SPRITES = (["ship", "autop", "autol", "autocouva", "autolc", "autorc"] +
           ["flek%d" % i for i in range(7)] + ["babka", "babka2", "babkab", "babka2b"] +
           ["markerup", "markerdown"] +
           ["bomba0", "bomba1", "bomba20", "bomba21", "bomba30", "bomba31", "bomba40", "bomba41",
            "bomba50", "bomba51", "svetlo"] + ["expl%d" % i for i in range(16)])

SCREENS = ["Image7.jpg", "Image9.jpg", "Image8.jpg", "Image6.bmp", "Image11.bmp", "Image10.bmp",
           "Image12.bmp", "Image13.bmp", "Image14.bmp", "Image16.jpg", "lightsoff.bmp",
           "lightson.bmp", "soundoff.bmp", "soundon.bmp", "quitsmall.bmp", "Image1.jpg",
           "startsb.jpg", "Image2.jpg", "scoresb.jpg", "Image3.jpg", "helpb.jpg", "Image4.jpg",
           "creditsb.jpg", "Image5.jpg", "quitb.jpg", "Image20.jpg", "Image21.bmp", "Image18.jpg",
           "Image19.bmp", "Image15.jpg", "Image24.jpg", "Image25.bmp", "Image22.bmp",
           "Image17.bmp", "Image23.jpg", "Image26.bmp", "Image27.bmp", "Image28.bmp", "czech.bmp",
           "english.jpg", "icon16.bmp", "icon32.bmp", "icon48.bmp", "msgbox.bmp", "msgboxok.bmp",
           "msgboxokdown.bmp", "skinbox.bmp", "skininset.bmp", "skinlayer.bmp", "skinedit.bmp",
           "skinsave.bmp", "skinsavedown.bmp", "skinsaveoff.bmp"]

SHOWN_KEYED = {"Image6", "Image11", "Image10", "Image12", "Image13", "Image14", "lightsoff",
               "lightson", "soundoff", "soundon", "quitsmall", "Image21", "Image19", "Image25",
               "Image22", "Image26", "Image27", "Image28", "msgbox", "msgboxok", "msgboxokdown",
               "skinbox", "skininset", "skinlayer", "skinedit", "skinsave", "skinsavedown",
               "skinsaveoff"}


def load(path):
    return Image.open(path).convert("RGB")


def show_keyed(img, key, ground):
    """Key pixels replaced by the ground colour, as the game shows the picture."""
    a = np.asarray(img).copy()
    a[np.all(a == np.array(key, np.uint8), axis=2)] = ground
    return Image.fromarray(a, "RGB")


def sheet(items, width, title, zoom_small=True):
    label = kwart.font(13)
    head = kwart.font(24)
    pad = 10
    placed, x, y, row_h = [], pad, 46, 0
    for name, img in items:
        z = 2 if zoom_small and img.width * img.height <= 120 * 120 else 1
        if z > 1:
            img = img.resize((img.width * z, img.height * z), Image.NEAREST)
        w, h = max(img.width, 70), img.height + 18
        if x + w > width - pad:
            x, y, row_h = pad, y + row_h + pad, 0
        placed.append((x, y, name, img))
        x += w + pad
        row_h = max(row_h, h)
    out = Image.new("RGB", (width, y + row_h + pad), kwart.P["window"])
    d = ImageDraw.Draw(out)
    d.text((pad, 10), title, font=head, fill=kwart.P["orange"])
    for x, y, name, img in placed:
        out.paste(img, (x, y))
        d.text((x, y + img.height + 3), name, font=label, fill=kwart.P["white"])
    return out


def build():
    sprites = []
    for name in SPRITES:
        img = load(kwart.asset(name + ".bmp"))
        ground = (0, 0, 0) if name == "svetlo" else (88, 88, 94)
        sprites.append((name, show_keyed(img, kwart.LIME, ground)))
    pz = show_keyed(load(kwart.asset("pozadi.bmp")), (0, 0, 0), (255, 0, 255))
    ul = load(kwart.asset("ulice.bmp"))
    sprites.append(("pozadi (half size)", pz.resize((350, 447), Image.LANCZOS)))
    sprites.append(("ulice (third size)", ul.resize((1033, 233), Image.LANCZOS)))
    os.makedirs(os.path.join(kwart.ROOT, "docs"), exist_ok=True)
    sheet(sprites, 1100, "Kerbwhack: sprites and backgrounds").save(
        os.path.join(kwart.ROOT, "docs", "contact-sheet-sprites.png"), optimize=True)

    screens = []
    for name in SCREENS:
        img = load(kwart.asset(name))
        stem = name.rsplit(".", 1)[0]
        if stem in SHOWN_KEYED:
            img = show_keyed(img, kwart.LIME, (60, 10, 8))
        screens.append((name, img))
    sheet(screens, 1500, "Kerbwhack: screen pictures").save(
        os.path.join(kwart.ROOT, "docs", "contact-sheet-screens.png"), optimize=True)


if __name__ == "__main__":
    build()
