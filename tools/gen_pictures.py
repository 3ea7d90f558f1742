#!/usr/bin/env python3
"""Draws the program's pictures: the two icons, the two toolbar strips and
the banner of the about box, the disclaimer and the status panel.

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


if __name__ == '__main__':
    main()
