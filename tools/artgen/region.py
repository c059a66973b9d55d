"""Window outline files: the Windows region-data layout (RGNDATA) of a rounded rectangle."""
import math
import struct

HEADER_SIZE = 32
RDH_RECTANGLES = 1


def rounded_rectangles(width, height, radius):
    """Rectangles (left, top, right, bottom) covering a rounded rectangle, band by band."""
    def inset(row):
        dy = radius - row - 0.5
        return radius - int(round(math.sqrt(max(radius * radius - dy * dy, 0.0))))

    top = [(inset(y), y, width - inset(y), y + 1) for y in range(radius)]
    middle = [(0, radius, width, height - radius)]
    bottom = [(inset(radius - 1 - i), height - radius + i, width - inset(radius - 1 - i),
               height - radius + i + 1) for i in range(radius)]
    return top + middle + bottom


def region_data(width, height, rectangles):
    head = struct.pack("<IIII4i", HEADER_SIZE, RDH_RECTANGLES, len(rectangles),
                       16 * len(rectangles), 0, 0, width, height)
    return head + b"".join(struct.pack("<4i", *r) for r in rectangles)


def write_region(path, width, height, radius):
    with open(path, "wb") as f:
        f.write(region_data(width, height, rounded_rectangles(width, height, radius)))
