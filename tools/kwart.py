#!/usr/bin/python3
"""Shared palette, drawing helpers and file writers of the Kerbwhack art generators."""

import os
import struct

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

# Outputs go under the repository, or under KW_ASSET_ROOT when set (tools/check-assets uses
# that to rebuild everything elsewhere and compare).
ROOT = (os.environ.get("KW_ASSET_ROOT") or
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
DATA = os.path.join(ROOT, "data")
FONT_PATH = os.path.join(DATA, "nonnix.ttf")

# Peak levels of the sound, as fractions of full scale. The game's mixer adds the tune and the
# effects that overlap (the click with the engine start, a hit with the engine), so the tune's
# peak plus the peaks of the two loudest effects stays below full scale; the effects and the tune
# keep the balance they have always had (equal peaks), as loud as that allows.
EFFECT_PEAK = 0.32
TUNE_PEAK = 0.32  # of the decoded Ogg stream, which can overshoot its input a little

LIME = (0, 255, 0)  # key colour of the sprites
BLACK = (0, 0, 0)  # key colour of the backgrounds and the light cone

# One palette for the whole game: the dark brick red of the window, warm orange and yellow
# highlights, the greys of asphalt and stone, muted greens of the town.
P = {
    "window": (47, 0, 0),
    "window_hi": (92, 14, 10),
    "window_lo": (24, 0, 0),
    "orange": (255, 128, 0),
    "yellow": (255, 214, 40),
    "white": (246, 240, 228),
    "red": (214, 30, 24),
    "blood": (150, 8, 10),
    "blood_dark": (96, 4, 6),
    "asphalt": (74, 74, 80),
    "asphalt_lo": (60, 60, 66),
    "asphalt_hi": (92, 92, 98),
    "paving": (168, 156, 140),
    "paving_lo": (140, 128, 114),
    "kerb": (196, 190, 180),
    "grass": (70, 122, 48),
    "grass_lo": (52, 98, 38),
    "tree": (40, 96, 40),
    "tree_hi": (82, 144, 58),
    "roof": (160, 62, 42),
    "roof_lo": (120, 44, 32),
    "car": (28, 92, 196),
    "car_hi": (88, 150, 232),
    "car_lo": (14, 52, 120),
    "glass": (40, 52, 70),
    "steel": (40, 40, 46),
}


def shade(c, f):
    """The colour c made lighter (f > 1) or darker (f < 1), clamped."""
    return tuple(max(0, min(255, int(round(v * f)))) for v in c)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rng(seed):
    return np.random.default_rng(seed)


# ---------------------------------------------------------------------------------------------
# Supersampled sprites: draw at SS times the size on a transparent canvas, then reduce to the
# target size with hard edges over the key colour (a keyed sprite has no partial transparency).

SS = 4


class Canvas:
    """A transparent RGBA canvas drawn at SS times the size of the picture it makes."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def s(self, *v):
        return [x * self.ss for x in v]

    def ellipse(self, box, fill, outline=None, width=1):
        self.d.ellipse(self.s(*box), fill=rgba(fill), outline=rgba(outline),
                       width=int(width * self.ss))

    def rect(self, box, fill, outline=None, width=1, radius=0):
        if radius:
            self.d.rounded_rectangle(self.s(*box), radius=radius * self.ss, fill=rgba(fill),
                                     outline=rgba(outline), width=int(width * self.ss))
        else:
            self.d.rectangle(self.s(*box), fill=rgba(fill), outline=rgba(outline),
                             width=int(width * self.ss))

    def poly(self, pts, fill, outline=None):
        self.d.polygon([(x * self.ss, y * self.ss) for x, y in pts], fill=rgba(fill),
                       outline=rgba(outline))

    def line(self, pts, fill, width=1):
        self.d.line([(x * self.ss, y * self.ss) for x, y in pts], fill=rgba(fill),
                    width=max(1, int(width * self.ss)), joint="curve")

    def reduce(self):
        """The canvas at its picture size, RGBA with premultiplied averaging."""
        a = np.asarray(self.img).astype(np.float64)
        alpha = a[..., 3:4] / 255.0
        pre = a[..., :3] * alpha
        h, w, ss = self.h, self.w, self.ss
        pre = pre.reshape(h, ss, w, ss, 3).mean(axis=(1, 3))
        al = alpha.reshape(h, ss, w, ss, 1).mean(axis=(1, 3))
        col = np.where(al > 0, pre / np.maximum(al, 1e-9), 0)
        return np.concatenate([col, al * 255], axis=2)

    def keyed(self, key=LIME, threshold=0.45):
        """The picture as RGB over the key colour, edges cut hard at the threshold."""
        return keyed_from_rgba(self.reduce(), key, threshold)


def rgba(c):
    if c is None:
        return None
    return tuple(c) + (255,) if len(c) == 3 else tuple(c)


def keyed_from_rgba(arr, key=LIME, threshold=0.45):
    arr = np.asarray(arr, dtype=np.float64)
    rgb = np.clip(np.round(arr[..., :3]), 0, 255).astype(np.uint8)
    opaque = arr[..., 3] >= threshold * 255
    rgb = avoid_key(rgb, key, opaque)
    rgb[~opaque] = key
    return Image.fromarray(rgb, "RGB")


def avoid_key(rgb, key, where=None):
    """Nudges pixels that happen to equal the key colour so they stay visible."""
    rgb = np.array(rgb, dtype=np.uint8)
    hit = np.all(rgb == np.array(key, dtype=np.uint8), axis=2)
    if where is not None:
        hit &= where
    if key == BLACK:
        rgb[hit] = (8, 8, 8)
    else:
        rgb[hit] = (key[0] + (12 if key[0] < 128 else -12), key[1] - 40 if key[1] > 128 else
                    key[1] + 40, key[2] + (12 if key[2] < 128 else -12))
    return rgb


# ---------------------------------------------------------------------------------------------
# Text in the game font.

def font(size):
    return ImageFont.truetype(FONT_PATH, size)


def ui_font(size, bold=True):
    name = "LiberationSans-Bold.ttf" if bold else "LiberationSans-Regular.ttf"
    for d in ("/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"):
        p = os.path.join(d, name)
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return font(size)


def text_size(f, s):
    box = f.getbbox(s)
    return box[2] - box[0], box[3] - box[1], box


def draw_text(img, xy, s, f, fill, anchor="la", shadow=None, outline=None, glow=None):
    """Text with an optional drop shadow, outline and soft glow, drawn onto an RGB(A) image."""
    x, y = xy
    if glow is not None:
        col, radius = glow
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).text((x, y), s, font=f, fill=rgba(col), anchor=anchor,
                                   stroke_width=max(1, radius // 2), stroke_fill=rgba(col))
        layer = layer.filter(ImageFilter.GaussianBlur(radius))
        base = img.convert("RGBA")
        base.alpha_composite(layer)
        img.paste(base.convert(img.mode))
    d = ImageDraw.Draw(img)
    if shadow is not None:
        col, off = shadow
        d.text((x + off, y + off), s, font=f, fill=col, anchor=anchor,
               stroke_width=outline[1] if outline else 0,
               stroke_fill=col)
    if outline is not None:
        d.text((x, y), s, font=f, fill=fill, anchor=anchor, stroke_width=outline[1],
               stroke_fill=outline[0])
    else:
        d.text((x, y), s, font=f, fill=fill, anchor=anchor)


def vgradient(w, h, top, bottom):
    t = np.linspace(0, 1, h)[:, None, None]
    a = np.array(top, dtype=np.float64) * (1 - t) + np.array(bottom, dtype=np.float64) * t
    return Image.fromarray(np.repeat(a, w, axis=1).astype(np.uint8), "RGB")


def noise_texture(w, h, seed, amount=8.0, blur=0.0):
    """Per-pixel brightness noise in [-amount, amount], optionally blurred (grain of stone)."""
    n = rng(seed).normal(0, 1, (h, w))
    if blur:
        img = Image.fromarray(((n * 40) + 128).clip(0, 255).astype(np.uint8), "L")
        img = img.filter(ImageFilter.GaussianBlur(blur))
        n = np.asarray(img).astype(np.float64) - 128
        n = n / max(n.std(), 1e-9)
    return np.clip(n, -2.5, 2.5) * amount / 2.5


def add_noise(img, seed, amount=8.0, blur=0.0):
    a = np.asarray(img.convert("RGB")).astype(np.float64)
    a += noise_texture(img.width, img.height, seed, amount, blur)[..., None]
    return Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGB")


def bevel_box(img, box, base, depth=2, radius=0):
    """A raised box: lighter top-left edges, darker bottom-right edges."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    d.rounded_rectangle(box, radius=radius, fill=base) if radius else d.rectangle(box, fill=base)
    for i in range(depth):
        d.line([(x0 + i, y1 - i), (x0 + i, y0 + i), (x1 - i, y0 + i)], fill=shade(base, 1.5))
        d.line([(x1 - i, y0 + i), (x1 - i, y1 - i), (x0 + i, y1 - i)], fill=shade(base, 0.55))


# ---------------------------------------------------------------------------------------------
# Writers. Windows bitmaps with a BITMAPINFOHEADER, rows bottom-up, each row padded to 4 bytes.

def _bmp(path, w, h, bpp, rows, palette=b"", masks=None, compression=0):
    stride = (w * bpp // 8 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        pixels += row + b"\0" * (stride - len(row))
    extra = struct.pack("<3I", *masks) if masks else b""
    off = 14 + 40 + len(extra) + len(palette)
    colours = len(palette) // 4
    header = struct.pack("<2sIHHI", b"BM", off + len(pixels), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, compression, len(pixels), 2835, 2835,
                       colours, 0)
    with open(path, "wb") as f:
        f.write(header + info + extra + palette + bytes(pixels))


def save_bmp24(img, path):
    a = np.asarray(img.convert("RGB"))[..., ::-1]
    _bmp(path, img.width, img.height, 24, [r.tobytes() for r in a])


def save_bmp32(img, path, key=None):
    """32 bits per pixel (B, G, R, X); the fourth byte is 0 on key pixels and 255 elsewhere,
    so a reader that honours it sees the same transparency as one that keys on colour."""
    rgb = np.asarray(img.convert("RGB"))
    x = np.full(rgb.shape[:2], 255, np.uint8)
    if img.mode == "RGBA":
        x = np.asarray(img)[..., 3].copy()
    if key is not None:
        x[np.all(rgb == np.array(key, np.uint8), axis=2)] = 0
    a = np.dstack([rgb[..., ::-1], x])
    _bmp(path, img.width, img.height, 32, [r.tobytes() for r in a])


def save_bmp16(img, path):
    """16 bits per pixel, 5-5-5 with the masks 0x7C00, 0x03E0, 0x001F stored (BI_BITFIELDS).
    Colours are rounded so that no pixel turns into the black key."""
    a = np.asarray(img.convert("RGB")).astype(np.uint16)
    r, g, b = (a[..., 0] * 31 + 127) // 255, (a[..., 1] * 31 + 127) // 255, \
        (a[..., 2] * 31 + 127) // 255
    v = (r << 10) | (g << 5) | b
    v[v == 0] = (1 << 10) | (1 << 5) | 1
    _bmp(path, img.width, img.height, 16, [row.astype("<u2").tobytes() for row in v],
         masks=(0x7C00, 0x03E0, 0x001F), compression=3)


def save_bmp8(img, path, key=LIME, colours=255):
    """8 bits per pixel with a 256-entry palette; pixels of the key colour get an entry of their
    own holding exactly the key, every other pixel a quantised colour that is never the key."""
    rgb = np.asarray(img.convert("RGB"))
    is_key = np.all(rgb == np.array(key, np.uint8), axis=2) if key is not None else \
        np.zeros(rgb.shape[:2], bool)
    src = rgb.copy()
    if is_key.any() and (~is_key).any():
        src[is_key] = src[~is_key][0]
    q = Image.fromarray(src, "RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                                             dither=Image.Dither.NONE)
    idx = np.asarray(q).copy()
    pal = list(q.getpalette()[:768])
    pal += [0] * (768 - len(pal))
    entries = [tuple(pal[i * 3:i * 3 + 3]) for i in range(256)]
    if key is not None:
        for i, e in enumerate(entries):
            if e == tuple(key):
                entries[i] = tuple(avoid_key(np.array([[e]], np.uint8), key)[0, 0])
        entries[255] = tuple(key)
        idx[is_key] = 255
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in entries)
    _bmp(path, img.width, img.height, 8, [r.astype(np.uint8).tobytes() for r in idx],
         palette=palette)


def save_jpeg(img, path, quality=92, sharp=False):
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=False, progressive=False,
                            subsampling=0 if sharp else 2)


def asset(name):
    os.makedirs(ASSETS, exist_ok=True)
    return os.path.join(ASSETS, name)


def data(name):
    os.makedirs(DATA, exist_ok=True)
    return os.path.join(DATA, name)
