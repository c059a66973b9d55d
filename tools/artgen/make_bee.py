#!/usr/bin/env python3
"""Writes the test sound: a short buzzing bee as 16-bit mono PCM WAV.

The buzz is a wing tone with a few harmonics, shaken by the wing beat and a slow swell.
Every modulation completes whole cycles over the clip, so the clip loops without a click.

usage: make_bee.py OUT.wav [--seconds S] [--rate HZ] [--tone HZ] [--beat HZ]
"""
import argparse
import math
import struct
import wave


def buzz(seconds, rate, tone, beat, swell_cycles):
    count = int(round(seconds * rate))
    # Round every frequency to whole cycles over the clip so the end meets the start.
    cycles = lambda f: max(1, round(f * seconds)) / seconds  # noqa: E731
    tone, beat = cycles(tone), cycles(beat)
    swell = swell_cycles / seconds
    harmonics = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (7, 0.06))
    norm = sum(a for _, a in harmonics)
    samples = []
    for n in range(count):
        t = n / rate
        # A little vibrato keeps the tone alive; it too closes its cycles.
        phase = 2 * math.pi * tone * t + 0.8 * math.sin(2 * math.pi * swell * 3 * t)
        value = sum(a * math.sin(k * phase) for k, a in harmonics) / norm
        wing = 0.7 + 0.3 * math.sin(2 * math.pi * beat * t)
        level = 0.55 + 0.35 * (0.5 - 0.5 * math.cos(2 * math.pi * swell * t))
        samples.append(value * wing * level)
    return samples


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 28000))) for s in samples))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--seconds", type=float, default=1.5)
    parser.add_argument("--rate", type=int, default=22050)
    parser.add_argument("--tone", type=float, default=220.0)
    parser.add_argument("--beat", type=float, default=30.0)
    parser.add_argument("--swell-cycles", type=int, default=2)
    args = parser.parse_args()
    write_wav(args.out, buzz(args.seconds, args.rate, args.tone, args.beat, args.swell_cycles),
              args.rate)


if __name__ == "__main__":
    main()
