"""The game's screens, each a list of drawing operations in game-frame
coordinates (and, for the prompts, in prompt-window coordinates)."""

import look as L
from look import OX, OY, CAPTIONS, BOX, INIT, rel
import pixelfont as pf

PROMPT_W, PROMPT_H = 300, 200
PROMPT_TITLES = {'playagain': "Play Again?", 'joining': "Joining Player", 'waiting': "Waiting for Player"}
RECENTRED = (13, 15, 17, 18, 19, 20)

BACKDROPS = {  # anchor -> page colour behind everything
    157: L.BG, 224: (96, 78, 60), 173: (104, 92, 70), 190: (60, 40, 80),
    192: (70, 96, 84), 195: (84, 70, 96), 191: (92, 84, 60), 994: (40, 90, 200),
    998: (66, 78, 96), 997: (66, 78, 96), 996: (66, 78, 96),
}


class Surface:
    """The drawing operations of the page or of one prompt window."""

    def __init__(self, origin):
        self.ox, self.oy = origin
        self.ops = []
        self.shows = {}   # element -> template id that a reader finds it by
        self.pieces = []

    def rect(self, r):
        l, t, rr, b = r
        return (self.ox + l, self.oy + t, self.ox + rr, self.oy + b)

    def fill(self, x, y, w, h, c):
        self.ops.append(('fill', x, y, w, h, c))

    def sprite(self, name, x, y, clip=None):
        self.ops.append(('sprite', name, x, y, clip))

    def hit(self, e, l, t, r, b):
        self.ops.append(('hit', e, l, t, r, b))

    def button_box(self, l, t, r, b, face):
        w, h = r - l + 1, b - t + 1
        self.fill(l, t, w, h, L.darker(face))
        self.fill(l + 1, t + 1, w - 2, h - 2, face)
        return (l + 1, t + 1, w - 2, h - 2)

    def caption(self, e, k, p=None, off=(0, 0), rect=None):
        """A button of element e drawn with rendering k of its caption: for the
        re-centring elements around hit point p, else covering the element's
        rectangle with the caption moved by off from its centre."""
        t = CAPTIONS[e][1][k]
        spr = SPRITES['cap%d' % t.id]
        if e in RECENTRED:
            bl, bt, br, bb = BOX[t.id]
            l, tp, r, b = p[0] + bl, p[1] + bt, p[0] + br, p[1] + bb
        else:
            l, tp, r, b = rect if rect else self.rect(INIT[e])
            cx = (l + r) // 2 + off[0]
            cy = (tp + b) // 2 + off[1]
            # keep the crop inside the button's face
            cx = min(max(cx, l + 1 + t.w // 2), r - 1 - (t.w - 1 - t.w // 2))
            cy = min(max(cy, tp + 1 + t.h // 2), b - 1 - (t.h - 1 - t.h // 2))
            p = (cx, cy)
        clip = self.button_box(l, tp, r, b, t.face) if e != 42 else (l, tp, r - l + 1, b - tp + 1)
        if e == 42:  # the trade offer is text on a white card, not a button
            self.fill(l - 4, tp - 4, r - l + 9, b - tp + 9, L.WHITE)
            clip = (l - 4, tp - 4, r - l + 9, b - tp + 9)
        x0, y0 = p[0] - t.w // 2, p[1] - t.h // 2
        assert clip[0] <= x0 and clip[1] <= y0 and x0 + t.w <= clip[0] + clip[2] and y0 + t.h <= clip[1] + clip[3], (e, t.id)
        self.sprite(spr.name, x0 - spr.crop[0], y0 - spr.crop[1], clip)
        if e not in (42,):
            self.hit(e, l, tp, r, b)
        self.shows[e] = t.id

    def anchor(self, tid):
        spr = SPRITES['anc%d' % tid]
        dx, dy = L.ANCHORS[tid][1]
        tw, th = L.ANCHORS[tid][2]
        px, py = OX - dx, OY - dy
        self.sprite(spr.name, px - tw // 2 - spr.crop[0], py - th // 2 - spr.crop[1])

    def patch41(self, off=(0, 0)):
        spr = SPRITES['patch41']
        l, t, r, b = self.rect(INIT[41])
        x0 = l + 4 + off[0]
        y0 = t + 4 + off[1]
        self.sprite(spr.name, x0 - spr.crop[0], y0 - spr.crop[1], (l, t, r - l + 1, b - t + 1))
        self.shows[41] = 205

    def red_mark(self, off=(0, 0)):
        l, t, r, b = self.rect(INIT[39])
        self.fill((l + r) // 2 - 3 + off[0], (t + b) // 2 - 3 + off[1], 6, 6, L.RED)
        self.shows[39] = 0

    def yellow_button(self, tid):
        face, edge = L.YELLOW_EDGES[tid]
        px, py = OX, OY
        self.fill(px - 3, py - 13, 164, 29, edge)
        self.fill(px - 1, py - 11, 160, 23, face)
        self.sprite('cap31y%d' % tid, px + 50, py - 8)
        self.hit(31, px - 3, py - 13, px + 160, py + 15)
        self.shows[31] = tid

    def yellow_panel(self):
        px, py = OX + 150, OY + 150
        self.fill(px - 22, py - 14, 126, 28, (250, 226, 40))
        self.fill(px - 22, py - 14, 126, 1, L.ORANGE)
        self.fill(px - 22, py + 13, 126, 1, L.ORANGE)
        self.hit(13, px - 22, py - 14, px + 103, py + 13)
        self.shows[13] = 995

    def marker(self, x, y):
        # a portrait of the piece with its marker at the bottom
        colours = [(200, 60, 60), (60, 90, 200), (220, 160, 40), (150, 60, 170), (40, 160, 170)]
        self.fill(x - 18, y - 34, 37, 41, colours[len(self.pieces) % len(colours)])
        self.sprite('marker', x - 2, y - 2)
        self.hit(43, x - 4, y - 4, x + 4, y + 4)
        self.pieces.append((x, y))


class Screen:
    def __init__(self, name, anchor):
        self.name, self.anchor = name, anchor
        self.page = Surface((OX, OY))
        self.page.fill(0, 0, L.GF_W, L.GF_H, BACKDROPS[anchor])
        if anchor in L.ANCHORS:
            self.page.anchor(anchor)
        self.prompt = None
        self.prompt_kind = None
        self.numbers = []

    def add_prompt(self, kind):
        self.prompt_kind = kind
        s = Surface((1, 1))
        s.fill(0, 0, PROMPT_W, PROMPT_H, L.DIALOG)
        s.fill(0, 0, PROMPT_W, 22, (60, 70, 90))
        s.sprite('title_' + kind, 8, 7)
        self.prompt = s
        return s


SPRITES = {}


def build_sprites():
    for e, (text, ts) in CAPTIONS.items():
        for t in ts:
            s = L.caption_sprite(e, t, text)
            SPRITES[s.name] = s
    for tid in L.ANCHORS:
        s = L.anchor_sprite(tid)
        SPRITES[s.name] = s
    for s in (L.home_sprite(), L.marker_sprite(), L.grey_patch_sprite()):
        SPRITES[s.name] = s
    for tid, (face, _) in L.YELLOW_EDGES.items():
        s = L.text_sprite('cap31y%d' % tid, "Play Again", L.CAPTION_DARK, face, 1, 2)
        SPRITES[s.name] = s
    for kind, title in PROMPT_TITLES.items():
        SPRITES['title_' + kind] = L.text_sprite('title_' + kind, title, L.WHITE, (60, 70, 90))
    for name, text in (('lbl_score', "Score"), ('lbl_tokens', "Tokens")):
        SPRITES[name] = L.text_sprite(name, text, L.INK, (240, 236, 220))
    SPRITES['lbl_pieces'] = L.text_sprite('lbl_pieces', "Choose your piece", L.WHITE, (60, 40, 80))


def gameover_card(scr):
    p = scr.page
    p.fill(OX - 120, OY - 366, 200, 58, (240, 236, 220))
    p.fill(OX - 48, OY - 359, 108, 44, L.WHITE)
    p.sprite('lbl_score', OX - 110, OY - 351)
    p.sprite('lbl_tokens', OX - 110, OY - 331)
    if scr.anchor in L.ANCHORS:
        p.anchor(scr.anchor)  # the anchor sits on the card's corner
    scr.numbers = [('score',) + p.rect(L.SCORE_RECT), ('tokens',) + p.rect(L.TOKENS_RECT)]


def inpage_dialog(scr):
    scr.page.fill(OX - 110, OY - 300, 380, 230, L.DIALOG)


def build_screens():
    S = []

    def new(name, anchor):
        s = Screen(name, anchor)
        S.append(s)
        return s

    # --- the screens of one scripted game, in its order
    s = new('lobby', 192); inpage_dialog(s); s.page.caption(20, 1, p=(OX + 20, OY - 100))
    s = new('waiting', 195); s.add_prompt('waiting').caption(20, 0, p=(150, 153))
    s = new('joining', 195); pr = s.add_prompt('joining')
    pr.caption(19, 0, p=(159, 105)); pr.caption(17, 0, p=(205, 105))
    s = new('pieces', 190)
    s.page.sprite('lbl_pieces', OX - 40, OY - 330)
    for (x, y) in ((OX + 20, OY - 220), (OX + 140, OY - 220), (OX - 40, OY - 120), (OX + 80, OY - 120), (OX + 200, OY - 120)):
        s.page.marker(x, y)
    s = new('buy', 157); s.page.caption(29, 0)
    s = new('buy_for', 157); s.page.caption(14, 0, off=(-6, 1))
    s = new('okay', 157); s.page.caption(15, 0, p=(OX + 40, OY - 110))
    s = new('trade_accept', 224); s.page.caption(34, 0); s.page.caption(35, 0); s.page.caption(42, 0, off=(-20, -12))
    s = new('trade_reject', 224); s.page.caption(34, 1, off=(3, 1)); s.page.caption(35, 1, off=(-4, 0)); s.page.patch41()
    s = new('jail', 173); s.page.caption(36, 0); s.page.caption(37, 0); s.page.caption(38, 0)
    for tid in (998, 997, 996):
        s = new('gameover' if tid == 998 else 'gameover_%d' % tid, tid)
        gameover_card(s); s.page.yellow_button(tid)
    s = new('playagain', 195); s.add_prompt('playagain').caption(18, 0, p=(51, 89))

    # --- every other rendering, each on a screen of its own
    s = new('lobby_big', 192); inpage_dialog(s); s.page.caption(20, 2, p=(OX + 60, OY - 90))
    s = new('join_page', 192); inpage_dialog(s)
    s.page.caption(19, 1, p=(OX + 40, OY - 150)); s.page.caption(17, 1, p=(OX + 120, OY - 150))
    s = new('join_page_big', 192); inpage_dialog(s)
    s.page.caption(19, 2, p=(OX + 30, OY - 200)); s.page.caption(17, 2, p=(OX + 110, OY - 200))
    s = new('playagain_page', 192); inpage_dialog(s); s.page.caption(18, 1, p=(OX + 10, OY - 120))
    s = new('playagain_page_b', 191); inpage_dialog(s); s.page.caption(18, 2, p=(OX + 120, OY - 140))
    s = new('panel', 994)
    s.page.fill(OX - 6, OY - 6, 360, 232, (235, 240, 246))  # the light panel (its corner is the anchor)
    s.page.anchor(994)  # redraw the corner over the panel
    s.page.yellow_panel()
    s = new('gameover_grey', 191); gameover_card(s); s.page.caption(31, 0, off=(-20, 2))
    s = new('gameover_grey_2', 191); gameover_card(s); s.page.caption(31, 1, off=(15, -3))
    okay_points = [(OX + 60, OY - 60), (OX + 20, OY - 150), (OX + 80, OY - 95), (OX + 10, OY - 45), (OX + 70, OY - 160)]
    for k, p in zip(range(1, 6), okay_points):
        s = new('okay_%d' % CAPTIONS[15][1][k].id, 157); s.page.caption(15, k, p=p)
    plain = [(29, (5, -3)), (14, (8, 2)), (16, (-3, 2)), (21, (-12, -3)), (23, (6, 3)), (24, (-8, 3)), (25, (9, -2)),
             (26, (-10, 4)), (27, (7, -2)), (28, (-6, 3)), (30, (4, -4)), (32, (-5, 4)), (33, (-9, 2)), (34, (2, -3)),
             (35, (-3, 2)), (36, (10, -3)), (37, (-15, 2)), (38, (6, 3))]
    anchors = {34: 224, 35: 224, 36: 173, 37: 173, 38: 173}
    for e, off in plain:
        for k in range(len(CAPTIONS[e][1])):
            tid = CAPTIONS[e][1][k].id
            s = new('e%d_%d' % (e, tid), anchors.get(e, 157))
            o = off if k % 2 == 0 else (-off[0] // 2, -off[1] // 2)
            s.page.caption(e, k, off=o)
            if e == 33 and k == 0:
                s.page.red_mark()  # auto-mortgage with the red mark
    for k in range(2):
        s = new('e23_high_%d' % CAPTIONS[23][1][k].id, 157)
        s.page.caption(23, k, rect=s.page.rect(L.HIGHER_ALL), off=(k * 4, -3))
    s = new('red_mark', 157); s.page.red_mark(off=(8, -2))
    s = new('trade_cash', 224)
    s.page.caption(34, 0, off=(-2, 2)); s.page.caption(35, 2, off=(3, -2)); s.page.patch41(off=(5, 3))
    s.page.caption(42, 0, off=(-10, 5))
    s = new('jail_2', 173); s.page.caption(36, 1, off=(-6, 2)); s.page.caption(37, 1, off=(12, -2)); s.page.caption(38, 1, off=(-4, 1))
    s = new('jail_3', 173); s.page.caption(36, 2, off=(12, 0)); s.page.caption(37, 2, off=(20, 3))
    s = new('board_many', 157)
    for e, off in ((16, (3, 0)), (24, (10, -2)), (25, (-12, 2)), (26, (15, 0)), (34, (-3, 1)), (35, (4, 1)),
                   (36, (-8, 2)), (37, (25, -1)), (38, (-10, -2)), (28, (0, 0)), (32, (6, -2)), (21, (0, 0))):
        if e == 21:
            continue
        s.page.caption(e, 0, off=off)
    s.page.patch41(off=(2, 2)); s.page.red_mark(off=(-5, 1)); s.page.caption(42, 0, off=(0, 0))
    return S
