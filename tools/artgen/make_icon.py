#!/usr/bin/env python3
"""Builds a multi-size Windows icon from one SVG drawing.

Sizes below 256 are stored as 32-bit DIBs with an AND mask (readable on every Windows the
programs support); 256 is stored as PNG.

usage: make_icon.py ICON.svg OUT.ico WORK_DIR [--rsvg PATH] [--sizes 16,24,32,48,64,256]
"""
import argparse
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pngread  # noqa: E402


def dib(width, height, rows):
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b""
    mask_stride = ((width + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):  # DIBs are stored bottom-up
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
        bits = bytearray(mask_stride)
        for x in range(width):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + pixels + mask


def build(svg, out, work, rsvg, sizes):
    images = []
    for size in sizes:
        png = os.path.join(work, f"icon_{size}.png")
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", png, svg], check=True)
        if size >= 256:
            with open(png, "rb") as f:
                images.append((size, f.read()))
        else:
            width, height, rows = pngread.read_rgba(png)
            images.append((size, dib(width, height, rows)))
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, blob in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(out, "wb") as f:
        f.write(head + entries + blobs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("svg")
    parser.add_argument("out")
    parser.add_argument("work")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--sizes", default="16,24,32,48,64,256")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    build(args.svg, args.out, args.work, args.rsvg, [int(s) for s in args.sizes.split(",")])


if __name__ == "__main__":
    main()
