#!/usr/bin/env python3
"""Writes the pit crew code maps, resources/data/PitCrewCodeMap19000.bin ...
PitCrewCodeMap19010.bin: one code byte per page pixel of the eleven shared
pit crew files (RV3JAMS\\main\\PC-EXTR1 ... PITPROP2), rows in the stored
order of an 8-bit image (bottom row first), 256 bytes a row.

The maps mark the clothing and equipment of the demo installation's crew
pictures (drawn by src/demo/demo_jams.cpp, whose figures this script draws
again): every pixel of a figure or of the fire extinguisher gets a code, the
background 0. The chest (palette 64-79) takes 243 and the legs (144-159)
252, the two codes that move stray greys of an area into its ramp and keep
the area's own shades in it; every other area takes 255, which marks it
without a rule. An upgrade therefore leaves each area in its team ramp.

Standard library only; the output is the same on every run.
"""
import argparse
import pathlib

# (page height, images) of the eleven files, in name-table order 100-110.
FILES = [(189, 3), (189, 2), (190, 1), (156, 2), (190, 2), (172, 2),
         (254, 1), (254, 1), (164, 2), (169, 2), (168, 2)]
WIDTH = 256


def in_ellipse(px, py, x, y, w, h):
    dx = 2 * (px - x) + 1 - w
    dy = 2 * (py - y) + 1 - h
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h


class Page:
    def __init__(self, height):
        self.height = height
        self.pixels = bytearray(WIDTH * height)

    def rect(self, x, y, w, h, v):
        for j in range(max(y, 0), min(y + h, self.height)):
            for i in range(max(x, 0), min(x + w, WIDTH)):
                self.pixels[j * WIDTH + i] = v

    def ellipse(self, x, y, w, h, v):
        for j in range(max(y, 0), min(y + h, self.height)):
            for i in range(max(x, 0), min(x + w, WIDTH)):
                if in_ellipse(i, j, x, y, w, h):
                    self.pixels[j * WIDTH + i] = v


def value(entry, shade):
    return 16 * entry + shade


def crew_figure(p, x, y, s):
    p.ellipse(x + 6 * s, y, 8 * s, 8 * s, value(11, 8))          # head
    p.rect(x + 7 * s, y + 3 * s, 6 * s, 2 * s, value(14, 4))     # goggles
    p.rect(x + 4 * s, y + 8 * s, 12 * s, 12 * s, value(4, 8))    # chest
    p.rect(x + 4 * s, y + 8 * s, 12 * s, 2 * s, value(10, 8))    # epaulettes
    p.rect(x + 4 * s, y + 11 * s, 12 * s, 2 * s, value(6, 10))   # upper band
    p.rect(x + 8 * s, y + 14 * s, 4 * s, 3 * s, value(7, 6))     # logo
    p.rect(x + 4 * s, y + 18 * s, 12 * s, 2 * s, value(8, 8))    # lower band
    p.rect(x, y + 8 * s, 4 * s, 12 * s, value(12, 8))            # arms
    p.rect(x + 16 * s, y + 8 * s, 4 * s, 12 * s, value(12, 6))
    p.rect(x, y + 20 * s, 4 * s, 3 * s, value(15, 8))            # hands
    p.rect(x + 16 * s, y + 20 * s, 4 * s, 3 * s, value(15, 8))
    p.rect(x + 4 * s, y + 20 * s, 12 * s, 3 * s, value(13, 8))   # waist
    p.rect(x + 5 * s, y + 23 * s, 4 * s, 12 * s, value(9, 8))    # legs
    p.rect(x + 11 * s, y + 23 * s, 4 * s, 12 * s, value(9, 6))
    p.rect(x + 4 * s, y + 35 * s, 5 * s, 2 * s, value(5, 4))     # feet
    p.rect(x + 11 * s, y + 35 * s, 5 * s, 2 * s, value(5, 4))


def crew_page(height, variant):
    p = Page(height)
    scale = 4 if height >= 190 else 3
    for f in range(1 + variant % 3):
        crew_figure(p, 6 + 56 * f, 10 + 20 * (f % 2), scale)
    p.rect(190, height - 60, 20, 50, value(3, 8))                # fire extinguisher
    return p


def code_of(v):
    if v < 48:
        return 0
    if 64 <= v <= 79:
        return 243
    if 144 <= v <= 159:
        return 252
    return 255


def code_map(height, variant):
    page = crew_page(height, variant)
    out = bytearray()
    for row in range(height - 1, -1, -1):  # stored order: bottom row first
        out += bytes(code_of(v) for v in page.pixels[row * WIDTH:(row + 1) * WIDTH])
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=str(pathlib.Path(__file__).resolve().parent.parent / 'resources' / 'data'))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for i, (height, _count) in enumerate(FILES):
        (out / f'PitCrewCodeMap{19000 + i}.bin').write_bytes(code_map(height, i))


if __name__ == '__main__':
    main()
