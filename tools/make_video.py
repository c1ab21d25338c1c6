#!/usr/bin/python3
"""The intro data/intro.avi: ten seconds for the 568 x 196 video panel. The maker's name, the
title, then the street: an old lady crosses, the car comes and the title returns, with a quiet
sound track of the scene's effects: the engine as the street appears and the cry at the hit;
the music plays on under it.

Motion-JPEG video (every frame a whole baseline JPEG picture) and 16-bit PCM sound in a
standard AVI with an idx1 index: the game reads it with its own small reader and libjpeg, and
any player plays it."""

import os
import subprocess
import tempfile
import wave

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import kwart
from kwart import LIME, P

W, H = 568, 196
FPS = 25
SECONDS = 10


def sprite(name, scale=1.0):
    s = Image.open(kwart.asset(name + ".bmp")).convert("RGB")
    a = np.asarray(s)
    m = Image.fromarray(np.where(np.all(a == LIME, axis=2), 0, 255).astype(np.uint8))
    if scale != 1.0:
        size = (int(s.width * scale), int(s.height * scale))
        s, m = s.resize(size, Image.NEAREST), m.resize(size, Image.NEAREST)
    return s, m


def title_layer(scale, alpha, text="Kerbwhack", size=64):
    """The title on a transparent layer, scaled about the centre of the panel."""
    f = kwart.font(max(8, int(size * scale)))
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).text((W / 2, H / 2), text, font=f, fill=255, anchor="mm")
    halo = Image.new("L", (W, H), 0)
    ImageDraw.Draw(halo).text((W / 2, H / 2), text, font=f, fill=255, anchor="mm",
                              stroke_width=6)
    halo = halo.filter(ImageFilter.GaussianBlur(6))
    glow = Image.new("RGBA", (W, H), (255, 110, 0, 0))
    glow.putalpha(halo.point(lambda v: int(v * 0.6 * alpha)))
    layer.alpha_composite(glow)
    grad = kwart.vgradient(W, H, (255, 250, 190), (255, 120, 0)).convert("RGBA")
    grad.putalpha(mask.point(lambda v: int(v * alpha)))
    layer.alpha_composite(grad)
    return layer


def frames():
    street = Image.open(kwart.asset("ulice.bmp")).convert("RGB")
    # The strip from the upper pavement to the lower one, scaled to the panel's height.
    band = street.crop((0, 170, 3100, 540))
    scale = H / band.height
    band = band.resize((int(band.width * scale), H), Image.LANCZOS)
    car, car_m = sprite("ship", 0.9)
    ladies = [sprite("babkab", 0.9), sprite("babka2b", 0.9)]
    splat, splat_m = sprite("flek1", 0.9)
    dark = Image.new("RGB", (W, H), P["window_lo"])
    total = FPS * SECONDS
    for i in range(total):
        t = i / FPS
        if t < 3.0:
            # The maker, then the title flying in.
            img = dark.copy()
            if t < 1.5:
                a = min(1, t / 0.4) * min(1, (1.5 - t) / 0.3)
                layer = title_layer(1.0, a, "KESTREL STUDIO presents", 22)
            else:
                k = min(1, (t - 1.5) / 0.8)
                layer = title_layer(0.3 + 0.7 * (1 - (1 - k) ** 3), k)
            img = Image.alpha_composite(img.convert("RGBA"), layer).convert("RGB")
        elif t < 8.5:
            # The street scrolls; she crosses upwards; the car catches her at 6.4 s.
            st = t - 3.0
            view = int(300 + st * 60)
            img = band.crop((view, 0, view + W, H))
            hit_t = 3.4
            lady_x = 860 - view  # she walks on the street, so she scrolls with it
            if st < hit_t:
                lady_y = int(150 - st * 18)
                s, m = ladies[int(st * 2) % 2]
                img.paste(s, (lady_x, lady_y - s.height // 2), m)
            else:
                img.paste(splat, (lady_x + 6, 150 - int(hit_t * 18) - 26), splat_m)
            car_x = int(-80 + st * 130)
            car_y = int(H * 0.5 + 8)
            img.paste(car, (car_x, car_y - car.height // 2), car_m)
            if hit_t <= st < hit_t + 0.8:
                k = (st - hit_t) / 0.8
                layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
                f = kwart.font(int(26 + 14 * k))
                ImageDraw.Draw(layer).text((lady_x + 30, 52 - k * 20), "AU!", font=f,
                                           fill=(255, 240, 80, int(255 * (1 - k * 0.6))),
                                           anchor="mm", stroke_width=2,
                                           stroke_fill=(60, 0, 0, int(255 * (1 - k * 0.6))))
                img = Image.alpha_composite(img.convert("RGBA"), layer).convert("RGB")
            fade = min(1, st / 0.4) * min(1, (5.5 - st) / 0.5)
            img = Image.blend(dark, img, max(0.0, fade))
        else:
            k = min(1, (t - 8.5) / 0.5)
            img = dark.copy()
            img = Image.alpha_composite(img.convert("RGBA"), title_layer(1.0, k)).convert("RGB")
            f = kwart.font(16)
            kwart.draw_text(img, (W / 2, H - 26), "run them over - mind the bombs", f,
                            kwart.mix(P["window_lo"], P["white"], k), anchor="mm")
        yield img


def read_wav(path):
    with wave.open(path) as w:
        x = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768
        return x, w.getframerate()


def sound_track(path):
    """The effects of the scene at their moments, mono 44.1 kHz, kept low under the music."""
    rate = 44100
    track = np.zeros(rate * SECONDS)
    cues = [("carstarst.wav", 3.0, 0.45), ("au.wav", 6.4, 0.6)]
    for name, at, gain in cues:
        x, r = read_wav(kwart.data(name))
        assert r == rate, name
        start = int(at * rate)
        n = min(x.size, track.size - start)
        track[start:start + n] += x[:n] * gain
    pcm = np.round(np.clip(track, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def build():
    with tempfile.TemporaryDirectory() as tmp:
        audio = os.path.join(tmp, "track.wav")
        sound_track(audio)
        cmd = ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
               "-s", "%dx%d" % (W, H), "-r", str(FPS), "-i", "-", "-i", audio,
               # Full-range 4:2:0 as a JPEG is; quality 3 keeps the picture as clean as before.
               "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p", "-c:a", "pcm_s16le",
               "-threads", "1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
               "-flags:a", "+bitexact", "-map_metadata", "-1", kwart.data("intro.avi")]
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for img in frames():
            proc.stdin.write(img.tobytes())
        proc.stdin.close()
        if proc.wait() != 0:
            raise SystemExit("ffmpeg failed")


if __name__ == "__main__":
    build()
