"""Icons 128 (the program: a pink upright block, 24 bits), 133 (a red play
triangle, 16 colours) and 134 (an open yellow folder, 16 colours), each at
16 x 16 and 32 x 32. Shapes are drawn on a grid of the icon's size with hard
edges, since these icons have no partial transparency."""

from canvas import Canvas


def polygon_cover(points, x, y):
    """True when the centre of pixel (x, y) lies inside the polygon."""
    px, py = x + 0.5, y + 0.5
    inside = False
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


class Layered:
    """Shapes painted one over another; returns the canvas and its transparency."""

    def __init__(self, size):
        self.size = size
        self.c = Canvas(size, size)
        self.clear = [[True] * size for _ in range(size)]

    def poly(self, points, colour, scale=1.0):
        pts = [(px * scale, py * scale) for px, py in points]
        for y in range(self.size):
            for x in range(self.size):
                if polygon_cover(pts, x, y):
                    self.c.put(x, y, colour)
                    self.clear[y][x] = False

    def outline(self, colour):
        """Darkens every painted pixel that touches a clear one (or the border)."""
        edge = []
        for y in range(self.size):
            for x in range(self.size):
                if self.clear[y][x]:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if not (0 <= nx < self.size and 0 <= ny < self.size) or self.clear[ny][nx]:
                        edge.append((x, y))
                        break
        for x, y in edge:
            self.c.put(x, y, colour)

    def result(self):
        return self.c, self.clear


def block(size):
    """An upright block seen from above and to the right: front, side and top faces."""
    s = size / 32.0
    layer = Layered(size)
    front = [(7, 9), (20, 9), (20, 30), (7, 30)]
    side = [(20, 9), (26, 4), (26, 25), (20, 30)]
    top = [(7, 9), (13, 4), (26, 4), (20, 9)]
    layer.poly(front, (236, 112, 168), s)
    layer.poly(side, (190, 70, 128), s)
    layer.poly(top, (255, 188, 216), s)
    if size >= 32:  # a soft sheen down the front face, and the edges where the faces meet
        layer.poly([(9, 11), (11, 11), (11, 28), (9, 28)], (248, 150, 196), s)
        layer.poly([(20, 9), (21, 9), (21, 30), (20, 30)], (150, 44, 96), s)
        layer.poly([(7, 9), (21, 9), (21, 10), (7, 10)], (150, 44, 96), s)
    layer.outline((96, 22, 58))
    return layer.result()


def play(size):
    s = size / 16.0
    layer = Layered(size)
    layer.poly([(4, 2), (14, 8), (4, 14)], (255, 0, 0), s)
    layer.outline((128, 0, 0))
    return layer.result()


def folder(size):
    s = size / 16.0
    layer = Layered(size)
    layer.poly([(1, 3), (6, 3), (7, 5), (14, 5), (14, 14), (1, 14)], (128, 128, 0), s)   # the back, with its tab
    layer.poly([(2, 6), (13, 6), (13, 8), (2, 8)], (255, 255, 255), s)                    # a sheet inside
    layer.poly([(4, 8), (16, 8), (13, 14), (1, 14)], (255, 255, 0), s)                   # the open front flap
    layer.outline((0, 0, 0))
    return layer.result()


def make_icons():
    """{id: [(canvas, transparent, bits), ...]}"""
    return {
        128: [block(16) + (24,), block(32) + (24,)],
        133: [play(16) + (4,), play(32) + (4,)],
        134: [folder(16) + (4,), folder(32) + (4,)],
    }
