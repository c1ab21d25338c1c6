"""The game window's picture read straight from the X server (python3-xlib): a few
milliseconds a look, where a screen capture through ImageMagick takes a good part of a second,
so a test can watch something that lasts less than a second."""

import numpy as np
from Xlib import X, display


class Screen:
    """The game window's picture as the X server shows it."""

    def __init__(self, display_name, origin):
        self.display = display.Display(display_name)
        self.root = self.display.screen().root
        self.origin = origin

    def grab(self, x, y, w, h):
        """The picture's rectangle (x, y, w, h) as an h x w x 4 array, blue, green, red and a
        byte unused (as the 24-bit screen keeps its pixels)."""
        ox, oy = self.origin
        image = self.root.get_image(ox + x, oy + y, w, h, X.ZPixmap, 0xFFFFFFFF)
        return np.frombuffer(image.data, np.uint8).reshape(h, w, 4)

    def close(self):
        self.display.close()
