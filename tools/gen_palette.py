#!/usr/bin/env python3
"""Writes the game palette and the colour lookup cube.

resources/data/GamePalette.bin: 256 entries of blue, green, red, 0.
resources/data/ColourCube.bin:  64 x 64 x 64 palette indices, one per cell of
4 x 4 x 4 colour values, at (red // 4) * 4096 + (green // 4) * 64 + blue // 4.
The layout is described in resources/data/README.md. Standard library only;
the output is the same on every run.
"""
import argparse
import operator
import pathlib

KEY = (63, 103, 103)
MAGENTA_254 = (159, 0, 160)
WHITE = (255, 255, 255)

# Ramps of shades, dark to light, each starting at a multiple of 8 so that
# the pit crew colour steps (1, 8, 16, ... 192) always land on a ramp start.
# (first index, shades, full colour at about two thirds of the ramp)
RAMPS = [
    (40, 8, (200, 150, 110)),    # skin and light brown
    (48, 16, (220, 20, 20)),     # red
    (64, 16, (250, 220, 0)),     # yellow
    (80, 16, (250, 120, 0)),     # orange
    (96, 16, (20, 180, 40)),     # green
    (112, 16, (20, 60, 220)),    # blue
    (128, 8, (0, 120, 120)),     # teal
    (136, 8, (120, 40, 150)),    # purple
    (144, 16, (0, 190, 220)),    # cyan
    (160, 16, (230, 40, 160)),   # pink
    (176, 16, (90, 150, 240)),   # sky blue
    (192, 16, (30, 100, 40)),    # dark green
    (208, 16, (140, 20, 30)),    # maroon
    (224, 16, (100, 60, 200)),   # violet
]

# 240-253: single colours (no ramp).
SINGLES = [
    (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255),
    (255, 0, 255), (255, 128, 0), (128, 64, 0), (0, 128, 0), (0, 0, 128),
    (128, 0, 0), (192, 192, 0), (255, 200, 150), (200, 255, 200),
]


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def ramp(base, n):
    """Dark (15 % of the colour) up to the colour, then a little toward white."""
    dark = tuple(c * 0.15 for c in base)
    light = lerp(base, WHITE, 0.4)
    knee = (2 * (n - 1)) // 3
    out = []
    for t in range(n):
        if t <= knee:
            out.append(lerp(dark, base, t / knee))
        else:
            out.append(lerp(base, light, (t - knee) / (n - 1 - knee)))
    return out


def build_palette():
    pal = [None] * 256
    pal[0] = KEY
    pal[1] = (0, 0, 0)
    for i in range(2, 40):  # grey 16 .. 252
        v = round(16 + (i - 2) * 236 / 37)
        pal[i] = (v, v, v)
    for first, n, base in RAMPS:
        for k, colour in enumerate(ramp(base, n)):
            pal[first + k] = colour
    for k, colour in enumerate(SINGLES):
        pal[240 + k] = colour
    pal[254] = MAGENTA_254
    pal[255] = WHITE
    assert all(p is not None for p in pal)
    return pal


def build_cube(pal):
    # Candidates: every entry but the key colour (only its own cells map to
    # it) and white (never produced; 39 stands in for it).
    cand = list(range(1, 255))
    # Weighted distance: the eye is most sensitive to green, least to blue.
    weights = (3, 4, 2)

    def table(channel):
        w = weights[channel]
        return [[w * (4 * i + 1.5 - pal[c][channel]) ** 2 for c in cand] for i in range(64)]

    tr, tg, tb = table(0), table(1), table(2)
    cube = bytearray(64 * 64 * 64)
    at = 0
    for ri in range(64):
        for gi in range(64):
            part = list(map(operator.add, tr[ri], tg[gi]))
            for bi in range(64):
                d = list(map(operator.add, part, tb[bi]))
                cube[at] = cand[d.index(min(d))]
                at += 1
    cube[(KEY[0] // 4) * 4096 + (KEY[1] // 4) * 64 + KEY[2] // 4] = 0
    # The key colour after a round trip through 5-6-5 (the hardware texture
    # and car set precision) is (56, 100, 96): its cell must stay the key too,
    # or a helmet or pit box sheet read from the game loses its background
    # when it is reduced to the palette.
    k565 = ((KEY[0] >> 3) << 3, (KEY[1] >> 2) << 2, (KEY[2] >> 3) << 3)
    cube[(k565[0] // 4) * 4096 + (k565[1] // 4) * 64 + k565[2] // 4] = 0
    assert cube[0] == 1, 'black must map to 1'
    assert cube[-1] == 39, 'white must map to 39'
    assert 255 not in cube
    return cube


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = pathlib.Path(__file__).resolve().parent
    ap.add_argument('--out', default=str(here.parent / 'resources' / 'data'))
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    pal = build_palette()
    (out / 'GamePalette.bin').write_bytes(bytes(b for r, g, bl in pal for b in (bl, g, r, 0)))
    (out / 'ColourCube.bin').write_bytes(bytes(build_cube(pal)))


if __name__ == '__main__':
    main()
