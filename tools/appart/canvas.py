"""An RGB canvas with the drawing operations the art needs, plus a
deterministic noise source, so that every run writes the same bytes."""


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(round(v))


def mix(a, b, t):
    """Colour a moved towards b by t (0 keeps a, 1 gives b)."""
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shade(c, d):
    """Colour c with d added to every channel."""
    return tuple(clamp(v + d) for v in c)


def noise(x, y, seed=0):
    """A repeatable value in [-1, 1) for the pixel (x, y)."""
    n = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    n ^= n >> 16
    return (n & 0xFFFF) / 32768.0 - 1.0


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[tuple(colour)] * w for _ in range(h)]

    def get(self, x, y):
        return self.px[y][x]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = tuple(c)

    def blend(self, x, y, c, t):
        if 0 <= x < self.w and 0 <= y < self.h and t > 0:
            self.px[y][x] = mix(self.px[y][x], c, min(1.0, t))

    def fill(self, x0, y0, x1, y1, c):
        """Fills the rectangle with both corners included."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                row[x] = tuple(c)

    def map(self, x0, y0, x1, y1, f):
        """Replaces each pixel of the rectangle (corners included) by f(x, y, old)."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                row[x] = tuple(f(x, y, row[x]))

    def frame(self, x0, y0, x1, y1, light, dark):
        """A one-pixel bevel: light on the top and left, dark on the bottom and right."""
        self.fill(x0, y0, x1, y0, light)
        self.fill(x0, y0, x0, y1, light)
        self.fill(x0, y1, x1, y1, dark)
        self.fill(x1, y0, x1, y1, dark)

    def blit(self, src, x, y):
        for sy in range(src.h):
            for sx in range(src.w):
                self.put(x + sx, y + sy, src.px[sy][sx])

    def crop(self, x, y, w, h):
        out = Canvas(w, h)
        for yy in range(h):
            out.px[yy] = list(self.px[y + yy][x:x + w])
        return out
