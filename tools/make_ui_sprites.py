#!/usr/bin/env python3
"""Draws the in-level display's white interface sprites (tinted by the images that show them).

Shapes are antialiased by 4 x 4 supersampling and written as RGBA PNGs with the standard library
only. Run from the repository root: python3 tools/make_ui_sprites.py
"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "Assets" / "Textures" / "UI"
SS = 4


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def render(name, w, h, coverage, shade=lambda u, v: (255, 255, 255, 1.0)):
    """coverage(u, v) -> bool with u, v in [0, 1] (v = 0 at the top); shade gives rgb and an alpha factor."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            hit = 0
            for sy in range(SS):
                for sx in range(SS):
                    if coverage((x + (sx + 0.5) / SS) / w, (y + (sy + 0.5) / SS) / h):
                        hit += 1
            r, g, b, f = shade((x + 0.5) / w, (y + 0.5) / h)
            row += [r, g, b, int(round(255 * f * hit / (SS * SS)))]
        rows.append(row)
    write_png(OUT / name, w, h, rows)


def rounded_rect(w, h, radius):
    def inside(u, v):
        x, y = u * w, v * h
        cx = min(max(x, radius), w - radius)
        cy = min(max(y, radius), h - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def heart(u, v):
    x = (u - 0.5) * 2.6
    y = (0.56 - v) * 2.6
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def circle(u, v):
    return (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25


def retry_arrow(u, v):
    x, y = u - 0.5, 0.5 - v
    r = math.hypot(x, y)
    a = math.degrees(math.atan2(y, x)) % 360
    if 0.24 <= r <= 0.36 and not (50 <= a <= 110):
        return True
    # The arrowhead at the gap's end (angle 50), pointing along the turn.
    tip = (0.30 * math.cos(math.radians(50)), 0.30 * math.sin(math.radians(50)))
    d = (math.cos(math.radians(140)), math.sin(math.radians(140)))  # direction of travel
    n = (-d[1], d[0])
    px, py = x - tip[0], y - tip[1]
    along = px * d[0] + py * d[1]
    side = px * n[0] + py * n[1]
    return -0.02 <= along <= 0.17 and abs(side) <= (0.17 - along) * 0.95


def _seg_dist(u, v, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - ax - t * dx, v - ay - t * dy)


def hand(margin):
    """A pointing hand, index finger up; `margin` grows it (for the dark rim drawn under it)."""
    def inside(u, v):
        if _seg_dist(u, v, (0.44, 0.14), (0.44, 0.56)) <= 0.085 + margin:  # index finger
            return True
        if _seg_dist(u, v, (0.36, 0.64), (0.22, 0.50)) <= 0.07 + margin:  # thumb
            return True
        for (cx, cy, r) in ((0.585, 0.50, 0.075), (0.70, 0.535, 0.07), (0.80, 0.58, 0.065)):  # folded fingers
            if math.hypot(u - cx, v - cy) <= r + margin:
                return True
        x0, x1, y0, y1, r = 0.36 - margin, 0.84 + margin, 0.50 - margin, 0.92 + margin, 0.13 + margin
        cx = min(max(u, x0 + r), x1 - r)
        cy = min(max(v, y0 + r), y1 - r)
        return x0 <= u <= x1 and y0 <= v <= y1 and (u - cx) ** 2 + (v - cy) ** 2 <= r * r  # palm
    return inside


def glow(u, v):
    return circle(u, v)


def render_layers(name, w, h, layers):
    """Paints (coverage, (r, g, b, a)) layers in order, each blended over the ones below, per sample."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied sums over the samples
            for sy in range(SS):
                for sx in range(SS):
                    u, v = (x + (sx + 0.5) / SS) / w, (y + (sy + 0.5) / SS) / h
                    pr = pg = pb = pa = 0.0
                    for inside, (r, g, b, a) in layers:
                        if inside(u, v):
                            pr, pg, pb = r * a + pr * (1 - a), g * a + pg * (1 - a), b * a + pb * (1 - a)
                            pa = a + pa * (1 - a)
                    acc = [acc[0] + pr, acc[1] + pg, acc[2] + pb, acc[3] + pa]
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                row += [int(round(acc[i] / n / alpha)) for i in range(3)] + [int(round(255 * alpha))]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    write_png(OUT / name, w, h, rows)


def speaker(u, v):
    if 0.25 <= u <= 0.37 and abs(v - 0.5) <= 0.09:  # the box
        return True
    if 0.36 <= u <= 0.52:  # the cone widens to the right
        return abs(v - 0.5) <= 0.09 + (u - 0.36) / 0.16 * 0.14
    return False


def sound_waves(u, v):
    x, y = u - 0.50, v - 0.5
    r = math.hypot(x, y)
    if x <= 0 or abs(math.degrees(math.atan2(y, x))) > 48:
        return False
    return 0.11 <= r <= 0.16 or 0.21 <= r <= 0.26


def notes(u, v):
    """Two beamed eighth notes."""
    for (cx, cy) in ((0.37, 0.69), (0.64, 0.63)):
        dx, dy = u - cx, v - cy
        a = math.radians(-20)
        ex, ey = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
        if (ex / 0.095) ** 2 + (ey / 0.07) ** 2 <= 1:
            return True
    if 0.405 <= u <= 0.45 and 0.31 <= v <= 0.68:  # stems
        return True
    if 0.675 <= u <= 0.72 and 0.25 <= v <= 0.62:
        return True
    if 0.405 <= u <= 0.72:  # the beam, rising to the right
        top = 0.31 + (u - 0.405) / (0.72 - 0.405) * (0.25 - 0.31)
        return top <= v <= top + 0.085
    return False


def slash(u, v):
    return _seg_dist(u, v, (0.26, 0.26), (0.74, 0.74)) <= 0.045


def switch_icon(name, glyph, on):
    """A round switch face: a light disc with a navy glyph; off greys both and strikes them out."""
    disc = (255, 255, 255, 1.0) if on else (196, 202, 214, 1.0)
    ink = (30, 58, 95, 1.0) if on else (110, 118, 132, 1.0)
    rim = lambda u, v: circle(u, v) and math.hypot(u - 0.5, v - 0.5) > 0.455
    layers = [(circle, disc), (rim, (30, 58, 95, 0.35)), (glyph, ink)]
    if not on:
        layers += [(lambda u, v: _seg_dist(u, v, (0.26, 0.26), (0.74, 0.74)) <= 0.075, disc),
                   (slash, (224, 70, 60, 1.0))]
    render_layers(name, 128, 128, layers)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    render("Pill.png", 256, 64, rounded_rect(256, 64, 31.5))
    # A gloss band for the top half of a gauge.
    render("PillGloss.png", 256, 64, rounded_rect(256, 64, 31.5),
           lambda u, v: (255, 255, 255, max(0.0, 0.55 - v * 1.2)))
    render("Panel.png", 256, 128, rounded_rect(256, 128, 30))
    render("Circle.png", 128, 128, circle)
    # The face of a level coin that the shine sweeps over: an embossed rim around a flat centre.
    render("CoinFace.png", 128, 128, circle,
           lambda u, v: (255, 255, 255, 1.0) if math.hypot(u - 0.5, v - 0.5) > 0.4 else (235, 225, 200, 1.0))
    render("Heart.png", 128, 128, heart)
    render("Retry.png", 128, 128, retry_arrow)
    # The tutorial's finger: a white hand over a slightly larger one that is tinted dark as its rim.
    render("Hand.png", 128, 128, hand(0.0))
    render("HandRim.png", 128, 128, hand(0.035))
    # A shade that fades out downwards, behind the top row.
    render("Fade.png", 8, 128, lambda u, v: True, lambda u, v: (255, 255, 255, (1.0 - v) ** 1.5))
    render("Glow.png", 128, 128, glow,
           lambda u, v: (255, 255, 255, max(0.0, 1.0 - math.hypot(u - 0.5, v - 0.5) * 2.0) ** 1.6))
    # The title's sound and music switches.
    sound = lambda u, v: speaker(u, v) or sound_waves(u, v)
    switch_icon("SoundOn.png", sound, True)
    switch_icon("SoundOff.png", sound, False)
    switch_icon("MusicOn.png", notes, True)
    switch_icon("MusicOff.png", notes, False)


if __name__ == "__main__":
    main()
