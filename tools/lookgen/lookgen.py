#!/usr/bin/env python3
"""Generates the game's look: the template bitmaps (res/game/), the art the
simulator draws (res/game/art/), the resource script and ids of the templates,
and the simulator's screen layouts with the screen states a correct reader
returns for them. Deterministic; its output is committed.

Usage: python3 tools/lookgen/lookgen.py [--no-check]"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import look as L                      # noqa: E402
import screens as S                   # noqa: E402
import selfcheck                      # noqa: E402
from image import Image               # noqa: E402
import pixelfont as pf                # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
RES = os.path.join(ROOT, 'res')
LOOK_OUT = os.path.join(ROOT, 'tools', 'gamesim', 'look')

SUBJECT = {13: 'YELLOW_PANEL', 14: 'BUY_FOR', 15: 'OKAY', 16: 'YES', 17: 'JOIN_NO', 18: 'PLAY_AGAIN_DIALOG',
           19: 'JOIN_YES', 20: 'START_GAME', 21: 'ENTER', 23: 'ALL', 24: 'CAPTION_OB', 25: 'MORTGAGE',
           26: 'CAPTION_EWG', 27: 'CAPTION_OTOA', 28: 'GREEN_TWO_LINES', 29: 'BUY', 30: 'GREEN_BO',
           31: 'PLAY_AGAIN', 32: 'CAPTION_OL', 33: 'AUTO_MO', 34: 'REJECT', 35: 'ACCEPT', 36: 'PAY',
           37: 'JAIL_MIDDLE', 38: 'USE_CARD', 41: 'GREY_PATCH', 42: 'TRADE_OFFER'}

OPTION_SETS = [('default', {}), ('collectrents=0', {'collectrents': 0}),
               ('JoiningPlayer=0', {'JoiningPlayer': 0}), ('MissingPlayer=0', {'MissingPlayer': 0})]


def compose(surface, w, h, numbers=()):
    img = Image(w, h)
    for op in surface.ops:
        if op[0] == 'fill':
            img.fill(*op[1:6])
        elif op[0] == 'sprite':
            img.blit(S.SPRITES[op[1]].img, op[2], op[3], op[4])
    for kind, l, t, r, b in numbers:
        pf.draw_text(img, l + 4, t + 4, '1234' if kind == 'score' else '56', L.BLACK)
    return img


def compose_window(page_img):
    ww, wh = L.GF_W + 2 * L.BORDER, L.GF_H + L.CHROME_TOP + L.BORDER
    win = Image(ww, wh, L.CHROME_COLOUR)
    win.blit(page_img, L.BORDER, L.CHROME_TOP)
    home = S.SPRITES['home'].img
    win.blit(home, L.BORDER + L.GF_W - L.HOME_FROM_RIGHT, L.CHROME_TOP + L.HOME_TOP)
    return win


def reader_state(scr, opts):
    """The 44 characters a correct reader returns for this screen."""
    o = {'collectrents': 1, 'JoiningPlayer': 1, 'MissingPlayer': 1}
    o.update(opts)
    st = ['.'] * 44
    surf = scr.page
    kind = scr.prompt_kind
    if kind in ('playagain', 'joining') or (kind == 'waiting' and o['MissingPlayer']):
        surf = scr.prompt
        if kind == 'playagain':
            st[18] = 'X' if 18 in surf.shows else '.'
        elif kind == 'joining':
            e = 19 if o['JoiningPlayer'] else 17
            st[e] = 'X' if e in surf.shows else '.'
        else:
            st[20] = 'X' if 20 in surf.shows else '.'
    shows = surf.shows
    if o['collectrents'] and 14 in shows:
        st[14] = 'X'
    for e in (16, 38, 21, 36, 34, 35, 41, 42, 23, 24, 32, 39, 33, 25, 26, 37, 27, 15, 28, 29, 30, 31):
        st[e] = 'X' if e in shows else '.'
    e = 19 if o['JoiningPlayer'] else 17
    st[e] = 'X' if e in shows else '.'
    st[20] = 'X' if 20 in shows else '.'
    if st[18] == '.':
        st[18] = 'X' if 18 in shows else '.'
    st[13] = 'X' if (scr.anchor == 994 and 13 in shows) else '.'
    return ''.join(st)


def hexc(c):
    return '%02X%02X%02X' % c


def layout_lines(surface):
    out = []
    for op in surface.ops:
        if op[0] == 'fill':
            out.append('fill %d %d %d %d %s' % (op[1], op[2], op[3], op[4], hexc(op[5])))
        elif op[0] == 'sprite':
            clip = op[4]
            out.append('sprite %s %d %d' % (op[1], op[2], op[3]) + ('' if clip is None else ' %d %d %d %d' % clip))
        elif op[0] == 'hit':
            out.append('hit %d %d %d %d %d' % op[1:])
    return out


def template_images(screens):
    """Every template bitmap by id: crops of the art."""
    out = {}
    for e, (_, ts) in L.CAPTIONS.items():
        for t in ts:
            spr = S.SPRITES['cap%d' % t.id]
            out[t.id] = spr.img.crop(*spr.crop)
    for tid in L.ANCHORS:
        spr = S.SPRITES['anc%d' % tid]
        out[tid] = spr.img.crop(*spr.crop)
    out[988] = S.SPRITES['home'].img.crop(0, 0, 23, 23)
    out[198] = S.SPRITES['marker'].img.crop(0, 0, 5, 5)
    spr = S.SPRITES['patch41']
    out[205] = spr.img.crop(*spr.crop)
    by_name = {s.name: s for s in screens}
    for tid in L.YELLOW_EDGES:
        page = compose(by_name['gameover' if tid == 998 else 'gameover_%d' % tid].page, L.GF_W, L.GF_H)
        w, h = L.YELLOW_EDGE_SIZES[tid]
        out[tid] = page.crop(L.OX - 3, L.OY - h // 2, w, h)  # centred on the origin
    page = compose(by_name['panel'].page, L.GF_W, L.GF_H)
    out[995] = page.crop(L.OX + 150 - 16, L.OY + 150 - 14, 33, 28)
    return out


def resource_name(tid):
    if tid in L.ANCHORS:
        return 'IDB_ANCHOR_%d' % tid
    if tid == 988:
        return 'IDB_HOME_ICON_988'
    if tid == 198:
        return 'IDB_PIECE_MARKER_198'
    if tid in L.YELLOW_EDGES:
        return 'IDB_BUTTON_EDGE_%d' % tid
    return 'IDB_%s_%d' % (SUBJECT[L.TEMPLATE_ELEMENT[tid]], tid)


def write_text(path, text):
    try:
        with open(path) as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, 'w', newline='\n') as f:
        f.write(text)


def main():
    S.build_sprites()
    screens = S.build_screens()
    templates = template_images(screens)

    os.makedirs(os.path.join(RES, 'game', 'art'), exist_ok=True)
    os.makedirs(LOOK_OUT, exist_ok=True)
    for tid, img in sorted(templates.items()):
        img.save_bmp(os.path.join(RES, 'game', '%d.bmp' % tid))
    for name, spr in sorted(S.SPRITES.items()):
        spr.img.save_bmp(os.path.join(RES, 'game', 'art', name + '.bmp'))

    # resource ids and script of the program's templates
    hdr = ['// Generated by tools/lookgen/lookgen.py: ids of the game template bitmaps.',
           '#pragma once', '']
    rc = ['// Generated by tools/lookgen/lookgen.py: the game template bitmaps.',
          '#include "res/GameResourceIds.h"', '']
    for tid in sorted(templates):
        name = resource_name(tid)
        hdr.append('#define %-32s %d' % (name, tid))
        rc.append('%-32s BITMAP "res/game/%d.bmp"' % (name, tid))
    write_text(os.path.join(RES, 'GameResourceIds.h'), '\n'.join(hdr) + '\n')
    write_text(os.path.join(RES, 'GameTemplates.rc'), '\n'.join(rc) + '\n')

    # the simulator's art
    art = ['// Generated by tools/lookgen/lookgen.py: the art the game simulator draws.', '']
    for name in sorted(S.SPRITES):
        art.append('%-20s BITMAP "res/game/art/%s.bmp"' % (name.upper(), name))
    write_text(os.path.join(LOOK_OUT, 'art.rc'), '\n'.join(art) + '\n')

    # layouts and expected states
    lay = ['# Generated by tools/lookgen/lookgen.py: the screens of the game simulator.',
           '# Page items are in game-frame coordinates (848 x 600, origin %d %d);' % (L.OX, L.OY),
           '# prompt items in prompt-window coordinates (origin 1 1).',
           'frame %d %d origin %d %d' % (L.GF_W, L.GF_H, L.OX, L.OY)]
    states = ['# Generated by tools/lookgen/lookgen.py.',
              '# The 44-character screen state a correct reader returns for each simulator screen,',
              '# with the options at their defaults and, where an option changes it, with it cleared.',
              '# screen option state']
    for scr in screens:
        lay.append('')
        lay.append('screen %s anchor %d%s' % (scr.name, scr.anchor, ' pieces' if scr.page.pieces else ''))
        lay += layout_lines(scr.page)
        for n in scr.numbers:
            lay.append('number %s %d %d %d %d' % n)
        for x, y in scr.page.pieces:
            lay.append('piece %d %d' % (x, y))
        if scr.prompt:
            lay.append('prompt %s %d %d' % (scr.prompt_kind, S.PROMPT_W, S.PROMPT_H))
            lay += layout_lines(scr.prompt)
            lay.append('endprompt')
        shows = scr.prompt.shows if scr.prompt else scr.page.shows
        lay.append('shows' + ''.join(' %d:%d' % (e, t) for e, t in sorted(shows.items())))
        default = reader_state(scr, {})
        lay.append('state default %s' % default)
        states.append('%-18s %-16s %s' % (scr.name, 'default', default))
        for label, opts in OPTION_SETS[1:]:
            st = reader_state(scr, opts)
            if st != default:
                lay.append('state %s %s' % (label, st))
                states.append('%-18s %-16s %s' % (scr.name, label, st))
        lay.append('end')
    write_text(os.path.join(LOOK_OUT, 'screens.txt'), '\n'.join(lay) + '\n')
    write_text(os.path.join(LOOK_OUT, 'states.txt'), '\n'.join(states) + '\n')

    if '--no-check' not in sys.argv:
        pages = {s.name: compose(s.page, L.GF_W, L.GF_H, s.numbers) for s in screens}
        prompts = {s.name: compose(s.prompt, S.PROMPT_W, S.PROMPT_H) for s in screens if s.prompt}
        windows = {n: compose_window(p) for n, p in pages.items()}
        errors = selfcheck.run(screens, templates, pages, prompts, windows)
        for e in errors:
            print('CHECK:', e)
        print('%d screens, %d templates, %d sprites, %d problems' % (len(screens), len(templates), len(S.SPRITES), len(errors)))
        return 1 if errors else 0
    return 0


if __name__ == '__main__':
    sys.exit(main())
