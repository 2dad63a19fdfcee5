"""A tiny RGB image with the few operations the look generator needs, and a
24-bit BMP writer."""

import struct


class Image:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w = w
        self.h = h
        row = bytes(colour) * w
        self.rows = [bytearray(row) for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][3 * x:3 * x + 3] = bytes(c)

    def get(self, x, y):
        r = self.rows[y]
        return (r[3 * x], r[3 * x + 1], r[3 * x + 2])

    def fill(self, x, y, w, h, c):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 <= x0 or y1 <= y0:
            return
        chunk = bytes(c) * (x1 - x0)
        for yy in range(y0, y1):
            self.rows[yy][3 * x0:3 * x1] = chunk

    def blit(self, src, x, y, clip=None):
        """Copies src with its top-left corner at (x, y); clip is an optional
        (x, y, w, h) outside of which nothing is written."""
        cx0, cy0, cx1, cy1 = 0, 0, self.w, self.h
        if clip:
            cx0, cy0 = max(cx0, clip[0]), max(cy0, clip[1])
            cx1, cy1 = min(cx1, clip[0] + clip[2]), min(cy1, clip[1] + clip[3])
        x0, x1 = max(cx0, x), min(cx1, x + src.w)
        if x1 <= x0:
            return
        for sy in range(src.h):
            yy = y + sy
            if yy < cy0 or yy >= cy1:
                continue
            self.rows[yy][3 * x0:3 * x1] = src.rows[sy][3 * (x0 - x):3 * (x1 - x)]

    def crop(self, x, y, w, h):
        assert 0 <= x and 0 <= y and x + w <= self.w and y + h <= self.h, (x, y, w, h, self.w, self.h)
        out = Image(w, h)
        for j in range(h):
            out.rows[j][:] = self.rows[y + j][3 * x:3 * (x + w)]
        return out

    def bmp_bytes(self):
        stride = (self.w * 3 + 3) & ~3
        pad = bytes(stride - self.w * 3)
        body = bytearray()
        for y in range(self.h - 1, -1, -1):  # bottom-up rows
            r = self.rows[y]
            for x in range(self.w):
                body += bytes((r[3 * x + 2], r[3 * x + 1], r[3 * x]))  # BGR
            body += pad
        header = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
        return header + info + bytes(body)

    def save_bmp(self, path):
        data = self.bmp_bytes()
        try:
            with open(path, 'rb') as f:
                if f.read() == data:
                    return  # unchanged: keep the file's time stamp
        except OSError:
            pass
        with open(path, 'wb') as f:
            f.write(data)
