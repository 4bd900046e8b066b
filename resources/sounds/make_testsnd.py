#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kopirex developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes TESTSND.wav, the program's own key click: a 15 ms, 2 kHz tone that dies away
quickly, 16-bit mono PCM at 22050 Hz. Run it again only to change the sound; the WAV it
writes is committed and embedded in the program."""

import math
import os
import struct
import wave

RATE = 22050
FREQUENCY = 2000.0
DURATION_S = 0.015
PEAK = 0.6  # leave headroom so that the click never clips
DECAY_PER_S = 300.0  # amplitude falls to about 1 % within the click


def samples():
    count = int(RATE * DURATION_S)
    for n in range(count):
        t = n / RATE
        attack = min(1.0, n / 8.0)  # a few samples of fade-in avoid a hard edge
        value = PEAK * attack * math.exp(-DECAY_PER_S * t) * math.sin(2 * math.pi * FREQUENCY * t)
        yield int(round(value * 32767))


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "TESTSND.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples()))


if __name__ == "__main__":
    main()
