#!/usr/bin/env python3
"""Draws the two 16 x 16 menu bitmaps (24 bits per pixel, uncompressed).
Pure white (255, 255, 255) is the transparent colour.
Run it from this folder; its output is committed."""
import struct

W = H = 16
WHITE = (255, 255, 255)


def save(name, pixels):
    row = W * 3
    pad = (4 - row % 4) % 4
    data = b""
    for y in range(H - 1, -1, -1):  # bottom-up rows
        for x in range(W):
            r, g, b = pixels[y][x]
            data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + data)


def canvas():
    return [[WHITE] * W for _ in range(H)]


# Option 1: a page with a caret arrow (go to a position in the editor).
p = canvas()
for y in range(1, 15):
    for x in range(2, 12):
        edge = y in (1, 14) or x in (2, 11)
        p[y][x] = (64, 64, 64) if edge else (250, 250, 235)
for y in (4, 6, 8, 10):
    for x in range(4, 10):
        p[y][x] = (120, 120, 160)
for i, y in enumerate(range(6, 11)):
    span = 2 - abs(i - 2)
    for x in range(12, 13 + span):
        p[y][x] = (200, 30, 30)
save("XRLIDE_MENUOPTION1.bmp", p)

# Option 2: a window with a bar sliding to the top edge (auto-hide).
p = canvas()
for y in range(3, 15):
    for x in range(1, 15):
        edge = y in (3, 14) or x in (1, 14)
        p[y][x] = (40, 40, 120) if edge else (220, 230, 250)
for x in range(2, 14):
    for y in (4, 5):
        p[y][x] = (60, 90, 200)
for x in (7, 8):
    for y in range(7, 13):
        p[y][x] = (20, 140, 40)
for d in range(3):
    for x in range(7 - d, 9 + d):
        p[7 + d][x] = (20, 140, 40)
save("XRLIDE_MENUOPTION2.bmp", p)
