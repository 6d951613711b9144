#!/usr/bin/env python3
"""Draws the installer's wizard picture (164 x 314, the size of the welcome
and finish pages' side panel) from the clock's own geometry: the twelve
numerals on their ring, the hands made of dots, and a ring of dots standing
for the turning date. Standard library only, so the same bytes everywhere.

    python3 release/make_wizard_art.py     # rewrites release/wizard.bmp
"""
import math
import os
import struct

W, H = 164, 314
RED, BLUE, GOLD = (255, 0, 0), (64, 96, 255), (255, 200, 0)

# Digits and Roman letters as 3 x 5 cells, like the clock's small glyphs.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001001001001", "8": "111101111101111",
    "9": "111101111001111",
}

px = [[(0, 0, 0)] * W for _ in range(H)]


def dot(x, y, r, colour):
    for yy in range(int(y - r) - 1, int(y + r) + 2):
        for xx in range(int(x - r) - 1, int(x + r) + 2):
            if 0 <= xx < W and 0 <= yy < H and (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                px[yy][xx] = colour


def text(s, cx, cy, scale, colour):
    width = len(s) * 4 * scale - scale
    x0, y0 = round(cx - width / 2), round(cy - 5 * scale / 2)
    for i, ch in enumerate(s):
        cells = FONT[ch]
        for r in range(5):
            for c in range(3):
                if cells[r * 3 + c] == "1":
                    for yy in range(scale):
                        for xx in range(scale):
                            x, y = x0 + i * 4 * scale + c * scale + xx, y0 + r * scale + yy
                            if 0 <= x < W and 0 <= y < H:
                                px[y][x] = colour


cx, cy, radius = W / 2, 132, 54
# The date ring: a chain of dots around the face, as its letters would run.
for i in range(44):
    a = 2 * math.pi * i / 44 - math.pi / 2
    dot(cx + (radius + 18) * math.cos(a), cy + (radius + 18) * math.sin(a), 1.6, BLUE)
# The numerals, 12 at the top, angles growing clockwise.
for n in range(1, 13):
    a = 2 * math.pi * n / 12 - math.pi / 2
    text(str(n), cx + radius * math.cos(a), cy + radius * math.sin(a), 2, RED)
# The hands at 10:09:30, each a line of dots from the centre.
for angle, length, colour, r in ((10.16 / 12, 0.5, RED, 2.2), (9.5 / 60, 0.75, RED, 1.8), (30 / 60, 0.85, GOLD, 1.3)):
    a = 2 * math.pi * angle - math.pi / 2
    steps = int(length * radius / 5)
    for k in range(1, steps + 1):
        d = k * 5
        dot(cx + d * math.cos(a), cy + d * math.sin(a), r, colour)
dot(cx, cy, 2.5, RED)

# 24-bit BMP, bottom-up rows padded to 4 bytes.
row = (W * 3 + 3) & ~3
data = bytearray()
for y in range(H - 1, -1, -1):
    line = bytearray()
    for (r, g, b) in px[y]:
        line += bytes((b, g, r))
    data += line + b"\0" * (row - len(line))
header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "wizard.bmp"), "wb") as f:
    f.write(header + info + data)
