#!/usr/bin/python3
"""Sound effects: the engine starting, the explosion, the click and the old lady's cry, as
16-bit PCM WAV files in data/."""

import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

import kwart

RATE = 44100


def write_wav(path, x, rate=RATE):
    x = np.asarray(x, dtype=np.float64)
    peak = np.max(np.abs(x))
    if peak > 0:
        x = x / peak * kwart.EFFECT_PEAK
    pcm = np.round(x * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def lowpass(x, hz, order=2):
    b, a = signal.butter(order, hz / (RATE / 2), "low")
    return signal.lfilter(b, a, x)


def bandpass(x, lo, hi, order=2):
    b, a = signal.butter(order, [lo / (RATE / 2), hi / (RATE / 2)], "band")
    return signal.lfilter(b, a, x)


def envelope(t, points):
    """Piecewise linear envelope through (time, level) points."""
    ts, vs = zip(*points)
    return np.interp(t, ts, vs)


def engine_start():
    """The starter motor cranks a few times, the engine catches, revs once and idles."""
    r = np.random.default_rng(5)
    t = t_axis(2.6)
    out = np.zeros_like(t)
    # Cranking: a whining starter with the compression strokes slowing it down rhythmically.
    crank = t < 0.95
    rate = 7.0
    phase = 2 * np.pi * rate * t
    load = 0.6 + 0.4 * np.sin(phase)
    whine_f = 150 + 40 * load
    whine = lowpass(signal.sawtooth(2 * np.pi * np.cumsum(whine_f) / RATE), 1800) * 0.3
    chug = bandpass(r.normal(0, 1, t.size), 80, 900) * np.clip(np.sin(phase) * 2, 0, 1) * 0.9
    out += (whine + chug) * load * crank * envelope(t, [(0, 0), (0.03, 1), (0.9, 1), (0.95, 0)])
    # The engine: firing pulses whose rate climbs to a rev and falls back to idle.
    fire_rate = envelope(t, [(0.85, 14), (1.15, 60), (1.45, 48), (1.9, 24), (2.6, 22)])
    ph = np.cumsum(fire_rate) / RATE
    pulse = np.exp(-((ph % 1.0) * 7.0)) * (t > 0.85)
    body = lowpass(pulse * (1 + 0.3 * r.normal(0, 1, t.size)), 420)
    rumble = lowpass(r.normal(0, 1, t.size), 180) * 0.6 * (t > 0.85)
    hum = np.sin(2 * np.pi * np.cumsum(fire_rate * 2) / RATE) * 0.35 * (t > 0.85)
    eng = (body * 3.0 + rumble + hum) * envelope(t, [(0.85, 0), (0.9, 1), (1.2, 1.2), (2.0, 0.8),
                                                     (2.3, 0.8), (2.6, 0)])
    out += eng
    return out


def explosion():
    r = np.random.default_rng(6)
    t = t_axis(2.2)
    noise = r.normal(0, 1, t.size)
    # A bright crack, then a low roar that darkens as it dies away.
    crack = bandpass(noise, 1500, 9000) * np.exp(-t / 0.04)
    roar = np.zeros_like(t)
    block = 2048
    for i in range(0, t.size, block):
        cutoff = 3000 * np.exp(-t[i] / 0.35) + 120
        seg = slice(max(0, i - 512), min(t.size, i + block))
        filt = lowpass(noise[seg], cutoff, 2)
        roar[i:i + block] = filt[i - seg.start:i - seg.start + block][:len(roar[i:i + block])]
    roar *= np.exp(-t / 0.55) * (1 - np.exp(-t / 0.004))
    boom_f = 70 * np.exp(-t / 0.3) + 28
    boom = np.sin(2 * np.pi * np.cumsum(boom_f) / RATE) * np.exp(-t / 0.45) * 1.4
    crackle = (r.random(t.size) > 0.9985) * r.normal(0, 1, t.size) * np.exp(-t / 0.7) * 4
    crackle = bandpass(crackle, 800, 6000)
    x = crack * 0.8 + roar * 2.2 + boom + crackle
    return np.tanh(x * 1.4)


def click():
    r = np.random.default_rng(7)
    t = t_axis(0.045)
    tick = np.sin(2 * np.pi * 2300 * t) * np.exp(-t / 0.004)
    thump = np.sin(2 * np.pi * 420 * t) * np.exp(-t / 0.012) * 0.6
    snap = bandpass(r.normal(0, 1, t.size), 2000, 8000) * np.exp(-t / 0.0015)
    return (tick + thump + snap) * (1 - np.exp(-t / 0.0003))


def cry():
    """An old lady's short "au!": espeak-ng's voice, pitched up and shaped by us."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "au.wav")
        subprocess.run(["espeak-ng", "-v", "cs+f4", "-p", "90", "-s", "120", "-a", "180",
                        "-w", raw, "Áuu!"], check=True, capture_output=True)
        with wave.open(raw) as w:
            rate = w.getframerate()
            x = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768
    # Resample to the common rate, trim the silence, raise the pitch a little (a shorter
    # resample), then add a tremble, as a startled old voice has.
    nz = np.nonzero(np.abs(x) > 0.06 * np.max(np.abs(x)))[0]
    x = x[max(0, nz[0] - 100):nz[-1] + 400] if nz.size else x
    x = signal.resample_poly(x, RATE // 100, int(rate * 1.18) // 100)
    x = lowpass(x, 9000, 4)
    t = np.arange(x.size) / RATE
    x *= 1 + 0.25 * np.sin(2 * np.pi * 7 * t)
    fade = np.minimum(1, (t[-1] - t) / 0.08) * np.minimum(1, t / 0.004)
    return x * fade


def build():
    write_wav(kwart.data("carstarst.wav"), engine_start())
    write_wav(kwart.data("explosion.wav"), explosion())
    write_wav(kwart.data("click.wav"), click())
    write_wav(kwart.data("au.wav"), cry())


if __name__ == "__main__":
    build()
