#!/usr/bin/python3
"""The desktop icons of the installed game: PNGs of the hicolor theme's sizes and a scalable
SVG, from the same shapes as the window icon."""

import os

import numpy as np
from PIL import Image

import icon_art
import kwart

SIZES = (16, 32, 48, 64, 128, 256)


def icon_path(*parts):
    path = os.path.join(kwart.ROOT, "packaging", "icons", *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def build():
    for size in SIZES:
        rgba = icon_art.draw(size).reduce()
        img = Image.fromarray(rgba.clip(0, 255).round().astype(np.uint8), "RGBA")
        # No time stamp or other varying chunk: the same shapes give the same bytes.
        img.save(icon_path("%dx%d" % (size, size), "kerbwhack.png"), "PNG", optimize=False)
    with open(icon_path("scalable", "kerbwhack.svg"), "w", encoding="utf-8") as f:
        f.write(icon_art.svg())


if __name__ == "__main__":
    build()
