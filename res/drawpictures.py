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


def in_polygon(x, y, points):
    inside = False
    for i in range(len(points)):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def polyline_distance(x, y, points):
    return min(segment_distance(x, y, points[i], points[i + 1]) for i in range(len(points) - 1))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def question_mark(s, cx, cy):
    """The strokes of a question mark in a 24-unit cell centred on cx, cy."""
    arc = [(cx + 3.9 * s * math.cos(math.radians(a)), cy - 2.6 * s - 3.9 * s * math.sin(math.radians(a)))
           for a in range(160, -75, -15)]
    stem = arc + [(cx, cy + 2.2 * s), (cx, cy + 3.0 * s)]

    def hit(x, y):
        return (polyline_distance(x, y, stem) <= 1.35 * s
                or math.hypot(x - cx, y - (cy + 6.2 * s)) <= 1.5 * s)

    return hit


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


WHITE = hexcolour('ffffff')
ACCENT = hexcolour('2f86e0')
ACCENT_DARK = hexcolour('1a5fa8')
MUTED = hexcolour('8d9195')


def chevron(s, direction, cx, cy, reach):
    """A chevron of half-size reach pointing left, right or down."""
    if direction == 'left':
        return [(cx + reach * 0.5 * s, cy - reach * s), (cx - reach * 0.5 * s, cy),
                (cx + reach * 0.5 * s, cy + reach * s)]
    if direction == 'right':
        return [(cx - reach * 0.5 * s, cy - reach * s), (cx + reach * 0.5 * s, cy),
                (cx - reach * 0.5 * s, cy + reach * s)]
    return [(cx - reach * s, cy - reach * 0.5 * s), (cx, cy + reach * 0.5 * s),
            (cx + reach * s, cy - reach * 0.5 * s)]


def ringed_arrow(size, direction):
    """Back and Next: a white chevron in a white ring, for dark panels."""
    s = size / 24.0
    arrow = chevron(s, direction, 12 * s, 12 * s, 4.6)

    def shade(x, y):
        if abs(math.hypot(x - 12 * s, y - 12 * s) - 10.2 * s) <= 0.9 * s:
            return WHITE
        if polyline_distance(x, y, arrow) <= 1.3 * s:
            return WHITE
        return CLEAR

    return render(size, size, shade)


def disc_arrow_down(size):
    """"More Options": a white chevron on an accent disc."""
    s = size / 20.0
    arrow = chevron(s, 'down', 10 * s, 10.3 * s, 3.8)

    def shade(x, y):
        if math.hypot(x - 10 * s, y - 10 * s) > 9.2 * s:
            return CLEAR
        if polyline_distance(x, y, arrow) <= 1.25 * s:
            return WHITE
        return ACCENT

    return render(size, size, shade)


def combo_arrow(size):
    s = size / 20.0
    arrow = chevron(s, 'down', 10 * s, 10 * s, 4.5)
    colour = hexcolour('4c4e63')
    return render(size, size, lambda x, y: colour if polyline_distance(x, y, arrow) <= 1.4 * s else CLEAR)


def button_face(width, height, top, bottom, rim):
    """Stretched behind a button label; plain enough to survive the stretch."""
    top, bottom, rim = hexcolour(top), hexcolour(bottom), hexcolour(rim)

    def shade(x, y):
        if not in_rounded_rect(x, y, 0, 0, width, height, 5):
            return CLEAR
        if not in_rounded_rect(x, y, 1, 1, width - 1, height - 1, 4):
            return rim
        return mix(top, bottom, y / height)

    return render(width, height, shade)


def folder(size):
    s = size / 16.0
    back, front = hexcolour('d39a17'), hexcolour('f2c230')

    def shade(x, y):
        if in_rounded_rect(x, y, 1.5 * s, 5.5 * s, 14.5 * s, 13.5 * s, 1.2 * s):
            return front
        if in_rounded_rect(x, y, 1 * s, 3.5 * s, 15 * s, 13.5 * s, 1.3 * s):
            return back
        if in_rounded_rect(x, y, 1 * s, 2.2 * s, 6.8 * s, 5 * s, 1 * s):
            return back
        return CLEAR

    return render(size, size, shade)


def gear(size):
    s = size / 32.0
    body = hexcolour('5a6470')

    def shade(x, y):
        dx, dy = x - 16 * s, y - 16 * s
        d = math.hypot(dx, dy)
        if d < 4.6 * s:
            return CLEAR
        phase = (math.atan2(dy, dx) / (2 * math.pi / 8)) % 1.0
        limit = 14.8 if abs(phase - 0.5) < 0.2 else 11.2
        return body if d <= limit * s else CLEAR

    return render(size, size, shade)


def tiles_icon(size, colour):
    s = size / 24.0
    cells = [(3, 3), (13, 3), (3, 13), (13, 13)]

    def shade(x, y):
        for left, top in cells:
            if in_rounded_rect(x, y, left * s, top * s, (left + 8) * s, (top + 8) * s, 1.4 * s):
                return colour
        return CLEAR

    return render(size, size, shade)


def rows_icon(size, colour):
    s = size / 24.0

    def shade(x, y):
        for centre in (5.5, 12, 18.5):
            if in_rounded_rect(x, y, 3 * s, (centre - 2.5) * s, 8 * s, (centre + 2.5) * s, 0.8 * s):
                return colour
            if in_rounded_rect(x, y, 10 * s, (centre - 1.2) * s, 21 * s, (centre + 1.2) * s, 1.2 * s):
                return colour
        return CLEAR

    return render(size, size, shade)


def help_mark(size, disc, mark, ring=None):
    """A question mark on a disc, or inside a ring when ring is given."""
    s = size / 24.0
    glyph = question_mark(s, 12 * s, 12 * s)

    def shade(x, y):
        d = math.hypot(x - 12 * s, y - 12 * s)
        if ring is not None and abs(d - 10.6 * s) <= 0.9 * s:
            return ring
        if glyph(x, y):
            return mark
        if disc is not None and d <= 11.3 * s:
            return disc
        return CLEAR

    return render(size, size, shade)


def recovery_logo(size):
    """A document inside a turning arrow, on a round badge."""
    s = size / 190.0
    c = 95 * s
    page = [(73 * s, 67 * s), (105 * s, 67 * s), (117 * s, 79 * s), (117 * s, 123 * s), (73 * s, 123 * s)]
    fold = [(105 * s, 67 * s), (105 * s, 79 * s), (117 * s, 79 * s)]
    head_angle = math.radians(18)
    tip = (c + 58 * s * math.cos(head_angle), c - 58 * s * math.sin(head_angle))
    tangent = (-math.sin(head_angle), -math.cos(head_angle))
    radial = (math.cos(head_angle), -math.sin(head_angle))
    head = [(tip[0] + radial[0] * 16 * s, tip[1] + radial[1] * 16 * s),
            (tip[0] - radial[0] * 16 * s, tip[1] - radial[1] * 16 * s),
            (tip[0] + tangent[0] * 20 * s, tip[1] + tangent[1] * 20 * s)]
    top, bottom = hexcolour('3d97ee'), ACCENT_DARK

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        if d > 93 * s:
            return CLEAR
        if abs(d - 85 * s) <= 2.4 * s:
            return WHITE
        angle = math.degrees(math.atan2(c - y, x - c)) % 360
        if abs(d - 58 * s) <= 7 * s and not 18 <= angle <= 78:
            return WHITE
        if in_polygon(x, y, head):
            return WHITE
        if in_polygon(x, y, page):
            if in_polygon(x, y, fold):
                return hexcolour('c9ddf3')
            for line in (90, 100, 110):
                if 81 * s <= x <= 109 * s and abs(y - line * s) <= 2.3 * s:
                    return ACCENT
            return WHITE
        return mix(top, bottom, y / size)

    return render(size, size, shade)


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
    write = lambda name, size, pixels: png(os.path.join(HERE, name + '.png'), size, size, pixels)
    for base, name, draw in ((24, 'arrow_left', lambda n: ringed_arrow(n, 'left')),
                             (24, 'arrow_right', lambda n: ringed_arrow(n, 'right')),
                             (20, 'arrow_down', disc_arrow_down),
                             (20, 'cmb_arrow', combo_arrow),
                             (16, 'folder', folder),
                             (32, 'gear_32', gear),
                             (24, 'tileicon_activ', lambda n: tiles_icon(n, WHITE)),
                             (24, 'tileicon_inactiv', lambda n: tiles_icon(n, MUTED)),
                             (24, 'gridicon_activ', lambda n: rows_icon(n, WHITE)),
                             (24, 'gridicon_inactiv', lambda n: rows_icon(n, MUTED)),
                             (30, 'help', lambda n: help_mark(n, None, WHITE, WHITE)),
                             (30, 'help_big', lambda n: help_mark(n, WHITE, hexcolour('000000'))),
                             (20, 'help_gray', lambda n: help_mark(n, hexcolour('8a939c'), WHITE))):
        write(name, base, draw(base))
        write(name + '@2x', base * 2, draw(base * 2))
    # The logos are scaled by their labels, so they come at one size each.
    write('recovery', 190, recovery_logo(190))
    write('recovery_small', 95, recovery_logo(95))
    for name, faces in (('btn_generic', ('3d97ee', '1f6fbf', '1a5fa8')),
                        ('btn_generic_gray', ('b5b9bd', '979ca1', '8a8f94'))):
        png(os.path.join(HERE, name + '.png'), 200, 35, button_face(200, 35, *faces))


if __name__ == '__main__':
    main()
