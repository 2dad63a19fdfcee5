"""Writers for 24-bit BMP files and for .ico files (24-bit or 16-colour images
with a transparency mask), byte for byte the same on every run."""

import struct


def _rows_24(canvas, transparent=None):
    """Bottom-up 24-bit rows, each padded to four bytes."""
    pad = (4 - (canvas.w * 3) % 4) % 4
    out = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        for x in range(canvas.w):
            r, g, b = canvas.px[y][x]
            if transparent is not None and transparent[y][x]:
                r = g = b = 0
            out += bytes((b, g, r))
        out += b"\0" * pad
    return bytes(out)


def write_bmp(path, canvas):
    bits = _rows_24(canvas)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(bits), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + bits)


# The standard 16-colour palette of Windows icons.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def _mask_rows(w, h, transparent):
    """The 1-bit AND mask, bottom-up, rows padded to four bytes: 1 = transparent."""
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if transparent[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _image_24(canvas, transparent):
    xor = _rows_24(canvas, transparent)
    mask = _mask_rows(canvas.w, canvas.h, transparent)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h * 2, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask, 0, 24


def _image_4(canvas, transparent):
    index = {c: i for i, c in enumerate(PALETTE16)}
    stride = ((canvas.w * 4 + 31) // 32) * 4
    xor = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.w):
            i = 0 if transparent[y][x] else index[canvas.px[y][x]]
            row[x // 2] |= i << (4 if x % 2 == 0 else 0)
        xor += row
    mask = _mask_rows(canvas.w, canvas.h, transparent)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    return info + palette + bytes(xor) + mask, 16, 4


def write_ico(path, images):
    """images: (canvas, transparent, bits) with bits 24 or 4; transparent[y][x]
    marks the pixels the icon leaves see-through."""
    blobs = []
    for canvas, transparent, bits in images:
        blobs.append((canvas.w, canvas.h) + (_image_24 if bits == 24 else _image_4)(canvas, transparent))
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for w, h, blob, colours, bits in blobs:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob[2]
    with open(path, "wb") as f:
        f.write(out)
