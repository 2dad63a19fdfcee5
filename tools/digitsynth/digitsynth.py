#!/usr/bin/env python3
"""Builds the game's digit font: ten glyph bitmaps whose isolated pixel hash is
one of the two hashes the digit reader knows for that digit.

The reader hashes each glyph as a 24-bit picture of pure black ink on pure
white, one blank column on each side of the ink, ink in its top and bottom
rows, with the CRC-32 table and the register inverted after every byte. Every
step of that hash is affine over GF(2), and a pixel is three equal bytes (00 or
FF), so the hash of a glyph is  c XOR sum(x_i * D_i)  over its pixels x_i. For
each digit we start from a legible shape, let the pixels along its stroke
edges vary, and look for the fewest edge flips whose columns D_i sum to the
difference between the wanted hash and the shape's own hash (meet in the
middle over subsets of up to four flips on each side).

Usage: digitsynth.py OUTDIR   (writes digit0.bmp .. digit9.bmp)
Standard library only; its output is committed, so nothing runs it in CI.
"""
import itertools
import struct
import sys

# The reader's table: two hashes per digit.
TABLE = {
    0: (0xB8EB58BA, 0xE8BABDE0),
    1: (0x2FFE9ED5, 0x302A2F6C),
    2: (0x31E8DBC2, 0x96EF8AC7),
    3: (0x326F0005, 0xD7E279E0),
    4: (0x1D515DD9, 0x224EA31D),
    5: (0x7FC69E13, 0xE8316A56),
    6: (0x6AC73186, 0xFE9BA3B1),
    7: (0x6E1B87F3, 0xAE0093F5),
    8: (0xE6DCDF6D, 0xE9476A25),
    9: (0x5E0531A0, 0x71DFCB74),
}

# Ink area 8 x 12; the glyph image adds one blank column on each side: 10 x 12.
SHAPES = {
    0: """
..####..
.######.
##....##
##....##
##....##
##....##
##....##
##....##
##....##
##....##
.######.
..####..""",
    1: """
...##...
..###...
.####...
...##...
...##...
...##...
...##...
...##...
...##...
...##...
########
########""",
    2: """
.######.
########
##....##
......##
.....##.
....##..
...##...
..##....
.##.....
##......
########
########""",
    3: """
.######.
########
##....##
......##
......##
..#####.
..#####.
......##
......##
##....##
########
.######.""",
    4: """
.....##.
....###.
...####.
..##.##.
.##..##.
##...##.
########
########
.....##.
.....##.
.....##.
.....##.""",
    5: """
########
########
##......
##......
#######.
########
......##
......##
......##
##....##
########
.######.""",
    6: """
..#####.
.######.
##......
##......
#######.
########
##....##
##....##
##....##
##....##
########
.######.""",
    7: """
########
########
......##
.....##.
.....##.
....##..
....##..
...##...
...##...
..##....
..##....
..##....""",
    8: """
.######.
########
##....##
##....##
##....##
.######.
.######.
##....##
##....##
##....##
########
.######.""",
    9: """
.######.
########
##....##
##....##
##....##
########
.#######
......##
......##
......##
.######.
.#####..""",
}

INK_W, H = 8, 12
W = INK_W + 2


def crc_table():
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = (0xEDB88320 ^ (c >> 1)) if c & 1 else c >> 1
        table.append(c)
    return table


T = crc_table()


def glyph_hash(ink):
    """ink[y][x] True for black; rows from the top, blue-green-red per pixel."""
    reg = 0xFFFFFFFF
    for row in ink:
        for is_ink in row:
            b = 0x00 if is_ink else 0xFF
            for _ in range(3):
                reg = (~(T[(reg ^ b) & 0xFF] ^ (reg >> 8))) & 0xFFFFFFFF
    return reg


def parse(shape):
    rows = [r for r in shape.strip().splitlines()]
    assert len(rows) == H and all(len(r) == INK_W for r in rows), shape
    return [[False] + [c == '#' for c in r] + [False] for r in rows]


def flipped(ink, cells):
    out = [row[:] for row in ink]
    for (x, y) in cells:
        out[y][x] = not out[y][x]
    return out


STEPS4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
STEPS8 = STEPS4 + ((1, 1), (1, -1), (-1, 1), (-1, -1))


def edge_cells(ink, steps):
    """Pixels of the ink area next to a pixel of the other colour."""
    cells = []
    for y in range(H):
        for x in range(1, W - 1):
            for dx, dy in steps:
                nx, ny = x + dx, y + dy
                other = ink[ny][nx] if 0 <= nx < W and 0 <= ny < H else False
                if other != ink[y][x]:
                    cells.append((x, y))
                    break
    return cells


def readable(ink):
    """What the reader needs: blank outer columns, ink in every inner column
    (no blank column splits the glyph), ink in the top and bottom rows."""
    cols = [any(ink[y][x] for y in range(H)) for x in range(W)]
    return (not cols[0] and not cols[-1] and all(cols[1:-1])
            and any(ink[0]) and any(ink[H - 1]))


def blend(ink, cells):
    """How well the flips sit in the shape: new colour among 8 neighbours."""
    out = flipped(ink, cells)
    score = 0
    for (x, y) in cells:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (dx or dy) and 0 <= x + dx < W and 0 <= y + dy < H:
                    score += out[y + dy][x + dx] == out[y][x]
    return score


def ink_components(ink):
    """Number of 8-connected pieces of ink: a flip must not break a stroke."""
    seen, count = set(), 0
    for y in range(H):
        for x in range(W):
            if ink[y][x] and (x, y) not in seen:
                count += 1
                stack = [(x, y)]
                seen.add((x, y))
                while stack:
                    cx, cy = stack.pop()
                    for dx, dy in STEPS8:
                        nx, ny = cx + dx, cy + dy
                        if 0 <= nx < W and 0 <= ny < H and ink[ny][nx] and (nx, ny) not in seen:
                            seen.add((nx, ny))
                            stack.append((nx, ny))
    return count


def solve(ink, target, steps, max_half=4):
    """Every set of at most 2 * max_half edge cells whose flips give the target hash."""
    base = glyph_hash(ink)
    cells = edge_cells(ink, steps)
    cols = [glyph_hash(flipped(ink, [c])) ^ base for c in cells]
    want = target ^ base
    if want == 0:
        return [()]
    # Every subset of up to max_half cells by its XOR.
    half = {}
    for k in range(1, max_half + 1):
        for combo in itertools.combinations(range(len(cells)), k):
            v = 0
            for i in combo:
                v ^= cols[i]
            half.setdefault(v, []).append(combo)
    found = set()
    for k in range(1, max_half + 1):
        for combo in itertools.combinations(range(len(cells)), k):
            v = want
            for i in combo:
                v ^= cols[i]
            if v == 0:
                sols = [frozenset(combo)]
            else:
                sols = [frozenset(combo) ^ frozenset(other) for other in half.get(v, ())]
            found.update(s for s in sols if s)
    return [tuple(cells[i] for i in sorted(s)) for s in found]


def write_bmp(path, ink):
    stride = (W * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(H - 1, -1, -1):  # bottom row first
        row = bytearray()
        for x in range(W):
            row += b'\x00\x00\x00' if ink[y][x] else b'\xff\xff\xff'
        row += b'\x00' * (stride - len(row))
        pixels += row
    header = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', 14 + 40 + len(pixels), 0, 0, 54))
        f.write(header)
        f.write(pixels)


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else '.'
    for digit in range(10):
        ink = parse(SHAPES[digit])
        assert readable(ink), digit
        choices = []
        # Flips along the stroke edges first; thin shapes (the 1) have too few
        # such pixels for 32 bits and also vary the diagonal neighbours.
        for steps in (STEPS4, STEPS8):
            for target in TABLE[digit]:
                for cells in solve(ink, target, steps):
                    result = flipped(ink, cells)
                    if readable(result):
                        assert glyph_hash(result) == target
                        # Unbroken strokes first, then the fewest flips, then
                        # the flips that blend in best.
                        broken = ink_components(result) != ink_components(ink)
                        choices.append((broken, len(cells), -blend(ink, cells), target, cells, result))
            if choices:
                break
        if not choices:
            sys.exit('digit %d: no solution' % digit)
        broken, weight, score, target, cells, result = min(choices)
        write_bmp('%s/digit%d.bmp' % (outdir, digit), result)
        print('digit %d: hash 0x%08X, %d pixels changed %s' % (digit, target, weight, list(cells)))
        for row in result:
            print('   ' + ''.join('#' if p else '.' for p in row))


if __name__ == '__main__':
    main()
