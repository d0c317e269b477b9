#!/usr/bin/env python3
"""Writes Quadrel's seven sound effects, WAVE_1.wav ... WAVE_7.wav.

Each sound is a short mono 16-bit 44.1 kHz tone made of a few decaying partials,
so it stays soft at any volume and never clicks at its start or end.

    python3 resources/scripts/make_sounds.py [OUTPUT_FOLDER]
"""

import math
import os
import struct
import sys
import wave

RATE = 44100


def note(freq, length, partials=((1.0, 1.0),), decay=6.0, attack=0.006, glide=0.0, gain=1.0):
    """One struck tone: partials are (frequency ratio, amplitude); decay is the
    exponential rate per second; glide bends the pitch by that fraction over the
    note (negative falls)."""
    n = int(RATE * length)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t)
        if t < attack:
            env *= t / attack
        # A short fade at the very end so the sample reaches silence exactly.
        tail = n - i
        if tail < 220:
            env *= tail / 220
        f = freq * (1.0 + glide * t / length)
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * ratio / RATE
            s += amp * math.sin(phase[k])
        out.append(gain * env * s)
    return out


def silence(length):
    return [0.0] * int(RATE * length)


def mix(*tracks):
    """Adds tracks given as (start seconds, samples)."""
    end = max(int(start * RATE) + len(samples) for start, samples in tracks)
    out = [0.0] * end
    for start, samples in tracks:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            out[offset + i] += s
    return out


BELL = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.05))
SOFT = ((1.0, 1.0), (2.0, 0.15))
WOOD = ((1.0, 1.0), (2.76, 0.25), (5.4, 0.08))


def chime_question():
    # A gentle rising fourth: "are you sure?"
    return mix((0.0, note(659.26, 0.30, BELL, decay=9)), (0.11, note(880.0, 0.34, BELL, decay=8)))


def tick():
    return note(1760.0, 0.06, SOFT, decay=60, attack=0.002)


def arpeggio_up():
    return mix(
        (0.00, note(523.25, 0.30, BELL, decay=10)),
        (0.07, note(659.26, 0.30, BELL, decay=10)),
        (0.14, note(783.99, 0.34, BELL, decay=9)),
    )


def bonk():
    # A low wooden knock whose pitch falls: the end of the road.
    return note(196.0, 0.24, WOOD, decay=16, attack=0.003, glide=-0.25)


def walk_done():
    # Three falling notes that settle, played to completion at the end of the walk.
    return mix(
        (0.00, note(783.99, 0.26, BELL, decay=10)),
        (0.14, note(659.26, 0.26, BELL, decay=10)),
        (0.28, note(523.25, 0.42, BELL, decay=6)),
    )


def chime_rich():
    # The full set's question: a soft two-note bell with a fifth under it.
    return mix(
        (0.00, note(587.33, 0.40, BELL, decay=7)),
        (0.00, note(392.00, 0.40, SOFT, decay=7, gain=0.35)),
        (0.13, note(880.00, 0.42, BELL, decay=7)),
    )


def attention():
    # Two quick equal notes with a slight edge, for messages that need a look.
    return mix((0.0, note(987.77, 0.16, BELL, decay=16)), (0.14, note(987.77, 0.26, BELL, decay=12)))


SOUNDS = {
    1: chime_question,
    2: tick,
    3: arpeggio_up,
    4: bonk,
    5: walk_done,
    6: chime_rich,
    7: attention,
}

PEAK = 0.5  # of full scale: pleasant at the usual system volume


def write(path, samples):
    top = max(abs(s) for s in samples) or 1.0
    scale = PEAK * 32767 / top
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "sounds")
    os.makedirs(folder, exist_ok=True)
    for number, make in SOUNDS.items():
        samples = make()
        write(os.path.join(folder, "WAVE_%d.wav" % number), samples)
        print("WAVE_%d.wav %4d ms" % (number, len(samples) * 1000 // RATE))


if __name__ == "__main__":
    main()
