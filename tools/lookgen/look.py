"""The game's look: geometry, colours, captions and the art of every screen.

Everything is placed in game-frame coordinates: the game's page is 848 x 600
pixels and the game-area origin of every screen lies at (OX, OY) in it. Element
rectangles are those the reader places relative to that origin; a button always
covers its element's rectangle exactly, so that any click the reader makes in it
lands on the button, and the caption is moved about inside it from screen to
screen."""

from image import Image
import pixelfont as pf

GF_W, GF_H = 848, 600
OX, OY = 300, 380

# The simulated browser window around the page.
CHROME_TOP = 72
BORDER = 8
CHROME_COLOUR = (222, 225, 230)
PAGE_COLOUR = (236, 233, 226)      # the page outside the game frame
HOME_TOP = 69                      # home icon top, page coordinates
HOME_FROM_RIGHT = 36               # home icon left = page width - this

BG = (112, 86, 64)                 # the game's board backdrop
INK = (24, 32, 48)                 # dark caption ink
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
NAVY_P = (16, 32, 96)              # prompt windows' buttons
NAVY_A = (40, 64, 140)             # the page's own prompt buttons
DIALOG = (228, 230, 236)
ORANGE = (255, 150, 0)
ORANGE_998 = (238, 145, 12)
CAPTION_DARK = (33, 33, 33)
RED = (255, 0, 0)

# Light-blue button faces: every caption rendering gets its own shade, so that
# two renderings of the same letters never pass for each other.
_LIGHT_BLUES = [(r, g, b) for b in (250, 220) for g in (230, 200, 170)
                for r in (220, 190, 160, 130, 250, 100)]


def rel(l, t, r, b):
    """A rectangle given relative to the origin, as game-frame (l, t, r, b)."""
    return (OX + l, OY + t, OX + r, OY + b)


# Initial element rectangles, relative to the origin (both edges inside).
INIT = {
    13: (90, 117, 310, 209), 14: (-50, -70, 69, -49), 15: (-10, -180, 114, -29),
    16: (6, -174, 43, -154), 17: (178, 87, 228, 120), 18: (9, 69, 88, 104),
    19: (137, 87, 185, 119), 20: (98, 132, 198, 170), 21: (203, -71, 305, -49),
    23: (76, -72, 140, -52), 24: (119, -168, 208, -145), 25: (-107, -168, -7, -146),
    26: (-67, -144, 36, -116), 27: (2, -65, 97, -47), 28: (14, -203, 93, -179),
    29: (-43, -74, 68, -54), 30: (13, -203, 93, -179), 31: (171, -24, 315, 3),
    32: (276, -26, 331, 0), 33: (74, -24, 202, 0), 34: (475, -159, 523, -141),
    35: (473, -187, 523, -170), 36: (-143, -54, -52, -31), 37: (-6, -52, 122, -31),
    38: (165, -54, 244, -29), 39: (265, -44, 305, -28), 41: (62, -329, 93, -303),
    42: (271, -203, 341, -158),
}
WIDE_PROMPT = (-164, -345, 301, -28)
WIDE_PLAY_AGAIN = (-169, -355, 307, -32)
HIGHER_ALL = (76, -82, 140, -62)
BUTTON_EDGE = (-82, -66, 216, 86)
SCORE_RECT = (-44, -355, 56, -339)
TOKENS_RECT = (-41, -335, 51, -319)
PIECE_REGION = (-110, -298, 293, -97)

# Boxes around the hit point p that re-centring detectors give, per template.
BOX = {}
for t in (176, 184):
    BOX[t] = (-25, -13, 25, 10)
for t in (181, 183, 222, 223):
    BOX[t] = (-25, -13, 30, 12)
BOX[995] = (-20, -13, 101, 12)
for t in (217, 232, 215):
    BOX[t] = (-15, -12, 15, 12)
for t in (228, 227, 225, 226):
    BOX[t] = (-20, -12, 25, 12) if t in (228, 227) else (-20, -12, 50, 12)
BOX[231] = (-20, -12, 20, 12)
BOX[216] = (-35, -12, 35, 12)
BOX[229] = (-45, -12, 25, 12)
for t in (214, 230):
    BOX[t] = (-35, -12, 35, 12)


class T:
    """One template: a crop of one rendering of an element's caption.
    start: index of the glyph where the crop begins; valign: which rows."""

    def __init__(self, tid, w, h, start=0, valign='mid', sx=1, sy=1, bold=False,
                 face=None, ink=INK, dx=0, dy=None):
        self.id, self.w, self.h = tid, w, h
        self.start, self.valign = start, valign
        self.sx, self.sy, self.bold = sx, sy, bold
        self.face, self.ink = face, ink
        self.dx, self.dy = dx, dy  # explicit crop offset from the text origin


G28 = [(90, 230, 90), (140, 250, 40)]
G30 = [(40, 190, 60), (30, 255, 150), (170, 255, 110), (100, 205, 150)]
GREYBLUE31 = [(120, 140, 170), (160, 180, 205)]

# element: (caption text, templates in the detector's order)
CAPTIONS = {
    14: ("Buy for $200", [T(236, 29, 6, 1, 'bottom'), T(237, 29, 6, 1, 'bottom')]),
    15: ("Okay", [T(176, 22, 6, 0, 'bottom'), T(184, 22, 6, 0, 'bottom'),
                  T(181, 32, 8, 0, 'mid', sx=2), T(183, 32, 8, 0, 'mid', sx=2),
                  T(222, 24, 8, 0, 'mid', bold=True), T(223, 24, 8, 0, 'mid', bold=True)]),
    16: ("Yes", [T(220, 20, 8), T(221, 20, 8)]),
    17: ("No", [T(217, 16, 8, face=NAVY_P, ink=WHITE), T(228, 16, 8, face=NAVY_A, ink=WHITE),
                T(232, 23, 17, sx=2, sy=2, face=NAVY_P, ink=WHITE)]),
    18: ("Play Again", [T(216, 55, 10, face=NAVY_P, ink=WHITE), T(225, 20, 8, face=NAVY_A, ink=WHITE),
                        T(229, 45, 8, 3, face=NAVY_P, ink=WHITE)]),
    19: ("Yes", [T(215, 15, 7, face=NAVY_P, ink=WHITE), T(227, 18, 10, face=NAVY_A, ink=WHITE),
                 T(231, 32, 18, sx=2, sy=2, face=NAVY_P, ink=WHITE)]),
    20: ("Start Game", [T(214, 60, 9, face=NAVY_P, ink=WHITE), T(226, 21, 9, 1, face=NAVY_A, ink=WHITE),
                        T(230, 64, 13, sy=2, face=NAVY_P, ink=WHITE, dy=1)]),
    21: ("Enter", [T(212, 37, 10, 1, sx=2), T(213, 42, 11, 0, sx=2)]),
    23: ("All", [T(202, 16, 7, 0, 'bottom'), T(203, 16, 7, 0, 'bottom')]),
    24: ("Go Back", [T(200, 23, 8, 1, 'bottom'), T(201, 23, 8, 1, 'bottom')]),
    25: ("Mortgage", [T(187, 44, 8), T(188, 36, 8)]),
    26: ("New Game", [T(185, 36, 4, 1, 'bottom'), T(186, 36, 4, 1, 'bottom'), T(235, 30, 7, 1, 'bottom')]),
    27: ("Go to auction", [T(178, 35, 6, 1, 'bottom'), T(182, 35, 7, 1, 'bottom')]),
    28: ("Rent due\nPay now", [T(168, 33, 7, face=G28[0], dx=-1, dy=4), T(172, 33, 7, face=G28[1], dx=-1, dy=4)]),
    29: ("Buy", [T(167, 20, 7), T(170, 21, 6, 0, 'bottom')]),
    30: ("BONUS\nCollect", [T(166, 33, 7, face=G30[0], dx=-1, dy=0), T(171, 33, 7, face=G30[1], dx=-1, dy=0),
                           T(169, 33, 7, face=G30[2], dx=5, dy=10), T(177, 33, 7, face=G30[3], dx=5, dy=10)]),
    31: ("Play Again", [T(174, 40, 7, 2, face=GREYBLUE31[0]), T(175, 40, 7, 2, face=GREYBLUE31[1])]),
    32: ("To lobby", [T(196, 19, 5, 1, 'bottom'), T(197, 26, 7, 1, 'bottom')]),
    33: ("auto Mortgage", [T(189, 55, 7), T(193, 34, 9, 1)]),
    34: ("Reject", [T(207, 26, 7), T(208, 26, 7)]),
    35: ("Accept", [T(206, 29, 7), T(209, 29, 7), T(238, 28, 4, 0, 'bottom')]),
    36: ("Pay", [T(210, 18, 7, 1), T(234, 14, 8, 1), T(211, 18, 7, 1)]),
    37: ("Roll for Doubles", [T(179, 33, 6, 5, 'bottom'), T(233, 27, 8, 5), T(180, 33, 6, 5, 'bottom')]),
    38: ("Use Card", [T(218, 26, 6, 1, 'bottom'), T(219, 26, 6, 1, 'bottom')]),
    42: ("I'd take $300 for it", [T(204, 27, 11, 0, face=WHITE, ink=BLACK)]),
}

# Give each light-blue rendering its own shade, in a fixed order.
_shade = 0
for _e in sorted(CAPTIONS):
    for _t in CAPTIONS[_e][1]:
        if _t.face is None:
            _t.face = _LIGHT_BLUES[_shade % len(_LIGHT_BLUES)]
            _shade += 1

TEMPLATE_ELEMENT = {t.id: e for e, (_, ts) in CAPTIONS.items() for t in ts}
TEMPLATE_ELEMENT.update({995: 13, 998: 31, 997: 31, 996: 31, 205: 41})

YELLOW_EDGES = {  # template: (face, edge orange)
    998: ((255, 240, 90), ORANGE_998),
    997: ((255, 200, 10), ORANGE),
    996: ((215, 215, 0), ORANGE),
}

YELLOW_EDGE_SIZES = {998: (7, 23), 997: (6, 25), 996: (7, 25)}

# Anchors: template id -> (tolerance, origin offset from the hit point, size)
ANCHORS = {
    157: (5, (6, -3), (15, 11)),
    994: (10, (0, 0), (23, 23)),
    224: (10, (0, 0), (15, 11)),
    173: (10, (31, 28), (11, 11)),
    190: (10, (3, 365), (26, 12)),
    192: (10, (102, 366), (9, 11)),
    195: (20, (0, 0), (15, 15)),
    191: (10, (99, 367), (13, 17)),
}
ANCHOR_ORDER = [157, 994, 224, 173, 190, 192, 195, 191]  # after the yellow edges


def darker(c, f=0.7):
    return tuple(int(v * f) for v in c)


class Sprite:
    """A rendering of a caption (or any small art) and where each template
    crop lies in it."""

    def __init__(self, name, img):
        self.name, self.img = name, img
        self.crop = None  # (x, y, w, h) of the template crop in the sprite


def caption_sprite(e, t, text):
    lines = text.split('\n')
    tw = max(pf.text_size(l, t.sx, t.sy, 1, t.bold)[0] for l in lines)
    th = pf.GLYPH_H * t.sy * len(lines)
    adv = (pf.GLYPH_W + (1 if t.bold else 0)) * t.sx + 1
    cx = t.dx if t.dx is not None and t.dy is not None else t.start * adv - 1
    if t.dy is not None:
        cy = t.dy
    elif t.valign == 'bottom':
        cy = 7 * t.sy + 1 - t.h
    else:
        cy = (7 * t.sy - t.h) // 2
    px = max(2, -cx + 1, cx + t.w - tw + 1)
    py = max(2, -cy + 1, cy + t.h - th + 1)
    img = Image(tw + 2 * px, th + 2 * py, t.face)
    for k, line in enumerate(lines):
        pf.draw_text(img, px, py + k * pf.GLYPH_H * t.sy, line, t.ink, t.sx, t.sy, 1, t.bold)
    s = Sprite('cap%d' % t.id, img)
    s.crop = (px + cx, py + cy, t.w, t.h)
    return s


def _diag_patch(w, h, light, dark, slope=1):
    img = Image(w, h, light)
    for y in range(h):
        for x in range(w):
            if x * slope > y + w // 3:
                img.put(x, y, dark)
    return img


def anchor_sprite(tid):
    """Art around each anchor; the template is the centred crop of its size."""
    tw, th = ANCHORS[tid][2]
    m = 6
    w, h = tw + 2 * m, th + 2 * m
    if tid == 157:
        img = _diag_patch(w, h, (150, 150, 150), (105, 105, 105))
    elif tid == 224:
        img = _diag_patch(w, h, (72, 72, 76), (44, 44, 46))
    elif tid == 173:
        img = Image(w, h, (172, 172, 168))
        img.fill(w // 2, h // 2, w, h, (58, 58, 58))
    elif tid == 190:
        img = Image(w, h, BLACK)
        tx, ty = pf.text_size("100")
        pf.draw_text(img, (w - tx) // 2, (h - 7) // 2, "100", WHITE)
    elif tid == 192:
        img = Image(w, h, (100, 125, 160))
        img.fill(w // 2 - 1, 0, 3, h, (175, 190, 215))
    elif tid == 195:
        img = Image(w, h, (48, 58, 78))
        for x in range(0, w, 3):
            img.fill(x, 0, 1, h, (78, 92, 118))
    elif tid == 191:
        img = Image(w, h, (220, 225, 210))
        for y in range(0, h, 4):
            img.fill(0, y, w, 2, (140, 160, 128))
    elif tid == 994:
        blue, light = (40, 90, 200), (235, 240, 246)
        img = Image(w, h, blue)
        cx, cy, r = w // 2, h // 2, 8
        for y in range(cy, h):
            for x in range(cx, w):
                ox, oy = x - (cx + r), y - (cy + r)
                if x >= cx + r or y >= cy + r or ox * ox + oy * oy <= r * r:
                    img.put(x, y, light)
    else:
        raise KeyError(tid)
    # A dark frame around the patch keeps its pattern from matching again a
    # few pixels along its own stripes or edges.
    if tid != 190:
        x0, y0 = (w - tw) // 2, (h - th) // 2
        framed = Image(w, h, (30, 30, 30))
        framed.blit(img.crop(x0, y0, tw, th), x0, y0)
        img = framed
    s = Sprite('anc%d' % tid, img)
    s.crop = ((w - tw) // 2, (h - th) // 2, tw, th)
    return s


def home_sprite():
    navy, white = (20, 28, 70), WHITE
    img = Image(23, 23, navy)
    for y in range(5, 11):  # roof
        half = y - 4
        img.fill(11 - half, y, 2 * half + 1, 1, white)
    img.fill(6, 11, 11, 7, white)  # walls
    img.fill(10, 14, 3, 4, navy)   # door
    s = Sprite('home', img)
    s.crop = (0, 0, 23, 23)
    return s


def marker_sprite():
    img = Image(5, 5, (192, 206, 178))
    img.fill(0, 0, 5, 1, (122, 140, 110))
    img.fill(0, 0, 1, 5, (122, 140, 110))
    s = Sprite('marker', img)
    s.crop = (0, 0, 5, 5)
    return s


def grey_patch_sprite():
    img = Image(24, 20, (70, 88, 128))
    img.fill(10, 0, 4, 20, (128, 148, 188))
    s = Sprite('patch41', img)
    s.crop = (6, 4, 10, 12)
    return s


def text_sprite(name, text, ink, face, sx=1, sy=1):
    w, h = pf.text_size(text, sx, sy)
    img = Image(w, h, face)
    pf.draw_text(img, 0, 0, text, ink, sx, sy)
    return Sprite(name, img)
