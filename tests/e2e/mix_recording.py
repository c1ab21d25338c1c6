#!/usr/bin/python3
"""What the player hears, recorded: a session in a real window under Xvfb whose sound goes to
SDL's disk audio driver, checked for clipping.

    mix_recording.py KERBWHACK OUTDIR

The session (seed 7, real X key presses and clicks): the intro with the tune, a click on
"SKIP INTRO", the start button (its click and the engine starting), the first old lady run over
while the engine still sounds, then the car backed up, turned down and driven onto the bomb below
its start, so the explosion goes off over the tune. The recording (16-bit stereo, 44.1 kHz, as
the game opens the device) must hold the tune all through and each of the four effects at its
own level, found by matched filtering against the shipped WAV files, and not one sample at full
scale (32767 or -32768, where the mixer clamps a sum that does not fit). The figures are
printed; the recording (mix-session.raw) and a screenshot of the explosion go to OUTDIR. Exit
code 0 when all went as expected, 1 otherwise, 77 when Xvfb or xdotool is missing.
"""

import math
import os
import subprocess
import sys
import time
import wave

import numpy as np
from PIL import Image

from xscreen import Screen
from xsession import ROOT, Failure, mean_brightness, run_cases

RATE = 44100
FULL_SCALE = (32767, -32768)
EFFECTS = ["click.wav", "carstarst.wav", "au.wav", "explosion.wav"]


def hold(s, key, seconds):
    s.xdo("keydown", key)
    time.sleep(seconds)
    s.xdo("keyup", key)


def play(s):
    """The session; the times follow a headless run of the same seed, with room for the real
    clock's jitter (the car touches the bomb for a back-up of 40 to 48 frames and a turn of 37
    to 53)."""
    s.start_game("--seed", "7")
    time.sleep(1.5)  # the intro, with the tune under it
    s.click(725, 566)  # SKIP INTRO
    s.click(94, 570)  # START: the click and the engine starting
    time.sleep(1.0)  # the first old lady comes down and waits in front of the car
    hold(s, "Up", 14 / 60)  # run her over: her cry over the engine
    time.sleep(0.3)
    hold(s, "Down", 44 / 60)  # back up along the row
    time.sleep(0.2)
    s.xdo("keydown", "Up")
    time.sleep(1 / 60)
    hold(s, "Right", 45 / 60)  # a quarter turn, heading down the screen
    # On down onto the bomb. Its explosion lasts 0.8 s, growing from a flash, and a loaded
    # machine's clock moves the moment the car gets there, so the window is watched (a look
    # straight from the X server takes milliseconds) until the grown explosion shows; after it
    # comes the lost life's overlay, lettered in orange too, so only looks before it count.
    screen = Screen(s.env["DISPLAY"], s.origin)
    deadline = time.monotonic() + 2.5
    try:
        while True:
            bgrx = screen.grab(0, 0, 800, 600)
            shot = Image.fromarray(np.ascontiguousarray(bgrx[..., 2::-1]), "RGB")
            if fire_pixels(shot) >= 500 or time.monotonic() > deadline:
                break
            time.sleep(0.02)
    finally:
        screen.close()
    shot.save(os.path.join(s.outdir, "mix-explosion.png"))
    s.xdo("keyup", "Up")
    time.sleep(2.5)  # the explosion's sound to its end
    # Ended as a desktop ends a program, so the recording stops here.
    s.game.terminate()
    try:
        s.game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end on SIGTERM")
    return shot


def fire_pixels(shot):
    """Orange and yellow pixels of the explosion in the play view."""
    a = np.asarray(shot.crop((0, 0, 690, 600))).astype(int)
    return int(np.count_nonzero((a[..., 0] > 220) & (a[..., 1] > 90) & (a[..., 2] < 120)))


def read_wav(name):
    with wave.open(os.path.join(ROOT, "data", name)) as w:
        return np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64)


def best_match(signal, template):
    """Where the template lies in the signal, and how well it fits there: the correlation
    coefficient of the template with the stretch of the signal it covers (1: exactly it)."""
    n = len(signal) + len(template)
    size = 1 << (n - 1).bit_length()
    corr = np.fft.irfft(np.fft.rfft(signal, size) * np.conj(np.fft.rfft(template, size)), size)
    corr = corr[:len(signal) - len(template) + 1]
    energy = np.cumsum(np.concatenate([[0.0], signal * signal]))
    window = energy[len(template):] - energy[:len(signal) - len(template) + 1]
    score = corr / (np.sqrt(np.maximum(window, 1e-9)) * np.linalg.norm(template))
    at = int(np.argmax(score))
    return at, float(score[at])


def check(raw_path, shot):
    pcm = np.fromfile(raw_path, "<i2")
    if len(pcm) < 2 * RATE * 8:
        raise Failure(f"the recording holds only {len(pcm) / 2 / RATE:.1f} s")
    pcm = pcm[:len(pcm) // 2 * 2].reshape(-1, 2)
    clipped = int(np.count_nonzero(np.isin(pcm, FULL_SCALE)))
    peak = int(np.max(np.abs(pcm.astype(np.int32))))
    print(f"recorded {len(pcm)} frames ({len(pcm) / RATE:.1f} s), {pcm.size} samples; "
          f"peak {peak} ({20 * math.log10(max(peak, 1) / 32768):.2f} dBFS); "
          f"{clipped} at full scale")
    # The tune plays all through: from the first sound on (the device opens a moment before
    # the tune starts) no tenth of a second is silent.
    start = int(np.argmax(np.abs(pcm).max(axis=1) > 0))
    tenths = pcm[start:start + (len(pcm) - start) // (RATE // 10) * (RATE // 10)]
    rms = np.sqrt((tenths.astype(np.float64).reshape(-1, RATE // 10 * 2) ** 2).mean(axis=1))
    print(f"quietest tenth of a second: {20 * math.log10(max(rms.min(), 1) / 32768):.1f} dBFS")
    if rms.min() < 32768 * 10 ** (-60 / 20):
        raise Failure("a silent stretch: the tune is not playing all through the session")
    # The effects are mono, played on both channels alike; the tune differs between them, so
    # the channels' mean keeps the effects whole. Each is found where it fits best and taken
    # out before the next is looked for (the longest first), so the click is not hidden by
    # the engine starting with it.
    rest = pcm.astype(np.float64).mean(axis=1)
    found = {}
    for name in sorted(EFFECTS, key=lambda n: -len(read_wav(n))):
        effect = read_wav(name)
        at, fit = best_match(rest, effect)
        gain = float(np.dot(rest[at:at + len(effect)], effect) / np.dot(effect, effect))
        rest[at:at + len(effect)] -= gain * effect
        found[name] = at
        print(f"{name}: at {at / RATE:.2f} s, fit {fit:.2f}, level {gain:.2f} of the file's")
        # Looked for where it was not played, an effect's best fit stays below 0.3 and its
        # level below 0.2; the click, short and under the tune and the engine, fits about 0.4.
        if fit < 0.3 or not 0.8 <= gain <= 1.25:
            raise Failure(f"{name} is not heard in the recording at its own level")
    order = [found[n] for n in ("carstarst.wav", "au.wav", "explosion.wav")]
    if order != sorted(order):
        raise Failure("the engine, the cry and the explosion are not heard in the session's order")
    if fire_pixels(shot) < 500:
        raise Failure("no explosion on the screen when the car reached the bomb")
    if mean_brightness(shot, (0, 0, 690, 600)) < 20:
        raise Failure("the play view is dark")
    if clipped:
        raise Failure(f"{clipped} samples at full scale: the mix clips")


def recorded_mix(s):
    raw = os.path.join(s.outdir, "mix-session.raw")
    s.env["SDL_AUDIODRIVER"] = "disk"
    s.env["SDL_DISKAUDIOFILE"] = raw
    shot = play(s)
    check(raw, shot)
    print("the recorded session holds the tune and every effect, and no sample at full scale")


def main(argv):
    return run_cases(argv, __doc__, [recorded_mix])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
