#!/usr/bin/env python3
"""pe_resources.py PROGRAM.exe TYPE:NUMBER...

Reads the resource directory of a PE file and checks that every TYPE:NUMBER given (type names
compared without case) is there with data, and that the installer's optional update package
(WINDOWPATCH:110) is there exactly when it is asked for. Prints what it found."""
import struct
import sys


def resources(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0", "no PE signature"
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    base = None
    for i in range(sections):
        entry = table + 40 * i
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", data, entry + 8)
        if vaddr <= rva < vaddr + max(vsize, rawsize):
            base = rawptr + (rva - vaddr)
            delta = rawptr - vaddr
    assert base is not None, "no resource section"

    def name(offset):
        length = struct.unpack_from("<H", data, base + offset)[0]
        return data[base + offset + 2:base + offset + 2 + 2 * length].decode("utf-16-le")

    def entries(offset):
        named, ids = struct.unpack_from("<HH", data, base + offset + 12)
        for i in range(named + ids):
            key, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
            key = name(key & 0x7FFFFFFF) if key & 0x80000000 else key
            yield key, target

    found = {}
    for rtype, t in entries(0):
        for number, n in entries(t & 0x7FFFFFFF):
            size = 0
            for _, leaf in entries(n & 0x7FFFFFFF):
                size = struct.unpack_from("<I", data, base + leaf + 4)[0]
            label = rtype.upper() if isinstance(rtype, str) else str(rtype)
            found[(label, number)] = size
    return found


def main():
    path, wanted = sys.argv[1], [w for w in sys.argv[2:] if w]
    found = resources(path)
    failures = 0
    for item in wanted:
        rtype, number = item.rsplit(":", 1)
        size = found.get((rtype.upper(), int(number)), 0)
        print(("ok  " if size else "FAIL") + f" {rtype} {number}: {size} bytes")
        failures += size == 0
    if ("WINDOWPATCH", 110) in found and "WINDOWPATCH:110" not in [w.upper() for w in wanted]:
        print("FAIL WindowPatch 110 is there although no package was given")
        failures += 1
    print(f"{len(wanted) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
