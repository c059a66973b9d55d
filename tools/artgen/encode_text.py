#!/usr/bin/env python3
"""Writes a UTF-8 text source as a file the Windows profile functions read.

ASCII text stays single-byte; any other text becomes UTF-16LE with a byte-order mark.
Lines end in CR LF either way.

usage: encode_text.py SOURCE OUT
"""
import sys


def encode(text):
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    if text.isascii():
        return text.encode("ascii")
    return b"\xff\xfe" + text.encode("utf-16-le")


def main():
    source, out = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        data = encode(f.read())
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
