#!/usr/bin/python3
"""The game's icon: the car seen from above, heading up with its lights on, on a brick-red tile.
One list of shapes, drawn as pictures of any size and written as SVG."""

from kwart import P, Canvas

WIN = P["window"]

# On a 48-unit square: (kind, box, colour, corner radius).
SHAPES = [
    ("rect", (1, 1, 47, 47), (110, 20, 10), 9),
    ("rect", (3, 3, 45, 45), WIN, 7),
    ("rect", (15, 8, 33, 42), P["car"], 6),
    ("rect", (17, 16, 31, 23), P["glass"], 2),
    ("rect", (17, 33, 31, 37), P["glass"], 1.5),
    ("rect", (17, 24, 31, 32), P["car_hi"], 2),
    ("rect", (16.5, 8.5, 20, 11), (255, 240, 150), 0),
    ("rect", (28, 8.5, 31.5, 11), (255, 240, 150), 0),
    ("ellipse", (31, 30, 44, 43), P["blood"], 0),
]


def draw(size):
    """The icon as an RGBA canvas of size x size (reduce() gives its pixels)."""
    c = Canvas(size, size, 8 if size < 32 else 4)
    s = size / 48.0
    for kind, box, colour, radius in SHAPES:
        scaled = tuple(v * s for v in box)
        if kind == "rect":
            c.rect(scaled, colour, radius=radius * s)
        else:
            c.ellipse(scaled, colour)
    return c


def svg():
    """The icon as a scalable SVG document."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
           '  <title>Kerbwhack</title>']
    for kind, (x0, y0, x1, y1), (r, g, b), radius in SHAPES:
        fill = "#%02x%02x%02x" % (r, g, b)
        if kind == "rect":
            corner = ' rx="%g"' % radius if radius else ""
            out.append('  <rect x="%g" y="%g" width="%g" height="%g"%s fill="%s"/>'
                       % (x0, y0, x1 - x0, y1 - y0, corner, fill))
        else:
            out.append('  <ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
                       % ((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, fill))
    out.append("</svg>")
    return "\n".join(out) + "\n"
