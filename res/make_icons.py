#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files (32-bit images
with an AND mask), using nothing beyond the standard library.

    python3 res/make_icons.py      # rewrites the .ico files beside this script
"""
import math
import os
import struct

TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    def __init__(self, size, fill=TRANSPARENT):
        self.size = size
        self.px = [[fill for _ in range(size)] for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour + (255,) if len(colour) == 3 else colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the inclusive rectangle."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def triangle(self, a, b, c, colour):
        """Fills the pixels whose centres lie inside the triangle."""
        def side(p, q, x, y):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

        for y in range(self.size):
            for x in range(self.size):
                cx, cy = x + 0.5, y + 0.5
                s1, s2, s3 = side(a, b, cx, cy), side(b, c, cx, cy), side(c, a, cx, cy)
                if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                    self.put(x, y, colour)


def ico_image(canvas):
    """One icon image: BITMAPINFOHEADER, bottom-up BGRA rows, AND mask."""
    n = canvas.size
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(canvas.px):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    stride = ((n + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(canvas.px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(xor) + bytes(mask)


def write_ico(path, canvases):
    images = [ico_image(c) for c in canvases]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for canvas, data in zip(canvases, images):
        size = canvas.size % 256
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


BEZEL = (150, 150, 160)
BEZEL_DARK = (70, 70, 80)
SCREEN_TOP = (40, 90, 200)
SCREEN_BOTTOM = (90, 170, 240)
PAPER = (245, 240, 225)
PAPER_SHADE = (205, 195, 170)
OUTLINE = (90, 80, 60)
STAMP = (30, 170, 60)
STAMP_DARK = (10, 110, 30)


# Bezel, screen, neck and foot of the monitor, per image size (inclusive).
MONITOR_PARTS = {
    32: ((1, 3, 30, 23), (3, 5, 28, 21), (13, 24, 18, 26), (7, 27, 24, 29)),
    16: ((0, 1, 15, 11), (1, 2, 14, 10), (6, 12, 9, 12), (3, 13, 12, 14)),
}


def monitor(size):
    c = Canvas(size)
    bezel, screen, neck, foot = MONITOR_PARTS[size]
    c.rect(*bezel, BEZEL)
    c.frame(*bezel, BEZEL_DARK)
    x0, top, x1, bottom = screen
    for y in range(top, bottom + 1):
        t = (y - top) / max(1, bottom - top)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(SCREEN_TOP, SCREEN_BOTTOM))
        c.rect(x0, y, x1, y, colour)
    c.rect(*neck, BEZEL_DARK)
    c.rect(*foot, BEZEL)
    c.frame(*foot, BEZEL_DARK)
    return c


FACE = (250, 250, 245)
FACE_RIM = (60, 60, 70)
HANDS = (20, 20, 30)
ARROW = (30, 80, 230)


def disc(c, cx, cy, r, colour):
    """Fills the pixels whose centres lie within r of (cx, cy)."""
    for y in range(c.size):
        for x in range(c.size):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                c.put(x, y, colour)


def arc(c, cx, cy, r0, r1, a0, a1, colour):
    """Fills the ring between radii r0 and r1 from angle a0 to a1 (degrees,
    clockwise from the right, as on screen)."""
    for y in range(c.size):
        for x in range(c.size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            a = math.degrees(math.atan2(dy, dx)) % 360
            if r0 <= d <= r1 and (a - a0) % 360 <= (a1 - a0) % 360:
                c.put(x, y, colour)


def polar(cx, cy, r, degrees):
    t = math.radians(degrees)
    return (cx + r * math.cos(t), cy + r * math.sin(t))


def settings_clock(size):
    """A clock face between two blue arrows that turn around it."""
    c = Canvas(size)
    k = size / 32
    mid = size / 2
    ring_in, ring_out = 12.2 * k, 15.2 * k
    # Each arrow: a quarter-and-more of the ring and a head at its clockwise end.
    for start in (200, 20):
        end = start + 120
        arc(c, mid, mid, ring_in, ring_out, start, end, ARROW)
        tip = polar(mid, mid, (ring_in + ring_out) / 2, end + 22)
        c.triangle(polar(mid, mid, ring_in - 3 * k, end), polar(mid, mid, ring_out + 3 * k, end), tip, ARROW)
    disc(c, mid, mid, 10.5 * k, FACE_RIM)
    disc(c, mid, mid, 9.3 * k, FACE)
    for hour in range(12):
        x, y = polar(mid, mid, 7.8 * k, hour * 30)
        c.put(int(x), int(y), FACE_RIM)
    cx, cy = int(mid), int(mid)
    c.line(cx, cy, cx, int(mid - 7 * k), HANDS)        # minute hand at twelve
    c.line(cx, cy, int(mid + 4.5 * k), cy, HANDS)      # hour hand at three
    c.put(cx, cy, ARROW)
    return c


def all_black(size):
    return Canvas(size, (0, 0, 0, 255))


def envelope_body(c, top, bottom, fold):
    """The paper body; the flap's edges meet in the middle at row fold."""
    c.rect(1, top, 30, bottom, PAPER)
    c.frame(1, top, 30, bottom, OUTLINE)
    c.line(1, top, 15, fold, OUTLINE)
    c.line(30, top, 16, fold, OUTLINE)


def closed_envelope():
    c = Canvas(32)
    envelope_body(c, 7, 25, 17)
    c.line(1, 25, 12, 15, PAPER_SHADE)
    c.line(30, 25, 19, 15, PAPER_SHADE)
    c.rect(23, 9, 28, 14, STAMP)
    c.frame(23, 9, 28, 14, STAMP_DARK)
    return c


def open_envelope():
    c = Canvas(32)
    # The opened flap stands above the body; a letter sticks out.
    c.triangle((1, 13), (15.5, 1), (31, 13), PAPER_SHADE)
    c.line(1, 13, 15, 1, OUTLINE)
    c.line(16, 1, 30, 13, OUTLINE)
    c.rect(5, 6, 26, 18, (255, 255, 255))
    c.frame(5, 6, 26, 18, OUTLINE)
    for y in (9, 12, 15):
        c.line(8, y, 23, y, (120, 120, 140))
    envelope_body(c, 13, 27, 21)
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_ico(os.path.join(here, "monitor.ico"), [monitor(32), monitor(16)])
    write_ico(os.path.join(here, "mail_rest.ico"), [all_black(32)])
    write_ico(os.path.join(here, "mail_closed.ico"), [closed_envelope()])
    write_ico(os.path.join(here, "mail_open.ico"), [open_envelope()])
    write_ico(os.path.join(here, "settings.ico"), [settings_clock(32), settings_clock(16)])


if __name__ == "__main__":
    main()
