#!/usr/bin/env python3
"""Checks the committed art against what the main window relies on: sizes and
formats, the marker's shape and transparent white, faces whose corners match
their wells, the plain areas under the text slots, and that a fresh run of the
generator reproduces the committed files byte for byte.

    python3 tools/appart/selfcheck.py"""

import filecmp
import os
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder free of __pycache__
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from layout import BUTTONS, FACE_H, FACE_W, WELL_BLUE  # noqa: E402

failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    _, w, h, _, bits = struct.unpack_from("<IiiHH", data, 14)
    stride = (w * 3 + 3) & ~3
    px = [[None] * w for _ in range(h)]
    for row in range(h):
        base = offset + (h - 1 - row) * stride
        for x in range(w):
            b, g, r = data[base + 3 * x:base + 3 * x + 3]
            px[row][x] = (r, g, b)
    return w, h, bits, px


def main():
    res = os.path.join(ROOT, "res", "app")
    w, h, bits, skin = read_bmp(os.path.join(res, "156.bmp"))
    check((w, h, bits) == (227, 328, 24), "skin 156 is 227 x 328, 24 bits: %r" % ((w, h, bits),))

    face_ids = list(range(138, 156)) + list(range(159, 165))
    for bid in face_ids:
        fw, fh, fbits, face = read_bmp(os.path.join(res, "%d.bmp" % bid))
        check((fw, fh, fbits) == (FACE_W, FACE_H, 24), "face %d is 90 x 28, 24 bits" % bid)
        corners = [face[0][0], face[0][fw - 1], face[fh - 1][0], face[fh - 1][fw - 1]]
        check(all(c == WELL_BLUE for c in corners), "face %d corners are the well's blue %r" % (bid, corners))
    for bx, by in BUTTONS:
        ring = [skin[by - 1][bx + 10], skin[by + FACE_H][bx + 10], skin[by + 10][bx - 1], skin[by + 10][bx + FACE_W]]
        check(all(c == WELL_BLUE for c in ring), "well at (%d, %d) has the blue ring %r" % (bx, by, ring))

    mw, mh, mbits, marker = read_bmp(os.path.join(res, "158.bmp"))
    check((mw, mh, mbits) == (23, 23, 24), "marker 158 is 23 x 23, 24 bits")
    white = (255, 255, 255)
    check(marker[14][11] != white and marker[14][10] == white and marker[14][12] == white,
          "marker tip is column 11 of row 14")
    check(all(marker[0][x] != white for x in range(23)), "marker's top row is filled edge to edge")
    check(all(marker[y][x] == white for y in range(15, 23) for x in range(23)), "marker rows 15 to 22 are white")
    inside = [(x, y) for y in range(15) for x in range(23) if marker[y][x] != white]
    check(len(inside) > 150, "marker triangle has %d pixels" % len(inside))
    check(all(max(marker[y][x]) < 255 or min(marker[y][x]) < 200 for x, y in inside),
          "no marker pixel is near white")

    # The text slots are drawn over the skin in black: their areas must be plain and light enough.
    slots = {"status": (9, 309, 152, 325), "time": (168, 309, 221, 323), "games": (9, 190, 111, 202),
             "hiscore": (112, 190, 221, 202), "tokens": (9, 203, 221, 217)}
    for name, (x0, y0, x1, y1) in slots.items():
        values = [sum(skin[y][x]) / 3.0 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]
        check(min(values) > 110 and max(values) - min(values) < 40,
              "slot %s background is light and plain (%.0f to %.0f)" % (name, min(values), max(values)))

    for iid in (128, 133, 134):
        data = open(os.path.join(res, "%d.ico" % iid), "rb").read()
        count, = struct.unpack_from("<H", data, 4)
        sizes = sorted((data[6 + 16 * i], struct.unpack_from("<H", data, 6 + 16 * i + 6)[0]) for i in range(count))
        want = [(16, 24), (32, 24)] if iid == 128 else [(16, 4), (32, 4)]
        check(sizes == want, "icon %d holds %r (want %r)" % (iid, sizes, want))

    with tempfile.TemporaryDirectory() as tmp:
        # Run the generator on a copy of the tree's res/ so the committed files stay untouched.
        subprocess.check_call([sys.executable, "-c",
                               "import sys; sys.path.insert(0, %r); import appart; appart.ROOT = %r; appart.main([''])"
                               % (HERE, tmp)])
        names = sorted(os.listdir(os.path.join(tmp, "res", "app")))
        same = all(filecmp.cmp(os.path.join(tmp, "res", "app", n), os.path.join(res, n), shallow=False)
                   for n in names)
        check(same and names == sorted(os.listdir(res)), "a fresh run reproduces res/app/ byte for byte")
        for n in ("AppResourceIds.h", "AppArt.rc"):
            check(filecmp.cmp(os.path.join(tmp, "res", n), os.path.join(ROOT, "res", n), shallow=False),
                  "a fresh run reproduces res/" + n)

    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
