#!/usr/bin/env python3
"""Builds a multi-size Windows icon from one SVG drawing.

Sizes below 256 are stored as 32-bit DIBs with an AND mask (readable on every Windows the
programs support); 256 is stored as PNG.

Windows shows 16, 24, 32 and 48 as they are and scales the 256 one for every other size.

usage: make_icon.py ICON.svg OUT.ico WORK_DIR [--rsvg PATH] [--sizes 16,24,32,48,256]
"""
import argparse
import os
import struct
import subprocess
import sys
import zlib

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


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(row, prior):
    """The row under each PNG filter; the one whose bytes sum smallest as signed values."""
    n = len(row)
    left = bytes(4) + row[:-4]
    upleft = bytes(4) + prior[:-4]
    candidates = [
        bytes([0]) + row,
        bytes([1]) + bytes((row[i] - left[i]) & 0xFF for i in range(n)),
        bytes([2]) + bytes((row[i] - prior[i]) & 0xFF for i in range(n)),
        bytes([3]) + bytes((row[i] - ((left[i] + prior[i]) >> 1)) & 0xFF for i in range(n)),
        bytes([4]) + bytes((row[i] - paeth(left[i], prior[i], upleft[i])) & 0xFF
                           for i in range(n)),
    ]
    return min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1:]))


def small_png(width, height, rows):
    """RGBA rows as a PNG with adaptive filters and the strongest compression (the drawing
    program's own output is half as dense)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    prior = bytes(4 * width)
    raw = b""
    for row in rows:
        row = bytes(row)
        raw += filtered(row, prior)
        prior = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def build(svg, out, work, rsvg, sizes):
    images = []
    for size in sizes:
        png = os.path.join(work, f"icon_{size}.png")
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", png, svg], check=True)
        width, height, rows = pngread.read_rgba(png)
        if size >= 256:
            images.append((size, small_png(width, height, rows)))
        else:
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
    parser.add_argument("--sizes", default="16,24,32,48,256")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    build(args.svg, args.out, args.work, args.rsvg, [int(s) for s in args.sizes.split(",")])


if __name__ == "__main__":
    main()
