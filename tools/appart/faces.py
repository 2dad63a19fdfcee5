"""The button faces, 90 x 28: a glossy pill on the well's dark blue, with the
label in dark bold capitals. Normal, hover (lighter), pressed (deeper, label one
pixel lower) and disabled (grey) for each of the six labels."""

from canvas import Canvas, mix, shade
from layout import FACE_H, FACE_W, WELL_BLUE
from pixelfont import CAPS7, glyph_mask, text_size

# (top colour, bottom colour, outline, label ink, gloss strength) per state.
STATES = {
    "normal": ((156, 200, 247), (48, 104, 196), (12, 26, 66), (10, 22, 52), 0.55),
    "hover": ((200, 230, 255), (94, 160, 238), (18, 40, 90), (10, 24, 56), 0.55),
    "pressed": ((70, 118, 196), (22, 60, 142), (8, 16, 44), (4, 10, 30), 0.25),
    "disabled": ((214, 216, 220), (146, 149, 155), (84, 86, 92), (104, 106, 112), 0.45),
}

SAMPLES = 4  # supersampling per axis, for smooth pill edges


def pill_cover(x, y, inset):
    """The share of pixel (x, y) inside the pill shrunk by inset pixels."""
    r = FACE_H / 2.0 - inset
    left, right, cy = inset + r, FACE_W - inset - r, FACE_H / 2.0
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            nx = min(max(px, left), right)
            if (px - nx) ** 2 + (py - cy) ** 2 <= r * r:
                inside += 1
    return inside / float(SAMPLES * SAMPLES)


def make_face(label, state):
    top, bottom, outline, ink, gloss = STATES[state]
    c = Canvas(FACE_W, FACE_H, WELL_BLUE)
    for y in range(FACE_H):
        t = y / (FACE_H - 1.0)
        body = mix(top, bottom, t ** 0.8)
        if t > 0.75:  # light thrown back from below
            body = mix(body, top, (t - 0.75) * 0.9)
        for x in range(FACE_W):
            c.blend(x, y, outline, pill_cover(x, y, 0))
            c.blend(x, y, body, pill_cover(x, y, 1))
            if 2 <= y <= 12:  # the gloss: a bright band with a crisp lower edge
                c.blend(x, y, (255, 255, 255), pill_cover(x, y, 2.5) * gloss * (1.0 - (y - 2) / 14.0))
    tw, th = text_size(CAPS7, label, bold=True)
    tx = (FACE_W - tw) // 2
    ty = (FACE_H - th) // 2 + (1 if state == "pressed" else 0)
    mask = glyph_mask(CAPS7, label, bold=True)
    for dy, row in enumerate(mask):
        for dx, on in enumerate(row):
            if on and not (dy + 1 < th and mask[dy + 1][dx]):  # a light edge under each stroke
                c.blend(tx + dx, ty + dy + 1, (255, 255, 255), 0.35)
    for dy, row in enumerate(mask):
        for dx, on in enumerate(row):
            if on:
                c.put(tx + dx, ty + dy, ink)
    return c


# Bitmap ids of each label's faces: normal, hover, pressed, disabled.
FACE_IDS = [
    ("COLLAPSE", (138, 139, 140, 160)),
    ("EXPAND", (141, 142, 143, 161)),
    ("PLAY HINT", (144, 145, 146, 162)),
    ("SHOW HINT", (147, 148, 149, 163)),
    ("AUTOPLAY", (150, 151, 152, 164)),
    ("STOP", (153, 154, 155, 159)),
]


def make_faces():
    """{id: canvas} for the 24 faces."""
    faces = {}
    for label, ids in FACE_IDS:
        for state, bid in zip(("normal", "hover", "pressed", "disabled"), ids):
            faces[bid] = make_face(label, state)
    return faces
