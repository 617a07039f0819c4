"""A small PNG line chart written with the standard library alone: the win rate of each bot
against the level number, on a white ground with a light grid at every quarter."""

import struct
import zlib

WIDTH, HEIGHT, PAD = 960, 420, 30


def _png(pixels, width, height):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3])
                    for y in range(height))
    chunk = lambda tag, data: (struct.pack(">I", len(data)) + tag + data +
                               struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, width=WIDTH, height=HEIGHT):
        self.w, self.h = width, height
        self.px = bytearray(b"\xff" * (width * height * 3))

    def dot(self, x, y, color, size=1):
        for dx in range(-size // 2 + 1, size // 2 + 1):
            for dy in range(-size // 2 + 1, size // 2 + 1):
                px, py = int(x) + dx, int(y) + dy
                if 0 <= px < self.w and 0 <= py < self.h:
                    i = (py * self.w + px) * 3
                    self.px[i:i + 3] = bytes(color)

    def line(self, a, b, color, size=1):
        steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]), 1))
        for k in range(steps + 1):
            t = k / steps
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, color, size)

    def png(self):
        return _png(self.px, self.w, self.h)


def chart(curves, levels, path):
    """`curves`: (color, {level: rate 0..1}) pairs, drawn in order; written to `path`."""
    c = Canvas()
    x = lambda l: PAD + (l - levels[0]) * (WIDTH - 2 * PAD) / max(1, levels[-1] - levels[0])
    y = lambda r: HEIGHT - PAD - r * (HEIGHT - 2 * PAD)
    for q in range(5):
        c.line((PAD, y(q / 4)), (WIDTH - PAD, y(q / 4)), (225, 225, 225))
    for l in levels:
        if l % 10 == 0:
            c.line((x(l), PAD), (x(l), HEIGHT - PAD), (225, 225, 225))
    c.line((PAD, y(0)), (WIDTH - PAD, y(0)), (90, 90, 90))
    c.line((PAD, y(0)), (PAD, y(1)), (90, 90, 90))
    for color, rates in curves:
        pts = [(x(l), y(rates[l])) for l in levels if l in rates]
        for a, b in zip(pts, pts[1:]):
            c.line(a, b, color, 2)
    with open(path, "wb") as f:
        f.write(c.png())
