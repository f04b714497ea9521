#!/usr/bin/env python3
"""Writes the two command-bar button images, Base_111up.bmp and Base_111dn.bmp: 111 x 28 pixels,
24 bits per pixel, uncompressed, with the 40-byte information header. The "up" image is a raised
teal button lit from the top left, the "down" image the same button pressed in.

Run it from any folder; it writes beside itself:  python3 resources/Bitmaps/make_button_bitmaps.py
"""
import os
import struct

WIDTH, HEIGHT = 111, 28


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def button(top, bottom, light, shadow, border=(60, 96, 98)):
    """Rows of (r, g, b) from the top: a vertical gradient face, a one-pixel border with rounded
    corners, and a bevel line inside it (light on the top and left, shadow on the bottom and
    right)."""
    rows = []
    for y in range(HEIGHT):
        face = mix(top, bottom, y / (HEIGHT - 1))
        row = []
        for x in range(WIDTH):
            edge_x = x in (0, WIDTH - 1)
            edge_y = y in (0, HEIGHT - 1)
            if edge_x and edge_y:
                row.append(mix(border, (191, 223, 223), 0.6))  # soften the corners
            elif edge_x or edge_y:
                row.append(border)
            elif x == 1 or y == 1:
                row.append(light)
            elif x == WIDTH - 2 or y == HEIGHT - 2:
                row.append(shadow)
            else:
                row.append(face)
        rows.append(row)
    return rows


def write_bmp(path, rows):
    stride = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    up = button(top=(240, 250, 250), bottom=(170, 208, 210), light=(255, 255, 255),
                shadow=(118, 152, 156))
    down = button(top=(150, 190, 194), bottom=(196, 226, 228), light=(104, 138, 142),
                  shadow=(214, 236, 236))
    write_bmp(os.path.join(here, 'Base_111up.bmp'), up)
    write_bmp(os.path.join(here, 'Base_111dn.bmp'), down)


if __name__ == '__main__':
    main()
