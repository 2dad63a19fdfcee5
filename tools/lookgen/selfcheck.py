"""The generator's own check that the look has no false positives: the same
template search as the reader's (per-channel tolerance, first match in raster
order, the hit point is the template's centre), run over the composed screens."""

import look as L
from look import INIT, rel

_index_cache = {}


def _indexed(img):
    """Palette indices of the image's pixels, one byte each, per row."""
    key = id(img)
    if key in _index_cache:
        return _index_cache[key]
    palette = {}
    rows = []
    for r in img.rows:
        out = bytearray(img.w)
        for x in range(img.w):
            c = bytes(r[3 * x:3 * x + 3])
            k = palette.get(c)
            if k is None:
                k = palette[c] = len(palette)
            out[x] = k
        rows.append(bytes(out))
    assert len(palette) < 256, 'too many colours to index'
    _index_cache[key] = (palette, rows)
    return palette, rows


def _near(a, b, tol):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def find(img, tpl, rect, tol):
    """First match of tpl inside rect (both edges inside), or None."""
    l, t, r, b = rect
    l, t = max(0, l), max(0, t)
    r, b = min(img.w - 1, r), min(img.h - 1, b)
    w, h = tpl.w, tpl.h
    if r - l + 1 < w or b - t + 1 < h:
        return None
    # the template's rarest colour picks the candidates
    counts = {}
    for j in range(h):
        for i in range(w):
            c = bytes(tpl.rows[j][3 * i:3 * i + 3])
            counts.setdefault(c, []).append((i, j))
    c0 = min(counts, key=lambda c: len(counts[c]))
    i0, j0 = counts[c0][0]
    palette, idx = _indexed(img)
    allowed = [bytes([k]) for c, k in palette.items() if _near(c, c0, tol)]
    if not allowed:
        return None
    trows = [bytes(tr) for tr in tpl.rows]
    for y in range(t, b - h + 2):
        row = idx[y + j0]
        xs = []
        for a in allowed:
            pos = row.find(a, l + i0, r - w + 1 + i0 + 1)
            while pos >= 0:
                xs.append(pos - i0)
                pos = row.find(a, pos + 1, r - w + 1 + i0 + 1)
        for x in sorted(xs):
            ok = True
            for j in range(h):
                src = img.rows[y + j]
                seg = src[3 * x:3 * (x + w)]
                tr = trows[j]
                if seg != tr and not _near(seg, tr, tol):
                    ok = False
                    break
            if ok:
                return (x + w // 2, y + h // 2)
    return None


def count_near(img, rect, colour, tol):
    l, t, r, b = rect
    n = 0
    for y in range(max(0, t), min(img.h - 1, b) + 1):
        for x in range(max(0, l), min(img.w - 1, r) + 1):
            if _near(img.get(x, y), colour, tol):
                n += 1
    return n


def edge_tests_pass(img, p):
    x, y = p
    cap = (x + 35, y - 8, x + 140, y + 10)
    if count_near(img, cap, L.CAPTION_DARK, 5) < 50 and count_near(img, cap, L.BLACK, 5) < 50:
        return False
    if count_near(img, (x + 20, y + 12, x + 30, y + 28), L.ORANGE, 35) < 10 and \
            count_near(img, (x + 20, y - 23, x + 30, y - 7), L.ORANGE, 35) < 10:
        return False
    return True


def element_searches(e, ox, oy):
    """(template ids, rectangle, tolerance) searches of element e, in order."""
    def R(r):
        return (ox + r[0], oy + r[1], ox + r[2], oy + r[3])
    ts = [t.id for t in L.CAPTIONS[e][1]] if e in L.CAPTIONS else []
    if e in (17, 19, 20):
        return [([ts[0]], R(INIT[e]), 25), (ts[1:], R(L.WIDE_PROMPT), 25)]
    if e == 18:
        return [([ts[0]], R(INIT[e]), 25), (ts[1:], R(L.WIDE_PLAY_AGAIN), 25)]
    if e == 23:
        return [(ts, R(INIT[e]), 25), (ts, R(L.HIGHER_ALL), 25)]
    if e == 31:
        return [(ts, R(INIT[e]), 25), ([998, 997, 996], R(L.BUTTON_EDGE), 35)]
    if e == 13:
        return [([995], R(INIT[e]), 25)]
    if e == 41:
        return [([205], R(INIT[e]), 25)]
    return [(ts, R(INIT[e]), 25)]


DETECTED = [13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42]


def run(screens, templates, pages, prompts, windows):
    errors = []
    found_ever = set()
    for scr in screens:
        surfaces = [('page', scr.page, pages[scr.name], L.OX, L.OY)]
        if scr.prompt:
            surfaces.append(('prompt', scr.prompt, prompts[scr.name], 1, 1))
        for where, surf, img, ox, oy in surfaces:
            for e in DETECTED:
                first = None
                hits = []
                for ids, rect, tol in element_searches(e, ox, oy):
                    for tid in ids:
                        p = find(img, templates[tid], rect, tol)
                        if p is None:
                            continue
                        if e == 31 and tid in L.YELLOW_EDGES and not edge_tests_pass(img, p):
                            hits.append((tid, 'failed-tests'))
                            continue
                        hits.append((tid, p))
                        if first is None:
                            first = tid
                want = surf.shows.get(e)
                if want is None and hits:
                    errors.append('%s/%s: element %d not shown but found by %s' % (scr.name, where, e, hits))
                elif want is not None and first != want:
                    errors.append('%s/%s: element %d should be found by %d first, got %s' % (scr.name, where, e, want, hits))
                if want is not None and first == want:
                    found_ever.add(want)
            red = count_near(img, (ox + INIT[39][0], oy + INIT[39][1], ox + INIT[39][2], oy + INIT[39][3]), L.RED, 0)
            if (red > 0) != (39 in surf.shows):
                errors.append('%s/%s: red mark count %d' % (scr.name, where, red))
            if surf.pieces:
                pr = (ox + L.PIECE_REGION[0], oy + L.PIECE_REGION[1], ox + L.PIECE_REGION[2], oy + L.PIECE_REGION[3])
                found = _scan_pieces(img, templates[198], pr)
                if found != surf.pieces:
                    errors.append('%s: pieces %s, expected %s' % (scr.name, found, surf.pieces))
                found_ever.add(198)
        # anchors over the whole window
        win = windows[scr.name]
        whole = (0, 0, win.w - 1, win.h - 1)
        want_origin = (L.OX + L.BORDER, L.OY + L.CHROME_TOP)
        for tid in (998, 997, 996):
            p = find(win, templates[tid], whole, 35)
            if p and edge_tests_pass(win, p):
                if tid != scr.anchor or p != want_origin:
                    errors.append('%s: yellow edge %d found at %s' % (scr.name, tid, p))
                else:
                    found_ever.add(tid)
            elif p and tid == scr.anchor:
                errors.append('%s: yellow edge %d fails its tests' % (scr.name, tid))
            elif tid == scr.anchor:
                errors.append('%s: yellow edge %d not found' % (scr.name, tid))
        for tid in L.ANCHOR_ORDER:
            tol, (dx, dy), _ = L.ANCHORS[tid]
            p = find(win, templates[tid], whole, tol)
            if tid == scr.anchor:
                if p is None or (p[0] + dx, p[1] + dy) != want_origin:
                    errors.append('%s: anchor %d gives %s' % (scr.name, tid, p))
                else:
                    found_ever.add(tid)
            elif p is not None:
                errors.append('%s: anchor %d found at %s on a screen of anchor %d' % (scr.name, tid, p, scr.anchor))
        strip = (win.w - 55, 70, win.w, 375)
        if find(win, templates[988], strip, 25) is None:
            errors.append('%s: home icon not found' % scr.name)
        else:
            found_ever.add(988)
    missing = sorted(set(templates) - found_ever)
    if missing:
        errors.append('templates never found where they belong: %s' % missing)
    return errors


def _scan_pieces(img, marker, region):
    from image import Image
    l, t, r, b = region
    work = img.crop(l, t, r - l + 1, b - t + 1)
    _index_cache.pop(id(work), None)
    found = []
    while True:
        _index_cache.pop(id(work), None)
        p = find(work, marker, (0, 0, work.w - 1, work.h - 1), 15)
        if p is None:
            return found
        found.append((p[0] + l, p[1] + t))
        for (x, y) in ((p[0] - 1, p[1] - 1), (p[0], p[1] - 1), (p[0] + 1, p[1] - 1), (p[0] - 1, p[1]),
                       (p[0] + 1, p[1]), (p[0] - 1, p[1] + 1), (p[0], p[1] + 1), (p[0] + 1, p[1] + 1)):
            work.put(x, y, (0, 255, 0))
