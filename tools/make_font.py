#!/usr/bin/python3
"""Builds the game font data/nonnix.ttf (family "Nonnix") from the pixel design in font_glyphs."""

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

import kwart
from font_glyphs import ACCENTS, COMPOSED, GLYPHS, SPACING_ACCENTS

UPM = 1000
PX = 100  # one design pixel in font units
BLEED = 12  # each pixel is drawn a little larger than its cell, for a chunkier stroke
ASCENT, DESCENT = 1050, 260
SPACE = 1  # empty columns after every glyph


def bitmap(rows):
    """{(col, row_from_baseline)} of ink; row 0 is the lowest row above the baseline."""
    ink = set()
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "#":
                ink.add((c, 6 - r))
    return ink, max(len(line) for line in rows)


def compose(base_ch, accent):
    ink, width = bitmap(GLYPHS[base_ch])
    marks = ACCENTS[accent]
    mw = max(len(line) for line in marks)
    upper = base_ch.isupper() or base_ch in "\u0141"
    if accent == "caron" and base_ch in "dltL":
        # An apostrophe beside the ascender instead of a wedge above it.
        ink |= {(width, 6), (width, 5)}
        return ink, width + 1
    if accent in ("cedilla", "ogonek"):
        # Hung from the baseline: the first row of the mark joins the letter's last row.
        x0 = (width - mw) // 2 if accent == "cedilla" else width - mw
        for dy, line in enumerate(marks):
            for dx, ch in enumerate(line):
                if ch == "#":
                    ink.add((x0 + dx, -dy))
        return ink, width
    top = len(marks) + (8 if upper else 6) - 1
    if accent == "ring":
        top -= 1  # the ring sits lower, touching nothing
    x0 = max(0, (width - mw + 1) // 2)
    for dy, line in enumerate(marks):
        for dx, ch in enumerate(line):
            if ch == "#":
                ink.add((x0 + dx, top - dy))
    return ink, max(width, x0 + mw)


def draw(ink, width):
    pen = TTGlyphPen(None)
    # Merge horizontal runs of each row into one rectangle.
    rows = {}
    for c, r in ink:
        rows.setdefault(r, []).append(c)
    for r, cols in sorted(rows.items()):
        cols.sort()
        start = prev = cols[0]
        for c in cols[1:] + [None]:
            if c is not None and c == prev + 1:
                prev = c
                continue
            x0, x1 = start * PX + PX // 2 - BLEED, (prev + 1) * PX + PX // 2 + BLEED
            y0, y1 = r * PX - BLEED, (r + 1) * PX + BLEED
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
            if c is not None:
                start = prev = c
    return pen.glyph(), (width + SPACE) * PX + PX // 2


def glyph_name(ch):
    return "space" if ch == " " else "uni%04X" % ord(ch)


def build(path):
    designs = {}
    for ch, rows in GLYPHS.items():
        designs[ch] = bitmap(rows)
    for ch, (base, accent) in COMPOSED.items():
        designs[ch] = compose(base, accent)
    for ch, accent in SPACING_ACCENTS.items():
        marks = ACCENTS[accent]
        ink = set()
        below = accent in ("cedilla", "ogonek")
        top = 0 if below else 7
        for dy, line in enumerate(marks):
            for dx, c in enumerate(line):
                if c == "#":
                    ink.add((dx, top - dy))
        designs[ch] = (ink, max(len(line) for line in marks))
    designs["\u00a0"] = designs[" "]

    order = [".notdef"] + [glyph_name(ch) for ch in sorted(designs)]
    glyphs, metrics, cmap = {}, {}, {}
    # .notdef: a hollow box.
    pen = TTGlyphPen(None)
    for (x0, y0, x1, y1), cw in (((50, 0, 450, 700), False), ((130, 80, 370, 620), True)):
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if cw:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    glyphs[".notdef"] = pen.glyph()
    metrics[".notdef"] = (500, 50)
    for ch, (ink, width) in sorted(designs.items()):
        name = glyph_name(ch)
        g, adv = draw(ink, width) if ink else (TTGlyphPen(None).glyph(), (width + SPACE) * PX)
        glyphs[name] = g
        xmin = min((c for c, _ in ink), default=0) * PX + PX // 2 - BLEED if ink else 0
        metrics[name] = (adv, xmin)
        cmap[ord(ch)] = name

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": "Nonnix",
        "styleName": "Regular",
        "uniqueFontIdentifier": "Kerbwhack: Nonnix Regular 1.01",
        "fullName": "Nonnix",
        "psName": "Nonnix-Regular",
        "version": "Version 1.01",
        "copyright": "Made for the game Kerbwhack",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT + 100, usWinDescent=DESCENT, sxHeight=500, sCapHeight=700,
                achVendID="KWHK", fsType=0, ulCodePageRange1=(1 << 0) | (1 << 1))
    fb.setupPost()
    fb.setupHead(unitsPerEm=UPM, created=0x00000000E0000000, modified=0x00000000E0000000)
    fb.font["head"].created = fb.font["head"].modified = 3786912000  # fixed: 2020-01-01
    fb.save(path)


if __name__ == "__main__":
    build(kwart.data("nonnix.ttf"))
