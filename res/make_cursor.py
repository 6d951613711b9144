#!/usr/bin/env python3
"""Writes the link cursor (a pointing hand, index finger up, hot spot at the
finger's corner 0,0) as a 32 x 32 monochrome .cur file, standard library only.

    python3 res/make_cursor.py     # rewrites link.cur beside this script
"""
import os
import struct

# B black, W white, . transparent; rows from the top.
HAND = """
BBB
BWWB
BWWB
BWWB
BWWB
BWWB
BWWBBB
BWWBWWBBB
BWWBWWBWWBB
BWWBWWBWWBWB
BWWWWWWWWBWWB
BWWWWWWWWWWWB
BWWWWWWWWWWWB
BWWWWWWWWWWWB
BWWWWWWWWWWWB
.BWWWWWWWWWWB
.BWWWWWWWWWB
..BWWWWWWWWB
..BWWWWWWWB
...BWWWWWWB
...BBBBBBBB
"""

SIZE = 32


def bitmap_rows(art):
    rows = [line.ljust(SIZE, ".") for line in art.strip("\n").split("\n")]
    rows += ["." * SIZE] * (SIZE - len(rows))
    return rows


def pack(rows, bit):
    """Bottom-up 1-bit rows, 4 bytes each, bit set where bit(char) holds."""
    out = bytearray()
    for row in reversed(rows):
        bits = bytearray(SIZE // 8)
        for x, ch in enumerate(row):
            if bit(ch):
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return bytes(out)


def cursor(art, hotspot):
    rows = bitmap_rows(art)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x00000000, 0x00FFFFFF)
    xor = pack(rows, lambda ch: ch == "W")   # colour index 1 = white
    mask = pack(rows, lambda ch: ch == ".")  # AND mask: transparent
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "link.cur"), "wb") as f:
        f.write(cursor(HAND, (0, 0)))
