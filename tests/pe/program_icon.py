#!/usr/bin/env python3
"""program_icon.py ICON PROGRAM.exe...: each program's first icon group (the one Explorer,
shortcuts and the uninstall entry show) holds the product icon ICON, image for image."""
import struct
import sys

RT_ICON, RT_GROUP_ICON = 3, 14


def resources(data):
    """{(type, id): bytes} of the PE file's resource tree (numbered entries only)."""
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    sections = struct.unpack_from('<H', data, pe + 6)[0]
    optional = struct.unpack_from('<H', data, pe + 20)[0]
    magic = struct.unpack_from('<H', data, pe + 24)[0]
    directories = pe + 24 + (96 if magic == 0x10B else 112)
    rva = struct.unpack_from('<I', data, directories + 2 * 8)[0]
    table = pe + 24 + optional
    base = None
    for i in range(sections):
        va, size, raw = struct.unpack_from('<III', data, table + 40 * i + 12)
        if va <= rva < va + max(size, 1):
            base, delta = raw + rva - va, va - raw
    if base is None:
        return {}

    def entries(offset):
        named, numbered = struct.unpack_from('<HH', data, base + offset + 12)
        for n in range(named + numbered):
            name, target = struct.unpack_from('<II', data, base + offset + 16 + 8 * n)
            yield name, target

    found = {}
    for kind, level1 in entries(0):
        for ident, level2 in entries(level1 & 0x7FFFFFFF):
            for _, leaf in entries(level2 & 0x7FFFFFFF):
                at, size = struct.unpack_from('<II', data, base + leaf)
                if not kind & 0x80000000 and not ident & 0x80000000:
                    found[(kind, ident)] = data[at - delta:at - delta + size]
    return found


def first_group(found):
    groups = sorted(i for (k, i) in found if k == RT_GROUP_ICON)
    return found[(RT_GROUP_ICON, groups[0])] if groups else None


def images_of_group(group, found):
    count = struct.unpack_from('<H', group, 4)[0]
    return [found[(RT_ICON, struct.unpack_from('<H', group, 6 + 14 * n + 12)[0])]
            for n in range(count)]


def images_of_ico(ico):
    count = struct.unpack_from('<H', ico, 4)[0]
    images = []
    for n in range(count):
        size, offset = struct.unpack_from('<II', ico, 6 + 16 * n + 8)
        images.append(ico[offset:offset + size])
    return images


def main():
    icon = images_of_ico(open(sys.argv[1], 'rb').read())
    failed = False
    for program in sys.argv[2:]:
        found = resources(open(program, 'rb').read())
        group = first_group(found)
        if group is None:
            print(f'FAIL {program}: no icon')
            failed = True
        elif sorted(images_of_group(group, found)) != sorted(icon):
            print(f'FAIL {program}: its first icon is not the product icon')
            failed = True
        else:
            print(f'ok   {program}: the product icon ({len(icon)} images) is its first icon')
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
