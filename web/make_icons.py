#!/usr/bin/env python3
"""Draws the page's icons (a blue tile beside a red one on the sky colour) as PNG files.

Run once after changing the design: python3 web/make_icons.py web/
"""
import math
import struct
import sys
import zlib

SKY = (140, 199, 242)
BLUE = (47, 111, 232)
RED = (232, 72, 62)
WHITE = (250, 250, 245)


def inside_hex(px, py, cx, cy, r):
    # Pointy-top hexagon of corner radius r.
    dx, dy = abs(px - cx), abs(py - cy)
    return dy <= r and dx <= r * math.sqrt(3) / 2 and dx * 0.5 + dy * math.sqrt(3) / 2 <= r * math.sqrt(3) / 2


def colour_at(x, y, size):
    u, v = x / size, y / size
    shapes = [((0.40, 0.56, 0.27), BLUE), ((0.64, 0.40, 0.19), RED)]
    for (cx, cy, r), fill in shapes:
        if inside_hex(u, v, cx, cy, r):
            return fill if inside_hex(u, v, cx, cy, r * 0.86) else WHITE
    return SKY


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            # 2x2 supersampling for smooth edges.
            acc = [0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = colour_at(x + sx, y + sy, size)
                    for i in range(3):
                        acc[i] += c[i]
            rows.extend(int(a / 4) for a in acc)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    for size in (192, 512):
        with open(f'{folder}/icon-{size}.png', 'wb') as f:
            f.write(png(size))
