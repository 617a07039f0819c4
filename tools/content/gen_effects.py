#!/usr/bin/env python3
"""Effects: six explosion frames, the +15 s clock flash, the thrown bomb, and the two
specks of the field's small bursts: a sparkle (a prize grabbed) and a puff of dust (the claw
hitting a wall).

World sizes at 128 px per unit: explosion 320 px (2.5 units), add_time
128 px (1 unit), bomb 48 px (~0.37 units), sparkle and dust 32 px.
"""
import math
import random

from svgkit import PALETTE as P, render, rad, lin, smooth_path, blob_points, star_points, sparkle, poly, write_manifest

OL = P["outline"]


def burst_path(cx, cy, r, spikes, depth, rng, phase):
    pts = []
    for i in range(spikes * 2):
        a = phase + math.pi * i / spikes
        rr = r * (1.0 if i % 2 == 0 else 1 - depth) * rng.uniform(0.9, 1.08)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return smooth_path(pts, tension=0.6)


def explosion(frame):
    S = 320
    rng = random.Random(40 + frame)
    t = frame / 5.0                   # 0 .. 1 over the animation
    grow = 0.4 + 0.6 * (1 - (1 - t) ** 2.2)
    fire_alpha = [1.0, 1.0, 1.0, 0.8, 0.45, 0.0][frame]
    smoke_alpha = [0.0, 0.9, 0.95, 0.9, 0.7, 0.4][frame]
    defs = rad("fire", [(0, "#ffffff"), (0.15, "#fff4a0"), (0.4, "#ffc030"), (0.7, "#ff7a18"), (1, "#d42a0c")], r=0.5)
    defs += rad("smoke", [(0, "#8a8079"), (0.7, "#5e5650"), (1, "#3b3430")], cx=0.4, cy=0.35, r=0.65)
    c = S / 2
    out = []
    # smoke puffs ring
    if frame >= 1:
        for i in range(9):
            a = i * math.tau / 9 + rng.uniform(-0.2, 0.2)
            d = 150 * grow * rng.uniform(0.55, 0.8)
            r = 34 * grow * rng.uniform(0.8, 1.2) + 6
            out.append(f'<circle cx="{c + math.cos(a) * d:.1f}" cy="{c + math.sin(a) * d:.1f}" r="{r:.1f}" '
                       f'fill="url(#smoke)" stroke="{OL}" stroke-width="3" opacity="{smoke_alpha:.2f}"/>')
    # fireball
    if fire_alpha > 0:
        r = 150 * grow * (1 - 0.25 * t)
        d = burst_path(c, c, r, 11, 0.32, rng, rng.uniform(0, 1))
        out.append(f'<path d="{d}" fill="url(#fire)" stroke="{OL}" stroke-width="5" stroke-linejoin="round" opacity="{fire_alpha:.2f}"/>')
        d2 = burst_path(c, c, r * 0.6, 9, 0.28, rng, rng.uniform(0, 1))
        out.append(f'<path d="{d2}" fill="#ffe066" opacity="{fire_alpha * 0.8:.2f}"/>')
        d3 = burst_path(c, c, r * 0.32, 7, 0.25, rng, rng.uniform(0, 1))
        out.append(f'<path d="{d3}" fill="#fffbe0" opacity="{fire_alpha * 0.9:.2f}"/>')
    # flying debris
    if frame <= 4:
        for i in range(10):
            a = rng.uniform(0, math.tau)
            d = 155 * grow * rng.uniform(0.7, 1.0)
            x, y = c + math.cos(a) * d, c + math.sin(a) * d
            s = rng.uniform(5, 9)
            out.append(f'<path d="{poly([(x - s, y - s * 0.4), (x + s * 0.6, y - s), (x + s, y + s * 0.5), (x - s * 0.3, y + s)])}" '
                       f'fill="#5a3a22" stroke="{OL}" stroke-width="2" opacity="{1 - t * 0.8:.2f}"/>')
    # sparks in early frames
    if frame <= 2:
        for i in range(6):
            a = rng.uniform(0, math.tau)
            d = 120 * grow
            out.append(sparkle(c + math.cos(a) * d, c + math.sin(a) * d, 14, fill="#fff6a0"))
    render(f"1_Sprites/Effects/explosion_{frame}", S, S, "\n".join(out), defs)


def clock_face(cx, cy, r, hand_angle=-60):
    """Reusable alarm-clock drawing (also used by UI and support icons)."""
    defs = rad("cf", [(0, "#ffffff"), (0.8, "#f2f0e8"), (1, "#cfc8b8")], cx=0.4, cy=0.35, r=0.7)
    defs += lin("cr", [(0, "#7ee0ff"), (1, "#1f88c8")])
    o = []
    for s in (-1, 1):  # bells
        o.append(f'<circle cx="{cx + s * r * 0.62:.1f}" cy="{cy - r * 0.82:.1f}" r="{r * 0.3:.1f}" fill="url(#cr)" stroke="{OL}" stroke-width="{r * 0.08:.1f}"/>')
        o.append(f'<path d="M{cx + s * r * 0.5:.1f},{cy + r * 0.8:.1f} l{s * r * 0.2:.1f},{r * 0.28:.1f}" stroke="{OL}" stroke-width="{r * 0.14:.1f}" stroke-linecap="round"/>')
    o.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#cr)" stroke="{OL}" stroke-width="{r * 0.09:.1f}"/>')
    o.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78:.1f}" fill="url(#cf)" stroke="{OL}" stroke-width="{r * 0.05:.1f}"/>')
    for i in range(12):
        a = i * math.pi / 6
        r0, r1 = r * (0.6 if i % 3 == 0 else 0.66), r * 0.72
        o.append(f'<path d="M{cx + math.cos(a) * r0:.1f},{cy + math.sin(a) * r0:.1f} L{cx + math.cos(a) * r1:.1f},{cy + math.sin(a) * r1:.1f}" '
                 f'stroke="{OL}" stroke-width="{r * (0.06 if i % 3 == 0 else 0.035):.1f}" stroke-linecap="round"/>')
    ha = math.radians(hand_angle)
    o.append(f'<path d="M{cx},{cy} L{cx + math.cos(ha) * r * 0.5:.1f},{cy + math.sin(ha) * r * 0.5:.1f}" stroke="{OL}" stroke-width="{r * 0.08:.1f}" stroke-linecap="round"/>')
    o.append(f'<path d="M{cx},{cy} L{cx:.1f},{cy - r * 0.62:.1f}" stroke="{P["red"]}" stroke-width="{r * 0.05:.1f}" stroke-linecap="round"/>')
    o.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.08:.1f}" fill="{OL}"/>')
    o.append(f'<ellipse cx="{cx - r * 0.45:.1f}" cy="{cy - r * 0.5:.1f}" rx="{r * 0.18:.1f}" ry="{r * 0.09:.1f}" fill="#ffffff" opacity="0.8" transform="rotate(-40 {cx - r * 0.45:.1f} {cy - r * 0.5:.1f})"/>')
    return defs, "\n".join(o)


def add_time():
    S = 128
    defs, face = clock_face(52, 62, 36)
    defs += rad("glow", [(0, "#fff6a0", 0.9), (1, "#fff6a0", 0)], r=0.5)
    out = [f'<circle cx="64" cy="64" r="64" fill="url(#glow)"/>', face]
    out.append(sparkle(18, 22, 12, fill="#fff6a0"))
    out.append(f'<text x="84" y="114" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" '
               f'fill="#7dff5a" stroke="{OL}" stroke-width="7" paint-order="stroke" stroke-linejoin="round">+15</text>')
    render("1_Sprites/Effects/add_time", S, S, "\n".join(out), defs)


def bomb_shape(cx, cy, r):
    defs = rad("bm", [(0, "#6a6f7a"), (0.45, "#2c2f36"), (1, "#0d0e12")], cx=0.35, cy=0.3, r=0.7)
    o = [
        f'<path d="M{cx + r * 0.45:.1f},{cy - r * 0.8:.1f} q{r * 0.35:.1f},{-r * 0.6:.1f} {r * 0.8:.1f},{-r * 0.45:.1f}" fill="none" stroke="{OL}" stroke-width="{r * 0.22:.1f}" stroke-linecap="round"/>',
        f'<path d="M{cx + r * 0.45:.1f},{cy - r * 0.8:.1f} q{r * 0.35:.1f},{-r * 0.6:.1f} {r * 0.8:.1f},{-r * 0.45:.1f}" fill="none" stroke="#d9c9a0" stroke-width="{r * 0.1:.1f}" stroke-linecap="round"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#bm)" stroke="{OL}" stroke-width="{r * 0.1:.1f}"/>',
        f'<rect x="{cx + r * 0.22:.1f}" y="{cy - r * 1.02:.1f}" width="{r * 0.45:.1f}" height="{r * 0.35:.1f}" rx="{r * 0.06:.1f}" '
        f'fill="#5a606c" stroke="{OL}" stroke-width="{r * 0.07:.1f}" transform="rotate(35 {cx + r * 0.45:.1f} {cy - r * 0.85:.1f})"/>',
        f'<ellipse cx="{cx - r * 0.38:.1f}" cy="{cy - r * 0.38:.1f}" rx="{r * 0.25:.1f}" ry="{r * 0.14:.1f}" fill="#ffffff" opacity="0.6" transform="rotate(-40 {cx - r * 0.38:.1f} {cy - r * 0.38:.1f})"/>',
        sparkle(cx + r * 1.25, cy - r * 1.25, r * 0.42, fill="#ffb020"),
        sparkle(cx + r * 1.25, cy - r * 1.25, r * 0.22, fill="#ffffff"),
    ]
    return defs, "\n".join(o)


def bomb():
    defs, b = bomb_shape(21, 28, 16)
    render("1_Sprites/Effects/bomb", 48, 48, b, defs)


def speck_sparkle():
    body = sparkle(16, 16, 14, fill="#fffbe0") + sparkle(16, 16, 6, fill="#ffffff")
    render("1_Sprites/Effects/sparkle", 32, 32, body)


def speck_dust():
    defs = rad("d", [(0, "#d8c3a0", 0.95), (0.6, "#a98a62", 0.7), (1, "#7a6044", 0.0)])
    render("1_Sprites/Effects/dust", 32, 32, '<circle cx="16" cy="16" r="15" fill="url(#d)"/>', defs)


def main():
    for f in range(6):
        explosion(f)
    add_time()
    bomb()
    speck_sparkle()
    speck_dust()
    write_manifest("effects")


if __name__ == "__main__":
    main()
