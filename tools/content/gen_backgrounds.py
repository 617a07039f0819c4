#!/usr/bin/env python3
"""Six level backgrounds (720 x 1280 canvas pixels).

Layout shared by every map: sky from the top down to the ground line at
y = GROUND (the miner and winch stand on it), a topsoil ledge below it, and
the underground field (strata, pebbles, roots) to the bottom.  Each theme is
one entry in THEMES, so colours can be changed in one place.
"""
import math
import random

from svgkit import render, lin, rad, smooth_path, blob_points, write_manifest

W, H = 720, 1280
GROUND = 252  # ground line under the winch (hook rest point is just above)
LEDGE = 300   # bottom of the topsoil ledge; the open field starts here

THEMES = [
    dict(name="Map01", sky=("#5cb8f2", "#bfe8ff"), sun="#fff3a0", hills=("#7cc26a", "#5ea653"),
         grass="#6cbf3e", soil=["#a8713f", "#946136", "#82532d", "#704727", "#5e3b21", "#4d301b"],
         pebble=("#c9a27a", "#6b4a2e"), roots=True, clouds=4, stars=False, seed=1),
    dict(name="Map02", sky=("#ff9a5a", "#ffe1a6"), sun="#fff0c0", hills=("#c86b42", "#a8553a"),
         grass="#b5a13d", soil=["#c0643a", "#ab5532", "#96492b", "#813d25", "#6c321f", "#582819"],
         pebble=("#e0a07a", "#6a2f1a"), roots=False, clouds=2, stars=False, seed=2),
    dict(name="Map03", sky=("#3b3f8f", "#e08ab8"), sun="#ffe9f3", hills=("#4d5a8a", "#3c4874"),
         grass="#4f9a58", soil=["#6e5a45", "#5f4d3b", "#514132", "#44362a", "#382c22", "#2d231b"],
         pebble=("#9a8670", "#2a2018"), roots=True, clouds=2, stars=True, seed=3),
    dict(name="Map04", sky=("#7fd3f5", "#fff6cf"), sun="#ffffff", hills=("#e8c17a", "#d4a862"),
         grass="#b8c24a", soil=["#e0b765", "#d2a656", "#c3954a", "#b0833f", "#9c7236", "#87612e"],
         pebble=("#f3d597", "#8a6530"), roots=False, clouds=3, stars=False, seed=4),
    dict(name="Map05", sky=("#8ab8d8", "#e6f4fb"), sun="#ffffff", hills=("#dfeaf2", "#a9bccb"),
         grass="#8fb8a0", soil=["#7d8796", "#6e7887", "#606a79", "#535c6b", "#474f5d", "#3b4250"],
         pebble=("#aab4c2", "#2e3440"), roots=False, clouds=3, stars=False, seed=5, crystals=True),
    dict(name="Map06", sky=("#4a2a4f", "#f08a4b"), sun="#ffd27a", hills=("#5a3440", "#432632"),
         grass="#7a8a3a", soil=["#5e3a33", "#51322d", "#462b27", "#3b2522", "#311f1d", "#281a19"],
         pebble=("#8a5a4a", "#1c1010"), roots=False, clouds=1, stars=True, seed=6, lava=True),
]


def cloud(x, y, s, opacity=0.95):
    parts = [(0, 0, 26), (24, -10, 30), (52, 0, 24), (26, 8, 26), (-18, 8, 18), (70, 8, 16)]
    c = "".join(f'<circle cx="{x + dx * s:.1f}" cy="{y + dy * s:.1f}" r="{r * s:.1f}"/>' for dx, dy, r in parts)
    shade = "".join(f'<circle cx="{x + dx * s:.1f}" cy="{y + dy * s + 5 * s:.1f}" r="{r * s:.1f}"/>' for dx, dy, r in parts)
    return (f'<g fill="#9fb3c8" opacity="{opacity * 0.5}">{shade}</g>'
            f'<g fill="#ffffff" opacity="{opacity}">{c}</g>')


def wavy(y, amp, freq, phase, rng, x0=-40, x1=W + 100, step=40):
    pts = []
    x = x0
    while x <= x1:
        pts.append((x, y + amp * math.sin(x * freq + phase) + rng.uniform(-amp * 0.3, amp * 0.3)))
        x += step
    return pts


def open_path(pts):
    return smooth_path(pts, closed=False)[0:]


def band(pts, bottom, fill, extra=""):
    d = smooth_path(pts, closed=False)
    d += f" L{W + 20},{bottom} L-20,{bottom} Z"
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def background(t):
    rng = random.Random(t["seed"] * 7919)
    defs = lin("sky", [(0, t["sky"][0]), (1, t["sky"][1])])
    defs += rad("sun", [(0, t["sun"]), (0.45, t["sun"], 0.9), (1, t["sun"], 0)], r=0.5)
    defs += lin("deep", [(0, "#000000", 0), (1, "#000000", 0.35)])
    defs += lin("ledge", [(0, "#000000", 0.0), (1, "#000000", 0.28)])
    out = [f'<rect width="{W}" height="{GROUND + 10}" fill="url(#sky)"/>']
    # stars for dusk skies
    if t.get("stars"):
        for _ in range(40):
            x, y = rng.uniform(0, W), rng.uniform(0, GROUND * 0.6)
            out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(0.8, 2.0):.1f}" fill="#ffffff" opacity="{rng.uniform(0.4, 0.9):.2f}"/>')
    # sun / moon glow
    sx, sy = rng.choice([120, 600]), rng.uniform(70, 110)
    out.append(f'<circle cx="{sx:.0f}" cy="{sy:.0f}" r="80" fill="url(#sun)"/>')
    out.append(f'<circle cx="{sx:.0f}" cy="{sy:.0f}" r="30" fill="{t["sun"]}"/>')
    # clouds
    for i in range(t["clouds"]):
        x = (i + 0.3) * W / max(t["clouds"], 1) + rng.uniform(-40, 40)
        out.append(cloud(x - 40, rng.uniform(50, 140), rng.uniform(0.7, 1.1)))
    # hills: far and near
    far = wavy(GROUND - 60, 22, 0.009, rng.uniform(0, 6), rng, step=60)
    out.append(band(far, GROUND + 10, t["hills"][1], 'opacity="0.75"'))
    if t.get("crystals"):
        # snowy peaks
        peaks = []
        for i in range(7):
            x = -40 + i * 130 + rng.uniform(-20, 20)
            peaks += [(x, GROUND - 20), (x + 65, GROUND - 120 - rng.uniform(0, 50))]
        d = "M" + " L".join(f"{x:.0f},{y:.0f}" for x, y in peaks) + f" L{W + 40},{GROUND + 10} L-40,{GROUND + 10} Z"
        out.append(f'<path d="{d}" fill="#c8d6e2" stroke="#8ea3b5" stroke-width="3" stroke-linejoin="round"/>')
    near = wavy(GROUND - 28, 14, 0.014, rng.uniform(0, 6), rng, step=50)
    out.append(band(near, GROUND + 10, t["hills"][0]))
    # grass strip on the ground line
    out.append(f'<rect x="0" y="{GROUND - 8}" width="{W}" height="18" fill="{t["grass"]}"/>')
    tufts = "".join(
        f'<path d="M{x},{GROUND - 6} l4,-12 l3,10 l4,-14 l3,14 l4,-10 l3,12 Z"/>' for x in range(-10, W, 34))
    out.append(f'<g fill="{t["grass"]}">{tufts}</g>')

    # underground strata: bands from the ledge down, each a little darker
    soil = t["soil"]
    top = [(x, GROUND + 6 + rng.uniform(-2, 2)) for x in range(-20, W + 40, 40)]
    out.append(band(top, H, soil[0]))
    n = len(soil)
    span = (H - LEDGE) / (n - 0.5)
    bounds = []
    for i in range(1, n):
        y = LEDGE + (i - 0.4) * span
        pts = wavy(y, rng.uniform(10, 24), rng.uniform(0.006, 0.014), rng.uniform(0, 6), rng, step=60)
        bounds.append(pts)
        out.append(band(pts, H, soil[i]))
        # thin lighter seam along each stratum's top
        out.append(f'<path d="{smooth_path(pts, closed=False)}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.08"/>')
        out.append(f'<path d="{smooth_path([(x, y + 5) for x, y in pts], closed=False)}" fill="none" stroke="#000000" stroke-width="2" opacity="0.10"/>')
    # ledge: darker soil lip beneath the grass so the ground line reads clearly
    out.append(f'<rect x="0" y="{GROUND + 6}" width="{W}" height="{LEDGE - GROUND}" fill="url(#ledge)"/>')
    lip = [(x, LEDGE + rng.uniform(-5, 5)) for x in range(-20, W + 40, 30)]
    out.append(f'<path d="{smooth_path(lip, closed=False)}" fill="none" stroke="#000000" stroke-width="4" opacity="0.18"/>')
    out.append(f'<rect x="0" y="{GROUND + 4}" width="{W}" height="5" fill="#000000" opacity="0.25"/>')

    # roots hanging from the topsoil
    if t.get("roots"):
        for _ in range(9):
            x = rng.uniform(20, W - 20)
            y = GROUND + 10
            pts = [(x, y)]
            for _ in range(5):
                x += rng.uniform(-14, 14)
                y += rng.uniform(14, 26)
                pts.append((x, y))
            w = rng.uniform(3, 6)
            out.append(f'<path d="{smooth_path(pts, closed=False)}" fill="none" stroke="#3a2414" stroke-width="{w + 2:.1f}" stroke-linecap="round" opacity="0.55"/>')
            out.append(f'<path d="{smooth_path(pts, closed=False)}" fill="none" stroke="#8a6440" stroke-width="{w:.1f}" stroke-linecap="round" opacity="0.6"/>')

    # pebbles scattered through the field
    lt, dk = t["pebble"]
    for _ in range(110):
        x, y = rng.uniform(0, W), rng.uniform(LEDGE, H)
        r = rng.uniform(3, 11) if rng.random() < 0.85 else rng.uniform(12, 20)
        d = smooth_path(blob_points(x, y, r, r * rng.uniform(0.6, 0.9), 7, 0.15, rng))
        out.append(f'<path d="{d}" fill="{lt}" stroke="{dk}" stroke-width="1.6" opacity="{rng.uniform(0.35, 0.6):.2f}"/>')
    # tiny grains
    for _ in range(260):
        x, y = rng.uniform(0, W), rng.uniform(GROUND + 10, H)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(0.8, 2.2):.1f}" fill="{dk}" opacity="0.35"/>')

    if t.get("crystals"):
        for _ in range(14):
            x, y = rng.uniform(20, W - 20), rng.uniform(LEDGE + 60, H - 20)
            s = rng.uniform(6, 14)
            a = rng.uniform(-30, 30)
            out.append(f'<g transform="translate({x:.0f},{y:.0f}) rotate({a:.0f})" opacity="0.55">'
                       f'<path d="M0,{-2 * s} L{s * 0.6},0 L0,{s} L{-s * 0.6},0 Z" fill="#bfe6ff" stroke="#5a7fa0" stroke-width="1.5"/>'
                       f'<path d="M0,{-2 * s} L{s * 0.6},0 L0,0 Z" fill="#ffffff" opacity="0.6"/></g>')
    if t.get("lava"):
        for _ in range(6):
            x, y = rng.uniform(0, W), rng.uniform(LEDGE + 200, H)
            pts = [(x, y)]
            for _ in range(5):
                x += rng.uniform(20, 50)
                y += rng.uniform(-18, 18)
                pts.append((x, y))
            d = smooth_path(pts, closed=False)
            out.append(f'<path d="{d}" fill="none" stroke="#ff6a1a" stroke-width="7" stroke-linecap="round" opacity="0.25"/>')
            out.append(f'<path d="{d}" fill="none" stroke="#ffb040" stroke-width="2.5" stroke-linecap="round" opacity="0.55"/>')

    # gentle darkening with depth
    out.append(f'<rect x="0" y="{LEDGE}" width="{W}" height="{H - LEDGE}" fill="url(#deep)"/>')
    render(f"2_Background/{t['name']}", W, H, "\n".join(out), defs)


def main():
    for t in THEMES:
        background(t)
    write_manifest("backgrounds")


if __name__ == "__main__":
    main()
