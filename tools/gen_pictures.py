#!/usr/bin/env python3
"""Draws the program's pictures: the two icons, the two toolbar strips, the
banner of the about box, the disclaimer and the status panel, the damage
editor's top view of the car and the driver aids editor's sixteen icons.

Python standard library only. Shapes are drawn on a supersampled RGBA
canvas and reduced with a box filter, so edges are smooth; toolbar pixels
that stay transparent become magenta (255, 0, 255), which the program
replaces by the button-face colour. Output goes to resources/pictures/.

    python3 tools/gen_pictures.py [--out resources/pictures]
"""
import argparse
import math
import pathlib
import struct

# A 5 x 7 pixel font for the few words the pictures carry.
FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01111', '10000', '10000', '10000', '10000', '10000', '01111'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01111', '10000', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['11111', '00100', '00100', '00100', '00100', '00100', '11111'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'V': ['10001', '10001', '10001', '10001', '01010', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '11011', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '3': ['11110', '00001', '00001', '01110', '00001', '00001', '11110'],
    '.': ['00000', '00000', '00000', '00000', '00000', '01100', '01100'],
    '-': ['00000', '00000', '00000', '01110', '00000', '00000', '00000'],
    '?': ['01110', '10001', '00001', '00110', '00100', '00000', '00100'],
    ' ': ['00000'] * 7,
}

DARK_RED = (176, 0, 0)


class Canvas:
    """RGBA pixels at `scale` times the picture size, reduced on output."""

    def __init__(self, width, height, scale=4, fill=(0, 0, 0, 0)):
        self.w, self.h, self.s = width, height, scale
        self.W, self.H = width * scale, height * scale
        self.px = [list(fill) for _ in range(self.W * self.H)]

    def _put(self, x, y, c):
        if 0 <= x < self.W and 0 <= y < self.H:
            p = self.px[y * self.W + x]
            a = c[3] / 255.0 if len(c) > 3 else 1.0
            if a >= 1.0:
                p[0], p[1], p[2], p[3] = c[0], c[1], c[2], 255
            elif a > 0:
                for i in range(3):
                    p[i] = round(p[i] * (1 - a) + c[i] * a)
                p[3] = round(p[3] + (255 - p[3]) * a)

    def rect(self, x, y, w, h, c):
        s = self.s
        x0, y0 = max(0, round(x * s)), max(0, round(y * s))
        x1, y1 = min(self.W, round((x + w) * s)), min(self.H, round((y + h) * s))
        for yy in range(y0, y1):
            for xx in range(x0, x1):
                self._put(xx, yy, c)

    def vgradient(self, x, y, w, h, top, bottom):
        s = self.s
        y0, y1 = round(y * s), round((y + h) * s)
        for yy in range(max(0, y0), min(self.H, y1)):
            t = (yy - y0) / max(1, y1 - y0 - 1)
            c = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
            for xx in range(max(0, round(x * s)), min(self.W, round((x + w) * s))):
                self._put(xx, yy, c)

    def polygon(self, points, c):
        s = self.s
        pts = [(px * s, py * s) for px, py in points]
        ys = [p[1] for p in pts]
        for yy in range(max(0, int(min(ys))), min(self.H, int(math.ceil(max(ys))) + 1)):
            yc = yy + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                for xx in range(max(0, int(round(xs[k]))), min(self.W, int(round(xs[k + 1])))):
                    self._put(xx, yy, c)

    def ellipse(self, cx, cy, rx, ry, c):
        s = self.s
        for yy in range(max(0, int((cy - ry) * s)), min(self.H, int((cy + ry) * s) + 1)):
            dy = (yy + 0.5) / s - cy
            if abs(dy) > ry:
                continue
            half = rx * math.sqrt(max(0.0, 1 - (dy / ry) ** 2))
            for xx in range(max(0, int((cx - half) * s)), min(self.W, int(math.ceil((cx + half) * s)))):
                self._put(xx, yy, c)

    def ring(self, cx, cy, r_out, r_in, c):
        s = self.s
        for yy in range(max(0, int((cy - r_out) * s)), min(self.H, int((cy + r_out) * s) + 1)):
            for xx in range(max(0, int((cx - r_out) * s)), min(self.W, int((cx + r_out) * s) + 1)):
                d = math.hypot((xx + 0.5) / s - cx, (yy + 0.5) / s - cy)
                if r_in <= d <= r_out:
                    self._put(xx, yy, c)

    def line(self, x0, y0, x1, y1, width, c):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], c)

    def text(self, x, y, words, cell, c, spacing=1.0):
        """Block letters from FONT; `cell` is the size of one font pixel."""
        for ch in words:
            glyph = FONT[ch]
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        self.rect(x + col * cell, y + row * cell, cell, cell, c)
            x += (5 + spacing) * cell

    def text_width(self, words, cell, spacing=1.0):
        return len(words) * (5 + spacing) * cell - spacing * cell

    def reduce(self):
        """Box filter down to the picture size: list of (r, g, b, a)."""
        s, out = self.s, []
        for y in range(self.h):
            for x in range(self.w):
                r = g = b = a = 0
                for yy in range(y * s, y * s + s):
                    for xx in range(x * s, x * s + s):
                        p = self.px[yy * self.W + xx]
                        r += p[0] * p[3]
                        g += p[1] * p[3]
                        b += p[2] * p[3]
                        a += p[3]
                if a:
                    out.append((round(r / a), round(g / a), round(b / a), round(a / (s * s))))
                else:
                    out.append((0, 0, 0, 0))
        return out


def bmp24(width, height, pixels):
    """A bottom-up 24-bit BMP of opaque (r, g, b) rows given top-down."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[y * width + x][:3]
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        rows += row
    header = struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + bytes(rows)


def bmp8(width, height, pixels):
    """A bottom-up 8-bit BMP of (r, g, b) rows given top-down, with a palette
    of the picture's own colours (at most 256)."""
    colours = sorted(set(tuple(p[:3]) for p in pixels))
    assert len(colours) <= 256
    index = {c: i for i, c in enumerate(colours)}
    stride = (width + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytes(index[tuple(pixels[y * width + x][:3])] for x in range(width))
        rows += row + b'\0' * (stride - width)
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in colours)
    offset = 54 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(rows), 2835, 2835, len(colours), 0)
    return header + info + palette + bytes(rows)


def icon_image(size, pixels):
    """One 32-bit icon image (BITMAPINFOHEADER, BGRA rows, AND mask)."""
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixels[y * size + x]
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if pixels[y * size + x][3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(mask)


def ico(images):
    """An .ICO file of (size, pixels) images."""
    head = struct.pack('<HHH', 0, 1, len(images))
    entries, blobs, offset = b'', b'', 6 + 16 * len(images)
    for size, pixels in images:
        blob = icon_image(size, pixels)
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return head + entries + blobs


def on_button_face(pixels):
    """Toolbar pixels: transparent becomes magenta, edges blend with grey."""
    out = []
    for r, g, b, a in pixels:
        if a < 96:
            out.append((255, 0, 255))
        else:
            t = a / 255.0
            out.append(tuple(round(v * t + 192 * (1 - t)) for v in (r, g, b)))
    return out


# --- the eight toolbar pictures, drawn in a 24 x 24 design square ---------

def draw_new(c):
    c.polygon([(5, 2), (15, 2), (20, 7), (20, 22), (5, 22)], (40, 40, 40))
    c.polygon([(6, 3), (14.5, 3), (19, 7.5), (19, 21), (6, 21)], (255, 255, 255))
    c.polygon([(14.5, 3), (19, 7.5), (14.5, 7.5)], (170, 170, 170))
    for y in (11, 14, 17):
        c.rect(8.5, y, 8, 1.2, (150, 150, 200))


def draw_open(c):
    c.polygon([(2, 7), (8, 7), (10, 9), (18, 9), (18, 20), (2, 20)], (120, 90, 0))
    c.polygon([(3, 8), (7.6, 8), (9.6, 10), (17, 10), (17, 19), (3, 19)], (255, 214, 80))
    c.polygon([(5, 12), (22, 12), (18, 20), (2, 20)], (120, 90, 0))
    c.polygon([(5.7, 13), (20.6, 13), (17.3, 19), (3.5, 19)], (240, 190, 40))
    c.line(14, 5, 19, 2.5, 1.6, (0, 110, 0))
    c.polygon([(19.5, 1), (21.5, 4.5), (17.5, 4.5)], (0, 110, 0))


def draw_save(c):
    c.rect(3, 3, 18, 18, (20, 20, 90))
    c.rect(4, 4, 16, 16, (50, 60, 160))
    c.rect(7, 4, 10, 7, (235, 235, 235))
    c.rect(13.5, 5, 2, 5, (50, 60, 160))
    c.rect(6, 13, 12, 7, (200, 200, 200))
    c.rect(7, 15, 10, 1, (120, 120, 120))
    c.rect(7, 17, 10, 1, (120, 120, 120))


def draw_car(c, x, y, scale, body):
    """A small side view of an open-wheel racing car."""
    def p(px, py):
        return (x + px * scale, y + py * scale)
    c.polygon([p(0, 6), p(3, 4), p(9, 3.6), p(11, 1.6), p(14, 1.6), p(15, 3.6), p(22, 4),
               p(22, 6.4), p(0, 6.8)], body)
    c.rect(x + 19.5 * scale, y + 0.2 * scale, 2.6 * scale, 3.6 * scale, body)
    c.ellipse(x + 12.2 * scale, y + 2.6 * scale, 1.3 * scale, 1.0 * scale, (250, 210, 0))
    for cx in (4.2, 18.2):
        c.ellipse(x + cx * scale, y + 6.2 * scale, 2.5 * scale, 2.5 * scale, (20, 20, 20))
        c.ellipse(x + cx * scale, y + 6.2 * scale, 1.0 * scale, 1.0 * scale, (160, 160, 160))


def draw_import(c):
    draw_car(c, 0.5, 12, 0.7, (200, 0, 0))
    c.polygon([(9, 1), (15, 1), (15, 6), (18.5, 6), (12, 11.5), (5.5, 6), (9, 6)], (0, 90, 0))
    c.polygon([(10, 2), (14, 2), (14, 7), (16, 7), (12, 10.2), (8, 7), (10, 7)], (40, 200, 40))


def draw_export(c):
    draw_car(c, 0.5, 12, 0.7, (200, 0, 0))
    c.polygon([(12, 0.5), (18.5, 6), (15, 6), (15, 11), (9, 11), (9, 6), (5.5, 6)], (0, 40, 140))
    c.polygon([(12, 1.8), (16, 5), (14, 5), (14, 10), (10, 10), (10, 5), (8, 5)], (60, 140, 255))


def draw_launch(c):
    c.rect(4, 2, 1.8, 20, (90, 60, 20))
    c.rect(5.8, 3, 14, 10, (0, 0, 0))
    for row in range(4):
        for col in range(6):
            colour = (255, 255, 255) if (row + col) % 2 == 0 else (0, 0, 0)
            c.rect(6.3 + col * 2.2, 3.5 + row * 2.25, 2.2, 2.25, colour)


def draw_help(c):
    c.ellipse(12, 12, 10, 10, (0, 0, 110))
    c.ellipse(12, 12, 9, 9, (40, 90, 220))
    c.text(9.2, 6.3, '?', 1.3, (255, 255, 255))
    c.text(9.35, 6.3, '?', 1.3, (255, 255, 255))


def draw_quit(c):
    c.rect(6, 2, 11, 20, (70, 40, 10))
    c.rect(7, 3, 9, 18, (170, 110, 50))
    c.ellipse(14, 12, 1, 1, (250, 220, 80))
    c.line(3, 12, 12, 12, 2.4, (190, 0, 0))
    c.polygon([(1, 12), (5.5, 7.5), (5.5, 16.5)], (190, 0, 0))


TOOLS = [draw_new, draw_open, draw_save, draw_import, draw_export, draw_launch, draw_help, draw_quit]


def toolbar(cell_w, cell_h):
    """The eight pictures side by side, each `cell_w` x `cell_h` pixels."""
    pixels = [None] * (cell_w * 8 * cell_h)
    for i, draw in enumerate(TOOLS):
        canvas = Canvas(cell_w, cell_h)
        side = min(cell_w, cell_h)
        scaled = ScaledCanvas(canvas, side / 24.0, (cell_w - side) / 2, (cell_h - side) / 2)
        draw(scaled)
        cell = on_button_face(canvas.reduce())
        for y in range(cell_h):
            for x in range(cell_w):
                pixels[y * cell_w * 8 + i * cell_w + x] = cell[y * cell_w + x]
    return cell_w * 8, cell_h, pixels


class ScaledCanvas:
    """Maps the 24 x 24 design square onto a smaller or larger canvas."""

    def __init__(self, canvas, k, dx, dy):
        self.c, self.k, self.dx, self.dy = canvas, k, dx, dy

    def _p(self, x, y):
        return (x * self.k + self.dx, y * self.k + self.dy)

    def rect(self, x, y, w, h, col):
        px, py = self._p(x, y)
        self.c.rect(px, py, w * self.k, h * self.k, col)

    def polygon(self, pts, col):
        self.c.polygon([self._p(x, y) for x, y in pts], col)

    def ellipse(self, cx, cy, rx, ry, col):
        px, py = self._p(cx, cy)
        self.c.ellipse(px, py, rx * self.k, ry * self.k, col)

    def line(self, x0, y0, x1, y1, w, col):
        a, b = self._p(x0, y0), self._p(x1, y1)
        self.c.line(a[0], a[1], b[0], b[1], w * self.k, col)

    def text(self, x, y, words, cell, col):
        px, py = self._p(x, y)
        self.c.text(px, py, words, cell * self.k, col)


# --- icons -------------------------------------------------------------------

def program_icon(size):
    canvas = Canvas(size, size)
    c = ScaledCanvas(canvas, size / 32.0, 0, 0)
    c.polygon([(3, 1), (29, 1), (31, 3), (31, 29), (29, 31), (3, 31), (1, 29), (1, 3)], (90, 0, 0))
    c.polygon([(3, 2), (29, 2), (30, 3), (30, 29), (29, 30), (3, 30), (2, 29), (2, 3)], DARK_RED)
    c.polygon([(5, 6), (11, 6), (16, 21), (21, 6), (27, 6), (19, 27), (13, 27)], (60, 0, 0))
    c.polygon([(4, 5), (10, 5), (15, 20), (20, 5), (26, 5), (18, 26), (12, 26)], (255, 255, 255))
    for row in range(2):
        for col in range(4):
            colour = (0, 0, 0) if (row + col) % 2 == 0 else (255, 255, 255)
            c.rect(22 + col * 2, 26 + row * 2, 2, 2, colour)
    return canvas.reduce()


def carset_icon(size):
    canvas = Canvas(size, size)
    c = ScaledCanvas(canvas, size / 32.0, 0, 0)
    c.polygon([(5, 1), (21, 1), (28, 8), (28, 31), (5, 31)], (40, 40, 40))
    c.polygon([(6, 2), (20.5, 2), (27, 8.5), (27, 30), (6, 30)], (255, 255, 255))
    c.polygon([(20.5, 2), (27, 8.5), (20.5, 8.5)], (180, 180, 180))
    c.rect(9, 11, 15, 1.5, (120, 120, 160))
    c.rect(9, 14, 12, 1.5, (120, 120, 160))
    c.polygon([(8, 17), (13, 17), (16.5, 25), (20, 17), (25, 17), (19, 29), (14, 29)], DARK_RED)
    return canvas.reduce()


# --- the banner ----------------------------------------------------------------

def banner():
    W, H = 680, 232
    c = Canvas(W, H, scale=2, fill=(*DARK_RED, 255))
    # Top banner (0, 0, 504, 112); the about box shows its top 87 rows.
    c.vgradient(0, 0, 504, 87, (200, 16, 16), (120, 0, 0))
    for i in range(7):
        x = 300 + i * 34
        c.polygon([(x, 0), (x + 14, 0), (x - 40, 87), (x - 54, 87)], (150, 0, 0, 110))
    word = 'VELKORA'
    cell = 7.0
    width = c.text_width(word, cell, 1.2)
    x0 = (504 - width) / 2
    c.text(x0 + 3, 12 + 3, word, cell, (40, 0, 0), 1.2)
    c.text(x0, 12, word, cell, (255, 255, 255), 1.2)
    sub = 'CAR SET EDITOR FOR RIVORA 3'
    sw = c.text_width(sub, 1.6, 1.0)
    c.text((504 - sw) / 2 + 1, 67, sub, 1.6, (60, 0, 0))
    c.text((504 - sw) / 2, 66, sub, 1.6, (255, 220, 60))
    c.rect(0, 85, 504, 2, (255, 220, 60))
    # Rows 87-112: the status panel's part of the top banner.
    c.vgradient(0, 87, 504, 25, (60, 0, 0), (110, 0, 0))
    status = 'GAME FOLDER STATUS'
    tw = c.text_width(status, 1.6, 1.0)
    c.text((504 - tw) / 2, 94, status, 1.6, (255, 255, 255))
    # Small logo (505, 0, 175, 39).
    c.rect(505, 0, 175, 39, (0, 0, 0))
    c.rect(507, 2, 171, 35, (28, 28, 28))
    c.polygon([(512, 6), (520, 6), (527, 26), (534, 6), (542, 6), (531, 34), (523, 34)], DARK_RED)
    c.text(550, 9, 'VELKORA', 2.4, (255, 255, 255), 1.0)
    c.text(551, 29, 'RIVORA 3 EDITOR', 0.85, (200, 200, 200), 1.0)
    # Bottom picture (0, 112, 680, 100): a start-finish straight at dusk.
    c.vgradient(0, 112, 680, 40, (30, 30, 70), (210, 110, 60))
    for i in range(12):
        x = 20 + i * 58
        c.rect(x, 132, 46, 18, (50, 35, 40))
        for k in range(5):
            c.rect(x + 2 + k * 9, 135, 6, 3, (230, 200, 120))
    c.rect(0, 150, 680, 4, (90, 90, 90))
    c.vgradient(0, 154, 680, 50, (70, 70, 75), (40, 40, 45))
    for i in range(0, 680, 24):
        colour = (220, 0, 0) if (i // 24) % 2 == 0 else (240, 240, 240)
        c.rect(i, 154, 24, 4, colour)
        c.rect(i, 200, 24, 4, colour)
    for i in range(0, 680, 60):
        c.rect(i + 10, 178, 30, 2, (230, 230, 230))
    draw_car(c, 360, 160, 5.6, (200, 0, 0))
    for k in range(5):
        c.rect(250 + k * 18, 171 + k * 3, 90 - k * 14, 1.5, (230, 230, 230, 120))
    c.rect(0, 204, 680, 8, (30, 30, 30))
    # Strip (0, 212, 655, 20): a chequered band.
    c.rect(0, 212, 655, 20, (0, 0, 0))
    for col in range(0, 655, 10):
        for row in range(2):
            if (col // 10 + row) % 2 == 0:
                c.rect(col, 213 + row * 9, 10, 9, (255, 255, 255))
    c.rect(0, 212, 655, 1, DARK_RED)
    c.rect(0, 231, 655, 1, DARK_RED)
    pixels = [(r, g, b) for r, g, b, a in c.reduce()]
    return W, H, pixels


# --- the damage editor's car: a top view in region values ---------------------

DAMAGE_W, DAMAGE_H = 120, 294
DAMAGE_BACKGROUND = 1
DAMAGE_REGION = 96   # region r is drawn with 96 + r
DAMAGE_OUTLINE = 12  # a dark grey line around the parts; never recoloured
DAMAGE_DETAIL = 19   # the driver's helmet and the tyre treads: lighter grey

# Region numbers: the damage values' indices, 22 for the body.
NOSE, R_FRONT_WING, L_FRONT_WING, R_FENCE, L_FENCE = 0, 1, 2, 3, 4
R_FRONT_SUSP, R_FRONT_WHEEL, L_FRONT_SUSP, L_FRONT_WHEEL = 5, 6, 7, 8
R_POD, L_POD, REAR = 9, 10, 11
R_REAR_SUSP, R_REAR_WHEEL, L_REAR_SUSP, L_REAR_WHEEL = 12, 13, 14, 15
REAR_WING, R_REAR_WING, L_REAR_WING, TOP_REAR_WING = 16, 17, 18, 19
R_BARGE, L_BARGE, BODY = 20, 21, 22


class IndexCanvas:
    """Palette indices, one sample per pixel centre: regions need hard edges."""

    def __init__(self, width, height, fill):
        self.w, self.h = width, height
        self.px = [fill] * (width * height)

    def polygon(self, points, value):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(math.ceil(max(ys))) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                for x in range(max(0, int(round(xs[k]))), min(self.w, int(round(xs[k + 1])))):
                    self.px[y * self.w + x] = value

    def rect(self, x, y, w, h, value):
        self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], value)

    def rounded(self, x, y, w, h, r, value):
        """A rectangle with rounded corners of radius r."""
        pts = []
        for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
            for k in range(7):
                a = math.radians(a0 + k * 15)
                pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, value)

    def ellipse(self, cx, cy, rx, ry, value):
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 2)):
            for x in range(max(0, int(cx - rx)), min(self.w, int(cx + rx) + 2)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.px[y * self.w + x] = value

    def line(self, x0, y0, x1, y1, width, value):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], value)

    def mirrored(self, draw):
        """Runs draw(canvas-like) for the car's left half, then mirrored for the right."""
        draw(self, lambda x: x)
        draw(self, lambda x: self.w - x)


def damage_picture():
    """The 120 x 294 top view, nose up: car's right is the picture's right."""
    c = IndexCanvas(DAMAGE_W, DAMAGE_H, DAMAGE_BACKGROUND)
    reg = lambda r: DAMAGE_REGION + r
    mid = DAMAGE_W / 2

    def both(left, right, draw):
        draw(lambda x: x, reg(left))
        draw(lambda x: DAMAGE_W - x, reg(right))

    # Suspension arms first: wheels and body cover their ends.
    def front_susp(m, v):
        c.line(m(18), 70, m(52), 58, 4, v)
        c.line(m(18), 74, m(50), 86, 4, v)
        c.line(m(18), 72, m(48), 72, 2, v)  # the track rod
    both(L_FRONT_SUSP, R_FRONT_SUSP, front_susp)

    def rear_susp(m, v):
        c.line(m(22), 221, m(50), 206, 4, v)
        c.line(m(22), 225, m(50), 242, 4, v)
    both(L_REAR_SUSP, R_REAR_SUSP, rear_susp)

    # Wheels: the rear tyres are wider than the fronts.
    def front_wheel(m, v):
        x0, x1 = sorted((m(3), m(22)))
        c.rounded(x0, 52, x1 - x0, 40, 4, v)
    both(L_FRONT_WHEEL, R_FRONT_WHEEL, front_wheel)

    def rear_wheel(m, v):
        x0, x1 = sorted((m(1), m(25)))
        c.rounded(x0, 200, x1 - x0, 46, 4, v)
    both(L_REAR_WHEEL, R_REAR_WHEEL, rear_wheel)

    # Side pods, with their rounded air intakes facing forward.
    def pod(m, v):
        c.polygon([(m(44), 118), (m(31), 118), (m(25), 123), (m(22), 131), (m(22), 160), (m(27), 180),
                   (m(36), 194), (m(46), 198)], v)
    both(L_POD, R_POD, pod)

    # Barge boards: curved vanes between the front wheels and the pods.
    def barge(m, v):
        c.polygon([(m(30), 96), (m(34), 97), (m(37), 106), (m(40), 114), (m(36), 115), (m(31), 106)], v)
    both(L_BARGE, R_BARGE, barge)

    # The rear of the car: gearbox and diffuser behind the engine cover.
    c.polygon([(mid - 16, 196), (mid + 16, 196), (mid + 14, 232), (mid + 10, 262), (mid - 10, 262),
               (mid - 14, 232)], reg(REAR))

    # The body: monocoque, cockpit and engine cover.
    c.polygon([(mid - 7, 40), (mid + 7, 40), (mid + 12, 70), (mid + 15, 100), (mid + 17, 118), (mid + 17, 160),
               (mid + 16, 200), (mid - 16, 200), (mid - 17, 160), (mid - 17, 118), (mid - 15, 100),
               (mid - 12, 70)], reg(BODY))

    # Front wing: two halves under the nose, fences at the outer ends.
    def front_wing(m, v):
        c.polygon([(m(12), 16), (m(mid), 20), (m(mid), 34), (m(12), 30)], v)
    both(L_FRONT_WING, R_FRONT_WING, front_wing)

    def fence(m, v):
        x0, x1 = sorted((m(5), m(12)))
        c.rounded(x0, 10, x1 - x0, 26, 2, v)
    both(L_FENCE, R_FENCE, fence)

    # Nose cone over the middle of the wing.
    c.polygon([(mid - 3, 2), (mid + 3, 2), (mid + 6, 8), (mid + 8, 26), (mid + 8, 42), (mid - 8, 42),
               (mid - 8, 26), (mid - 6, 8)], reg(NOSE))

    # Rear wing: the main plane across, its two sides with the end plates,
    # and the top flap behind.
    c.rect(mid - 20, 262, 40, 14, reg(REAR_WING))
    def rear_side(m, v):
        x0, x1 = sorted((m(mid - 20), m(28)))
        c.rect(x0, 262, x1 - x0, 14, v)
        x0, x1 = sorted((m(22), m(28)))
        c.rounded(x0, 256, x1 - x0, 36, 2, v)
    both(L_REAR_WING, R_REAR_WING, rear_side)
    c.rect(28, 278, DAMAGE_W - 56, 10, reg(TOP_REAR_WING))

    # Outline: a region pixel becomes the line where it meets the background
    # or a region drawn with a lower number, so two parts share one line.
    out = list(c.px)
    w, h = c.w, c.h
    for y in range(h):
        for x in range(w):
            v = c.px[y * w + x]
            # The thin suspension arms keep their colour up to their edges.
            if v < DAMAGE_REGION or v - DAMAGE_REGION in (R_FRONT_SUSP, L_FRONT_SUSP, R_REAR_SUSP, L_REAR_SUSP):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                n = c.px[ny * w + nx] if 0 <= nx < w and 0 <= ny < h else DAMAGE_BACKGROUND
                if n == DAMAGE_BACKGROUND or (n >= DAMAGE_REGION and n < v):
                    out[y * w + x] = DAMAGE_OUTLINE
                    break
    c.px = out

    # Details that stay grey whatever is highlighted: the cockpit opening
    # with the driver's helmet, and the tyre treads.
    c.ellipse(mid, 124, 9, 14, DAMAGE_OUTLINE)
    c.ellipse(mid, 122, 6, 7, DAMAGE_DETAIL)
    c.rect(mid - 1, 116, 2, 9, DAMAGE_OUTLINE)
    c.rect(mid - 5, 142, 10, 3, DAMAGE_OUTLINE)  # the roll hoop behind the driver
    # Treads: a few grooves across each tyre.
    for x0, x1, y0, n in ((6, 19, 58, 7), (DAMAGE_W - 19, DAMAGE_W - 6, 58, 7), (4, 22, 206, 8),
                          (DAMAGE_W - 22, DAMAGE_W - 4, 206, 8)):
        for k in range(n):
            c.rect(x0, y0 + k * 5, x1 - x0, 1, DAMAGE_OUTLINE)
    # Rows bottom-up, as an 8-bit image lies in memory (120 needs no padding).
    rows = bytearray()
    for y in range(DAMAGE_H - 1, -1, -1):
        rows += bytes(c.px[y * DAMAGE_W:(y + 1) * DAMAGE_W])
    values = set(rows)
    assert len(rows) == 35280
    assert all(v in values for v in range(DAMAGE_REGION, DAMAGE_REGION + 23)), 'every region is drawn'
    return bytes(rows)


# --- the driver aids editor's icons, 15 x 16, drawn in a 15 x 16 design box ---

def aid_brakes(c):
    """Auto Brakes: a ventilated disc held by a red calliper."""
    c.ellipse(7.5, 8, 6.6, 6.6, (60, 60, 60))
    c.ellipse(7.5, 8, 5.7, 5.7, (190, 190, 200))
    for k in range(8):
        a = k * math.pi / 4
        c.ellipse(7.5 + 3.9 * math.cos(a), 8 + 3.9 * math.sin(a), 0.75, 0.75, (90, 90, 100))
    c.ellipse(7.5, 8, 2.2, 2.2, (60, 60, 60))
    c.ellipse(7.5, 8, 1.3, 1.3, (150, 150, 160))
    c.polygon([(9.5, 0.6), (14.4, 4.2), (13.2, 7.4), (8.6, 3.2)], (120, 0, 0))
    c.polygon([(9.9, 1.5), (13.5, 4.3), (12.8, 6.2), (9.2, 3.0)], (230, 30, 30))


def aid_gears(c):
    """Auto Gears: the H pattern of a gear lever with its knob."""
    col = (40, 40, 40)
    c.rect(2, 3, 1.6, 10, col)
    c.rect(6.7, 3, 1.6, 10, col)
    c.rect(11.4, 3, 1.6, 10, col)
    c.rect(2, 7.2, 11, 1.6, col)
    c.ellipse(12.2, 3.4, 2.6, 2.6, (0, 0, 90))
    c.ellipse(12.2, 3.4, 1.9, 1.9, (40, 90, 220))
    c.ellipse(11.6, 2.8, 0.7, 0.7, (200, 220, 255))


def arc(c, cx, cy, r, a0, a1, width, col, steps=16):
    """A circular arc from angle a0 to a1 (degrees, counter-clockwise on screen)."""
    pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
            cy - r * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, width, col)
        c.ellipse(x1, y1, width / 2, width / 2, col)


def aid_right_car(c):
    """Auto Right the Car: an arrow turning over a car back onto its wheels."""
    arc(c, 7.5, 9, 5.6, 200, -10, 1.8, (0, 120, 0))
    c.polygon([(10.4, 9.8), (15, 9.8), (12.9, 13.6)], (0, 120, 0))
    # A small car, upright, under the arrow.
    c.rect(2.2, 11.4, 9, 2.4, (200, 0, 0))
    c.rect(5.2, 9.6, 3.4, 2.0, (200, 0, 0))
    c.ellipse(4.0, 14.2, 1.5, 1.5, (20, 20, 20))
    c.ellipse(9.6, 14.2, 1.5, 1.5, (20, 20, 20))


def aid_indestructible(c):
    """Indestructible: a shield."""
    pts = [(7.5, 0.8), (13.6, 2.8), (13.2, 8.5), (7.5, 15.2), (1.8, 8.5), (1.4, 2.8)]
    c.polygon(pts, (0, 0, 90))
    c.polygon([(7.5, 2.0), (12.4, 3.6), (12.1, 8.2), (7.5, 13.6), (2.9, 8.2), (2.6, 3.6)], (40, 90, 220))
    c.polygon([(7.5, 2.0), (12.4, 3.6), (12.1, 8.2), (7.5, 13.6)], (20, 60, 170))
    c.rect(6.6, 4, 1.8, 7.5, (255, 255, 255))
    c.rect(4.2, 6.2, 6.6, 1.8, (255, 255, 255))


def aid_best_line(c):
    """Show Best Line: a road running into the distance with the racing line on it."""
    c.polygon([(5.6, 1), (9.4, 1), (15, 16), (0, 16)], (250, 250, 250))
    c.polygon([(6.1, 1), (8.9, 1), (13.9, 16), (1.1, 16)], (100, 100, 100))
    # From the outside of the bend across to its inside.
    pts = [(2.6, 16), (3.6, 12.5), (5.2, 9.5), (7.2, 6.8), (8.4, 4.0), (8.3, 1)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, 1.6, (0, 210, 0))
        c.ellipse(x1, y1, 0.8, 0.8, (0, 210, 0))


def aid_suggested_gear(c):
    """Suggested Gear: a gear number on a display with an arrow up."""
    c.rect(0.5, 2.5, 10, 12, (30, 30, 30))
    c.rect(1.5, 3.5, 8, 10, (0, 0, 0))
    c.text(3, 5, '3', 1.0, (255, 200, 0))
    c.polygon([(12.5, 2.0), (15, 6.5), (10, 6.5)], (0, 130, 0))
    c.rect(11.6, 6.4, 1.8, 6, (0, 130, 0))


def aid_throttle(c):
    """Throttle Help: the accelerator pedal, pressed by a green arrow."""
    c.polygon([(4, 1.5), (11.5, 1.5), (12.5, 14.5), (3, 14.5)], (40, 40, 40))
    c.polygon([(5, 2.5), (10.6, 2.5), (11.4, 13.5), (4.1, 13.5)], (160, 160, 170))
    for k in range(4):
        c.rect(5.2, 4.5 + k * 2.6, 5.8, 1.0, (70, 70, 80))
    c.polygon([(7.7, 15.8), (3.9, 11.6), (11.5, 11.6)], (0, 140, 0))


def aid_steering(c):
    """Steering Help: a steering wheel."""
    c.ring(7.5, 8, 7.0, 5.3, (30, 30, 30))
    c.ring(7.5, 8, 6.4, 5.9, (110, 110, 110))
    c.rect(1.5, 7.1, 12, 1.8, (30, 30, 30))
    c.rect(6.6, 8, 1.8, 6, (30, 30, 30))
    c.ellipse(7.5, 8, 2.2, 2.2, (200, 0, 0))
    c.ellipse(7.5, 8, 1.1, 1.1, (255, 210, 0))


AIDS = [aid_brakes, aid_gears, aid_right_car, aid_indestructible, aid_best_line, aid_suggested_gear,
        aid_throttle, aid_steering]
FACE = (192, 192, 192)


def aid_icon(draw, dim):
    canvas = Canvas(15, 16, scale=6)
    draw(canvas)
    out = []
    for r, g, b, a in canvas.reduce():
        if dim:
            # Not available: the picture greyed and faded into the face colour.
            grey = 0.30 * r + 0.59 * g + 0.11 * b
            r = g = b = 96 + grey * 0.45
        t = a / 255.0
        colour = tuple(round(v * t + f * (1 - t)) for v, f in zip((r, g, b), FACE))
        # Windows swaps the three greys of the classic button (face, shadow,
        # light) for the user's colours when it loads the picture: only the
        # untouched background may be the face grey itself.
        if a > 0 and colour in ((192, 192, 192), (128, 128, 128), (223, 223, 223)):
            colour = (colour[0] + 1, colour[1] + 1, colour[2] + 1)
        out.append(colour)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=str(pathlib.Path(__file__).resolve().parent.parent / 'resources' / 'pictures'))
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    (out / 'velkora.ico').write_bytes(ico([(32, program_icon(32)), (16, program_icon(16))]))
    (out / 'carset.ico').write_bytes(ico([(32, carset_icon(32)), (16, carset_icon(16))]))
    w, h, px = toolbar(24, 22)
    (out / 'toolbar24.bmp').write_bytes(bmp24(w, h, px))
    w, h, px = toolbar(16, 16)
    (out / 'toolbar16.bmp').write_bytes(bmp24(w, h, px))
    w, h, px = banner()
    (out / 'banner.bmp').write_bytes(bmp24(w, h, px))
    (out / 'damage_car.bin').write_bytes(damage_picture())
    for i, draw in enumerate(AIDS):
        (out / f'aid{i}.bmp').write_bytes(bmp8(15, 16, aid_icon(draw, False)))
        (out / f'aid{i}_dim.bmp').write_bytes(bmp8(15, 16, aid_icon(draw, True)))


if __name__ == '__main__':
    main()
