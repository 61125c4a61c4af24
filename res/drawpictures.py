#!/usr/bin/env python3
"""Draws the application's small pictures into this folder as PNG files.

Run once after changing a drawing: python3 res/drawpictures.py
Each picture is a function of a point in pixel units; edges are smoothed by
averaging 4x4 samples per pixel. Only the standard library is used.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4


def png(path, width, height, pixels):
    rows = b''.join(b'\x00' + bytes(pixels[y * width * 4:(y + 1) * width * 4])
                    for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
                  + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def render(width, height, shade):
    """shade(x, y) gives (r, g, b, a) in 0..1 at a point; returns RGBA bytes."""
    out = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                colour = [min(255, round(c / acc[3] * 255)) for c in acc[:3]]
            else:
                colour = [0, 0, 0]
            out.extend(colour + [round(alpha * 255)])
    return out


def over(top, bottom):
    ta = top[3]
    a = ta + bottom[3] * (1 - ta)
    if a == 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * ta + bottom[i] * bottom[3] * (1 - ta)) / a for i in range(3)) + (a,)


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def hexcolour(text, alpha=1.0):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


CLEAR = (0, 0, 0, 0)


def tick_box(size, ticked):
    s = size / 24.0
    border = hexcolour('1f6fbf' if ticked else '8a939c')
    fill = hexcolour('2f86e0' if ticked else 'ffffff')
    white = hexcolour('ffffff')
    tick = [(6.5 * s, 12.5 * s), (10.0 * s, 16.0 * s), (17.5 * s, 8.0 * s)]

    def shade(x, y):
        colour = CLEAR
        if in_rounded_rect(x, y, 2 * s, 2 * s, 22 * s, 22 * s, 3.5 * s):
            colour = border
        if in_rounded_rect(x, y, 3.5 * s, 3.5 * s, 20.5 * s, 20.5 * s, 2.2 * s):
            colour = fill
            if ticked and min(segment_distance(x, y, tick[0], tick[1]),
                              segment_distance(x, y, tick[1], tick[2])) <= 1.4 * s:
                colour = white
        return colour

    return render(size, size, shade)


def ball(size, base, rim):
    s = size / 32.0
    base, rim = hexcolour(base), hexcolour(rim)
    centre, radius = 16 * s, 11 * s
    light = (12.5 * s, 11.5 * s)

    def shade(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > radius:
            return CLEAR
        if d > radius - 1.0 * s:
            return rim
        # Brighter towards the light spot, darker towards the rim.
        glow = max(0.0, 1.0 - math.hypot(x - light[0], y - light[1]) / (9 * s))
        dark = (d / radius) ** 3 * 0.35
        colour = tuple(c * (1 - dark) for c in base[:3])
        colour = tuple(c + (1 - c) * glow * 0.75 for c in colour)
        return colour + (1.0,)

    return render(size, size, shade)


def plain_panel(width, height):
    border, fill = hexcolour('c3c9cf'), hexcolour('eef0f2')

    def shade(x, y):
        if not in_rounded_rect(x, y, 0.5, 0.5, width - 0.5, height - 0.5, 8):
            return CLEAR
        if not in_rounded_rect(x, y, 1.5, 1.5, width - 1.5, height - 1.5, 7):
            return border
        return fill

    return render(width, height, shade)


def main():
    for ticked, name in ((True, 'checked'), (False, 'unchecked')):
        for size, suffix in ((24, ''), (48, '@2x')):
            png(os.path.join(HERE, name + suffix + '.png'), size, size, tick_box(size, ticked))
    for name, base, rim in (('green', '3cb54a', '23823a'), ('red', 'e0413a', 'a3241f'),
                            ('yellow', 'f2c230', 'b88d12')):
        for size, suffix in ((32, ''), (64, '@2x')):
            png(os.path.join(HERE, 'bullet_ball_' + name + suffix + '.png'), size, size,
                ball(size, base, rim))
    png(os.path.join(HERE, 'plain_image.png'), 174, 124, plain_panel(174, 124))


if __name__ == '__main__':
    main()
