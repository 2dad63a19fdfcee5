#!/usr/bin/env python3
"""Writes the bitmap-button tests' resources: solid 40 x 20 face bitmaps
(24 bits per pixel) and a 32 x 32 cursor. Run from this folder."""
import struct

FACES = {
    "normal.bmp": (200, 0, 0),
    "hover.bmp": (0, 200, 0),
    "pressed.bmp": (0, 0, 200),
    "disabled.bmp": (128, 128, 128),
    "normal2.bmp": (200, 200, 0),
    "hover2.bmp": (0, 200, 200),
    "pressed2.bmp": (200, 0, 200),
    "disabled2.bmp": (64, 64, 64),
}


def bmp(width, height, rgb):
    row = bytes((rgb[2], rgb[1], rgb[0])) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    size = 14 + len(header) + len(pixels)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, 14 + len(header)) + header + pixels


def cursor():
    # One 32 x 32 monochrome image: a filled square, hot spot (8, 8).
    xor = b"\0" * (4 * 32)
    mask = (b"\xff\xff\xff\xff" * 8) + (b"\x00\x00\xff\xff" * 16) + (b"\xff\xff\xff\xff" * 8)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image = header + b"\0\0\0\0" + b"\xff\xff\xff\0" + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 2, 0, 8, 8, len(image), 22)
    return directory + image


for name, colour in FACES.items():
    with open(name, "wb") as f:
        f.write(bmp(40, 20, colour))
with open("hand.cur", "wb") as f:
    f.write(cursor())
