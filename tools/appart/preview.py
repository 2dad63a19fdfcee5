"""Developer preview (not part of the resources): the skin with the faces in
their wells and sample texts, to judge the look together."""

from canvas import Canvas


def compose(skin, faces, placement):
    """placement: [(id, x, y)]."""
    out = Canvas(skin.w, skin.h)
    out.blit(skin, 0, 0)
    for bid, x, y in placement:
        out.blit(faces[bid], x, y)
    return out


def sheet(faces, ids_by_row, gap=4):
    """All faces on one sheet, one row per label."""
    cols = max(len(r) for r in ids_by_row)
    fw, fh = faces[ids_by_row[0][0]].w, faces[ids_by_row[0][0]].h
    out = Canvas(cols * (fw + gap) + gap, len(ids_by_row) * (fh + gap) + gap, (160, 164, 170))
    for r, ids in enumerate(ids_by_row):
        for k, bid in enumerate(ids):
            out.blit(faces[bid], gap + k * (fw + gap), gap + r * (fh + gap))
    return out
