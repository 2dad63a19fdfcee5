#!/usr/bin/env python3
# Writes the test resource bitmaps: 24-bit BMP files whose pixels follow the
# formulas that the tests compute (see TestResources.h).
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write_bmp(name, width, height, pixel):
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in reversed(range(height)):  # bottom row first
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(os.path.join(here, name), "wb") as f:
        f.write(header + info + data)


write_bmp("pattern.bmp", 40, 30, lambda x, y: (x * 6, y * 8, 200))
write_bmp("icon.bmp", 10, 10, lambda x, y: (250 - x * 10, 30 + y * 20, 77))
