"""Bitmap 158, 23 x 23: the hint pointer, a faceted red triangle pointing down
with a dark band along its top edge. It fills rows 0 to 14 with its tip at
column 11 of row 14; every other pixel is pure white, the transparent colour.
No pixel of the triangle is pure white, and its edges are hard, so that nothing
blends towards the white that vanishes when it is drawn."""

from canvas import Canvas

WHITE = (255, 255, 255)
BAND = (96, 8, 12)
OUTLINE = (92, 0, 8)
LEFT = (236, 52, 46)      # lit facet
RIGHT = (172, 18, 24)     # shaded facet
RIDGE = (255, 150, 130)   # the highlight along the middle
LOWER = (205, 32, 34)     # the small facet above the tip


def make_marker():
    c = Canvas(23, 23, WHITE)
    for y in range(15):
        half = (11 * (14 - y) + 7) // 14  # 11 at the top row, 0 at the tip
        for x in range(11 - half, 12 + half):
            if y <= 2:
                colour = BAND if y < 2 else OUTLINE
            elif x in (11 - half, 11 + half):
                colour = OUTLINE
            elif x == 11:
                colour = RIDGE if y < 12 else LOWER
            elif y >= 11 - abs(x - 11) // 2 + 2 and y >= 10:
                colour = LOWER
            else:
                colour = LEFT if x < 11 else RIGHT
            c.put(x, y, colour)
    # a glint on the band
    for x in (3, 4, 5):
        c.put(x, 0, (150, 40, 40))
    return c
