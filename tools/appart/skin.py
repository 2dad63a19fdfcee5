"""Bitmap 156: the 227 x 328 skin of the main window."""

from canvas import Canvas, mix, noise, shade
from layout import (BUTTON_PLATE, BUTTONS, DISPLAY, FACE_H, FACE_W, SKIN_H, SKIN_W, STATS, STATUS_WELLS,
                    WELL_BLUE)
from pixelfont import SMALL5, draw_text, text_size

FRAME = (150, 155, 162)
PLATE_DARK = (58, 62, 70)
CAPTION_INK = (214, 220, 228)
SCREEN = (226, 231, 236)
BROWN = (174, 134, 96)
BRUSHED = (184, 188, 194)
LCD = (206, 214, 196)


def metal_frame(c):
    """Grey metal: a soft vertical sheen, a faint grain and a raised outer edge."""
    def f(x, y, _):
        sheen = 10 * (1 - abs((y / (SKIN_H - 1)) * 2 - 1)) - 5
        return shade(FRAME, sheen + 3 * noise(x, y, 1))
    c.map(0, 0, SKIN_W - 1, SKIN_H - 1, f)
    c.frame(0, 0, SKIN_W - 1, SKIN_H - 1, shade(FRAME, 45), shade(FRAME, -60))
    c.frame(1, 1, SKIN_W - 2, SKIN_H - 2, shade(FRAME, 22), shade(FRAME, -30))


def inset(c, x0, y0, x1, y1):
    """A sunken edge one pixel outside the rectangle."""
    c.frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, shade(FRAME, -55), shade(FRAME, 40))


def caption_plate(c, text, cx, y0):
    """A dark engraved plate, 9 rows high, centred on column cx."""
    tw, th = text_size(SMALL5, text, spacing=2)
    w = tw + 12
    x0 = cx - w // 2
    x1 = x0 + w - 1
    y1 = y0 + 8
    c.fill(x0, y0, x1, y1, PLATE_DARK)
    c.map(x0, y0, x1, y1, lambda x, y, old: shade(old, 6 - 2 * (y - y0)))
    c.frame(x0, y0, x1, y1, shade(PLATE_DARK, -30), shade(PLATE_DARK, 60))
    for sx in (x0 + 2, x1 - 2):  # two rivets
        c.put(sx, y0 + 4, shade(FRAME, 20))
    tx, ty = x0 + (w - tw) // 2, y0 + 2
    draw_text(c, SMALL5, text, tx, ty + 1, shade(PLATE_DARK, -35), spacing=2)
    draw_text(c, SMALL5, text, tx, ty, CAPTION_INK, spacing=2)


def in_house(x, y):
    """A large house, the board game's property, as a faint watermark."""
    cx = 113
    if 44 <= y <= 92 and abs(x - cx) <= (y - 44) * 1.25 + 1:  # roof
        return True
    if 150 <= x <= 161 and 52 <= y <= 80:  # chimney
        return True
    if 93 <= y <= 160 and cx - 50 <= x <= cx + 50:  # walls, with a door and two windows cut out
        door = cx - 10 <= x <= cx + 10 and y >= 124
        window = 104 <= y <= 122 and (cx - 40 <= x <= cx - 22 or cx + 22 <= x <= cx + 40)
        return not (door or window)
    return False


def display_area(c):
    x0, y0, x1, y1 = DISPLAY

    def f(x, y, _):
        base = mix(SCREEN, (214, 221, 230), (y - y0) / (y1 - y0))
        grain = 2.2 * noise(x, y, 2) + 1.2 * noise(x // 3, y // 3, 3)
        mark = -7 if in_house(x, y) else 0
        return shade(base, grain + mark)
    c.map(x0, y0, x1, y1, f)
    inset(c, x0, y0, x1, y1)


def stats_panel(c):
    x0, y0, x1, y1 = STATS

    def f(x, y, _):
        grain = 6 * noise(x // 7, y, 4) + 3 * noise(x, y, 5)  # long, wood-like streaks
        return shade(BROWN, grain + (3 if y == y0 else 0))
    c.map(x0, y0, x1, y1, f)
    inset(c, x0, y0, x1, y1)


def screw(c, x, y):
    c.fill(x - 1, y - 1, x + 1, y + 1, shade(BRUSHED, -20))
    c.put(x - 1, y - 1, shade(BRUSHED, 30))
    c.put(x + 1, y + 1, shade(BRUSHED, -60))
    c.put(x - 1, y + 1, shade(BRUSHED, -35))
    c.put(x + 1, y - 1, shade(BRUSHED, -35))
    c.put(x, y, shade(BRUSHED, -70))


def button_plate(c):
    x0, y0, x1, y1 = BUTTON_PLATE

    def f(x, y, _):
        streak = 7 * noise(x // 11 + 17 * y, y, 6) + 2 * noise(x, y, 7)  # brushed: horizontal streaks
        return shade(BRUSHED, streak)
    c.map(x0, y0, x1, y1, f)
    c.frame(x0, y0, x1, y1, shade(BRUSHED, 45), shade(BRUSHED, -70))
    for sx, sy in ((x0 + 4, y0 + 4), (x1 - 4, y0 + 4), (x0 + 4, y1 - 4), (x1 - 4, y1 - 4)):
        screw(c, sx, sy)
    for bx, by in BUTTONS:
        # The well: a sunken bevel, then dark blue one pixel around the button.
        c.fill(bx - 1, by - 1, bx + FACE_W, by + FACE_H, WELL_BLUE)
        c.frame(bx - 2, by - 2, bx + FACE_W + 1, by + FACE_H + 1, shade(BRUSHED, -95), shade(BRUSHED, 50))


def status_strip(c):
    for x0, y0, x1, y1 in STATUS_WELLS:
        def f(x, y, _):
            return shade(mix(LCD, (192, 202, 182), (y - y0) / (y1 - y0)), 1.5 * noise(x, y, 8))
        c.map(x0, y0, x1, y1, f)
        inset(c, x0, y0, x1, y1)


def make_skin():
    c = Canvas(SKIN_W, SKIN_H)
    metal_frame(c)
    display_area(c)
    caption_plate(c, "DISPLAY", SKIN_W // 2, 1)
    stats_panel(c)
    caption_plate(c, "STATS", SKIN_W // 2, 179)
    button_plate(c)
    status_strip(c)
    return c
