#!/usr/bin/python3
"""The background tune data/mainmusic.ogg: an upbeat chiptune-style loop of 32 bars, 44.1 kHz
stereo Ogg Vorbis. Every note that rings past the end is wrapped to the start, and the echo is
circular, so the last sample flows into the first without a seam. The length is a whole number
of the music player's 8192-byte chunks, since the player drops a partial chunk at the end."""

import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

import kwart

RATE = 44100
BARS = 32
# The player decodes 8192 bytes at a time (16-bit stereo: 2048 frames) and drops what is left
# over at the end of the stream, so the loop is exactly 1253 chunks: 58.19 s, about 132 beats a
# minute.
CHUNK_FRAMES = 8192 // 4
LENGTH = int(round(BARS * 4 * 60.0 / 132 * RATE / CHUNK_FRAMES)) * CHUNK_FRAMES
BEAT = LENGTH / RATE / (BARS * 4)


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


class Track:
    def __init__(self):
        self.buf = np.zeros((LENGTH, 2))

    def add(self, start_beats, sound, pan=0.0, gain=1.0):
        """Mixes a mono sound in at a time in beats, wrapping around the loop's end."""
        start = int(round(start_beats * BEAT * RATE)) % LENGTH
        left, right = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
        stereo = np.outer(sound * gain, [left, right])
        pos = 0
        while pos < stereo.shape[0]:
            at = (start + pos) % LENGTH
            n = min(stereo.shape[0] - pos, LENGTH - at)
            self.buf[at:at + n] += stereo[pos:pos + n]
            pos += n


def adsr(n, a=0.005, d=0.08, s=0.6, r=0.05):
    t = np.arange(n) / RATE
    dur = n / RATE
    env = np.where(t < a, t / a, np.maximum(s, 1 - (1 - s) * (t - a) / d))
    rel = np.clip((dur - t) / r, 0, 1)
    return env * rel


PULSE_FILTER = signal.butter(2, 4500 / (RATE / 2), "low")


def pulse(freq, beats, duty=0.5, vib=0.0):
    n = int(beats * BEAT * RATE)
    t = np.arange(n) / RATE
    f = freq * (1 + vib * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.25, 0, 1))
    ph = np.cumsum(f) / RATE
    wave_ = np.where((ph % 1.0) < duty, 1.0, -1.0)
    # Soften the square's edges: a raw square is harsh and aliases far up the spectrum.
    return signal.lfilter(*PULSE_FILTER, wave_)


def saw(freq, beats):
    n = int(beats * BEAT * RATE)
    t = np.arange(n) / RATE
    return 2 * ((freq * t) % 1.0) - 1


def kick():
    t = np.arange(int(0.28 * RATE)) / RATE
    f = 50 + 110 * np.exp(-t / 0.03)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.12)


def snare(r):
    t = np.arange(int(0.2 * RATE)) / RATE
    b, a = signal.butter(2, [1200 / (RATE / 2), 9000 / (RATE / 2)], "band")
    noise = signal.lfilter(b, a, r.normal(0, 1, t.size)) * np.exp(-t / 0.06)
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)
    return noise * 1.4 + tone * 0.7


def hat(r, open_=False):
    t = np.arange(int((0.16 if open_ else 0.05) * RATE)) / RATE
    b, a = signal.butter(2, 7000 / (RATE / 2), "high")
    return signal.lfilter(b, a, r.normal(0, 1, t.size)) * np.exp(-t / (0.05 if open_ else 0.012))


# Chords, one per bar, as MIDI roots with a minor (m) or major (M) third.
A_PART = [(57, "m"), (53, "M"), (48, "M"), (55, "M")] * 2  # Am F C G
B_PART = [(50, "m"), (57, "m"), (53, "M"), (52, "M"), (50, "m"), (57, "m"), (55, "M"),
          (52, "M")]  # Dm Am F E ...
C_PART = [(53, "M"), (55, "M"), (57, "m"), (57, "m"), (53, "M"), (55, "M"), (52, "M"),
          (52, "M")]
CHORDS = A_PART + B_PART + A_PART + C_PART

# The main motif, two bars: (beat, length in beats, step of the scale above the chord root).
MOTIF_A = [(0, 0.5, 7), (0.5, 0.5, 9), (1, 0.5, 7), (1.5, 1, 4), (2.5, 0.5, 7), (3, 1, 9),
           (4, 0.5, 12), (4.5, 0.5, 11), (5, 0.5, 9), (5.5, 0.5, 7), (6, 1.5, 4)]
MOTIF_B = [(0, 1, 12), (1, 0.5, 11), (1.5, 0.5, 12), (2, 1, 14), (3, 1, 12), (4, 0.5, 9),
           (4.5, 0.5, 7), (5, 1, 9), (6, 0.5, 4), (6.5, 0.5, 7), (7, 1, 9)]

MINOR = [0, 2, 3, 5, 7, 8, 10]
MAJOR = [0, 2, 4, 5, 7, 9, 11]


def chord_tone(root, quality, semis):
    """The motif's step fitted to the chord: the nearest tone of the chord's own scale."""
    scale = MINOR if quality == "m" else MAJOR
    octave, rest = divmod(semis, 12)
    best = min(scale, key=lambda s: abs(s - rest))
    return root + 12 * octave + best


def build_mix():
    r = np.random.default_rng(9)
    tr = Track()
    k, sn = kick(), snare(r)
    hats = [hat(r) for _ in range(4)]
    open_hat = hat(r, True)
    for bar, (root, q) in enumerate(CHORDS):
        b0 = bar * 4
        section = bar // 8
        # Drums: four on the floor, snare on 2 and 4, eighth hats, a fill every 8 bars.
        for beat in range(4):
            tr.add(b0 + beat, k, 0, 0.9)
        for beat in (1, 3):
            tr.add(b0 + beat, sn, 0.1, 0.45)
        for e in range(8):
            h = open_hat if e % 2 == 1 and e == 7 else hats[e % 4]
            tr.add(b0 + e * 0.5, h, -0.3 + 0.6 * (e % 2), 0.16 if e % 2 else 0.11)
        if bar % 8 == 7:
            for s in range(4):
                tr.add(b0 + 3 + s * 0.25, sn, -0.2 + 0.13 * s, 0.25 + 0.05 * s)
        # Bass: octave-jumping eighths on the root.
        third = 3 if q == "m" else 4
        pattern = [0, 12, 0, 12, 7, 12, 0, third + 12]
        for e, iv in enumerate(pattern):
            n = saw(midi_hz(root - 24 + iv), 0.45)
            n = signal.lfilter(*signal.butter(2, 900 / (RATE / 2), "low"), n)
            tr.add(b0 + e * 0.5, n * adsr(n.size, 0.003, 0.1, 0.5, 0.03), 0, 0.32)
        # Arpeggio: sixteenths over the chord, quiet, to the left.
        tones = [0, third, 7, 12, 7, third, 12, 7]
        for s in range(16):
            m = root + 12 + tones[s % 8]
            n = pulse(midi_hz(m), 0.23, 0.25)
            tr.add(b0 + s * 0.25, n * adsr(n.size, 0.002, 0.05, 0.3, 0.02), -0.55, 0.07)
        # Pad: a soft held chord, wide.
        for iv in (0, third, 7):
            n = pulse(midi_hz(root + iv), 4, 0.5) * 0.5 + saw(midi_hz(root + iv) * 1.003, 4) * 0.5
            n = signal.lfilter(*signal.butter(2, 1400 / (RATE / 2), "low"), n)
            tr.add(b0, n * adsr(n.size, 0.15, 0.5, 0.7, 0.3), 0.6 if iv else -0.6, 0.05)
        # Lead: the motif over each pair of bars; section B and the last part answer it.
        if bar % 2 == 0:
            motif = MOTIF_B if section in (1, 3) else MOTIF_A
            for beat, length, semis in motif:
                rb, rq = CHORDS[bar + (1 if beat >= 4 else 0)]
                m = chord_tone(rb + 12, rq, semis)
                n = pulse(midi_hz(m), length * 0.92, 0.5 if section % 2 == 0 else 0.3, 0.006)
                tr.add(b0 + beat, n * adsr(n.size, 0.004, 0.12, 0.55, 0.04), 0.35, 0.13)
    mix = tr.buf
    # A circular echo on the whole mix keeps the loop seamless.
    d = int(round(BEAT * 0.75 * RATE))
    echo = np.roll(mix[:, ::-1], d, axis=0) * 0.22 + np.roll(mix, 2 * d, axis=0) * 0.08
    mix = mix + echo
    b, a = signal.butter(2, 11000 / (RATE / 2), "low")
    # Filter three copies end to end and keep the middle one: the filter's state at the start
    # is then the state at the end, so the loop stays seamless.
    tiled = np.concatenate([mix, mix, mix])
    mix = signal.lfilter(b, a, tiled, axis=0)[LENGTH:2 * LENGTH]
    mix = np.tanh(mix / np.max(np.abs(mix)) * 1.3) / np.tanh(1.3)
    return mix


def encode(mix, gain, out, tmp):
    """Encodes the mix at a gain; returns the peak of the decoded stream (full scale 1)."""
    pcm = np.round(mix * gain * 32767).astype("<i2")
    wav = os.path.join(tmp, "music.wav")
    with wave.open(wav, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    subprocess.run(["oggenc", "-Q", "-q", "5", "-s", "4711", "-t", "Kerbwhack",
                    "-a", "Kerbwhack", "-o", out, wav], check=True)
    raw = os.path.join(tmp, "decoded.raw")
    subprocess.run(["oggdec", "-Q", "-R", "-o", raw, out], check=True)
    decoded = np.fromfile(raw, "<i2")
    assert decoded.size == LENGTH * 2, "the encoder changed the tune's length"
    return np.max(np.abs(decoded.astype(np.int32))) / 32767


def build():
    mix = build_mix()
    out = kwart.data("mainmusic.ogg")
    with tempfile.TemporaryDirectory() as tmp:
        # Lossy coding moves the peaks a little: measure the decoded stream and correct the gain
        # until the peak sits just under the level the mix allows.
        gain = kwart.TUNE_PEAK
        for _ in range(6):
            peak = encode(mix, gain, out, tmp)
            if 0.96 * kwart.TUNE_PEAK <= peak <= kwart.TUNE_PEAK:
                return
            gain *= 0.995 * kwart.TUNE_PEAK / peak
        raise SystemExit("make_music: the tune's decoded peak does not settle")


if __name__ == "__main__":
    build()
