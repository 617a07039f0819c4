#!/usr/bin/env python3
"""Field items: gold nuggets, rocks, diamonds, money bag, bone, skull, fish, TNT.

World sprites are drawn unscaled at 128 px per world unit, so each item's
pixel size is twice its grab radius times 128.  Every item also gets a
darkened twin in Items_shadow/ (Black_<name>.png) for items lying in the dark.
"""
import math
import random

from svgkit import PALETTE as P, render, magick, RES, lin, rad, blob_points, smooth_path, poly, sparkle, write_manifest, note

OL = P["outline"]
PPU = 128  # pixels per world unit


def px(radius):
    return int(round(radius * 2 * PPU))


# ------------------------------------------------------------------ gold
def gold_art(seed, lumps):
    """A nugget in a 100 x 100 box, its gradients and its SVG elements: a few rounded lobes fused
    into one lumpy body, lit from the upper left, with scattered pits and cracks. Nothing comes
    in pairs, so no face looks out of it."""
    rng = random.Random(seed)
    defs = (rad("g", [(0, P["gold_hi"]), (0.35, P["gold"]), (0.75, P["gold_mid"]), (1, P["gold_lo"])],
                cx=0.36, cy=0.30, r=0.78)
            + rad("gl", [(0, "#fff6b8"), (0.6, P["gold"], 0.0)], cx=0.4, cy=0.35, r=0.6))
    # The body: a wide, flattened outline with strong bumps.
    pts = blob_points(50, 54, 42, 33, lumps, 0.2, rng, phase=rng.uniform(0, 1))
    body = smooth_path(pts, tension=0.45)
    defs += f'<clipPath id="gc"><path d="{body}"/></clipPath>'
    out = [f'<path d="{body}" fill="url(#g)" stroke="{OL}" stroke-width="4.5" stroke-linejoin="round"/>']
    inner = []
    # Lobes: lit bulges, each with a shaded underside.
    for k in range(3):
        cx = 26 + k * 24 + rng.uniform(-5, 5)
        cy = 44 + rng.uniform(-8, 6) + (6 if k == 2 else 0)
        r = rng.uniform(13, 18)
        inner.append(f'<circle cx="{cx + r * 0.25:.1f}" cy="{cy + r * 0.3:.1f}" r="{r:.1f}" '
                     f'fill="{P["gold_lo"]}" opacity="0.35"/>')
        inner.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#gl)" opacity="0.9"/>')
    # Pits of different sizes, off-centre and uneven.
    for _ in range(4 + lumps // 3):
        x, y = rng.uniform(24, 80), rng.uniform(52, 80)
        rx = rng.uniform(1.4, 3.2)
        inner.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{rx * 0.7:.1f}" '
                     f'fill="{P["gold_lo"]}" opacity="0.7"/>')
    # A crack or two from the rim inward.
    for _ in range(2):
        a = rng.uniform(0.2, 2.9)
        x0, y0 = 50 + math.cos(a) * 40, 54 + math.sin(a) * 30
        x1, y1 = 50 + math.cos(a) * 26, 54 + math.sin(a) * 19
        inner.append(f'<path d="M{x0:.1f},{y0:.1f} L{(x0 + x1) / 2 + rng.uniform(-3, 3):.1f},'
                     f'{(y0 + y1) / 2:.1f} L{x1:.1f},{y1:.1f}" fill="none" stroke="{P["gold_lo"]}" '
                     f'stroke-width="2" stroke-linecap="round" opacity="0.7"/>')
    out.append(f'<g clip-path="url(#gc)">{"".join(inner)}</g>')
    # One long glint along the top edge and a twinkle.
    out.append(f'<path d="M22,40 Q34,27 52,28" fill="none" stroke="#fffde0" stroke-width="5" '
               f'stroke-linecap="round" opacity="0.85"/>')
    out.append(sparkle(74, 33, 9, opacity=0.95))
    return defs, out


def gold(name, radius, seed, lumps):
    s = px(radius)
    defs, out = gold_art(seed, lumps)
    render(f"1_Sprites/Items/{name}", s, s, "\n".join(out), defs, view=(100, 100))


# ------------------------------------------------------------------ rocks
def rock(name, radius, seed):
    s = px(radius)
    rng = random.Random(seed)
    defs = rad("r", [(0, P["rock_hi"]), (0.5, P["rock"]), (1, P["rock_lo"])], cx=0.38, cy=0.3, r=0.8)
    pts = blob_points(50, 53, 41, 36, 9, 0.12, rng, phase=rng.uniform(0, 1))
    # flatten the bottom a little so it sits like a stone
    pts = [(x, min(y, 88)) for x, y in pts]
    body = smooth_path(pts, tension=0.35)
    out = [f'<path d="{body}" fill="url(#r)" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>']
    # lower shade band
    out.append(f'<clipPath id="rc"><path d="{body}"/></clipPath>')
    out.append(f'<ellipse cx="56" cy="86" rx="46" ry="18" fill="{P["rock_lo"]}" opacity="0.45" clip-path="url(#rc)"/>')
    # facets / cracks
    for _ in range(2):
        x, y = rng.uniform(35, 65), rng.uniform(40, 60)
        seg = [(x, y)]
        for _ in range(3):
            x += rng.uniform(-9, 9)
            y += rng.uniform(3, 9)
            seg.append((x, y))
        d = "M" + " L".join(f"{a:.1f},{b:.1f}" for a, b in seg)
        out.append(f'<path d="{d}" fill="none" stroke="{P["rock_lo"]}" stroke-width="2.4" stroke-linecap="round"/>')
    # speckles
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(5, 30)
        out.append(f'<circle cx="{50 + math.cos(a) * r:.1f}" cy="{55 + math.sin(a) * r * 0.8:.1f}" '
                   f'r="{rng.uniform(1.2, 2.6):.1f}" fill="#6c6761" opacity="0.7"/>')
    out.append(f'<ellipse cx="34" cy="33" rx="13" ry="6" fill="#ffffff" opacity="0.35" transform="rotate(-20 34 33)"/>')
    render(f"1_Sprites/Items/{name}", s, s, "\n".join(out), defs, view=(100, 100))


# --------------------------------------------------------------- diamonds
def gem_body(cut, light, mid, dark, deep):
    """Faceted gem in a 100x100 box; returns svg string."""
    out = []
    sw = 4
    if cut == "brilliant":
        crown = [(22, 30), (78, 30), (94, 46), (6, 46)]
        girdle_y = 46
        table = [(34, 30), (66, 30), (72, 46), (28, 46)]
        out.append(f'<path d="{poly([(22,30),(78,30),(94,46),(50,94),(6,46)])}" fill="{mid}" stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"/>')
        out.append(f'<path d="{poly(table)}" fill="{light}"/>')
        out.append(f'<path d="{poly([(6,46),(28,46),(50,94)])}" fill="{dark}"/>')
        out.append(f'<path d="{poly([(28,46),(72,46),(50,94)])}" fill="{mid}"/>')
        out.append(f'<path d="{poly([(72,46),(94,46),(50,94)])}" fill="{deep}"/>')
        out.append(f'<path d="{poly([(22,30),(34,30),(28,46),(6,46)])}" fill="{mid}"/>')
        out.append(f'<path d="{poly([(66,30),(78,30),(94,46),(72,46)])}" fill="{dark}"/>')
        out.append(f'<path d="M6,46 L94,46 M28,46 L50,94 L72,46 M34,30 L28,46 M66,30 L72,46" stroke="{OL}" stroke-width="1.6" fill="none" opacity="0.55"/>')
        out.append(f'<path d="{poly([(22,30),(78,30),(94,46),(50,94),(6,46)])}" fill="none" stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"/>')
    elif cut == "round":
        cx, cy, r = 50, 52, 40
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{mid}"/>')
        ring = [(cx + math.cos(a) * r, cy + math.sin(a) * r) for a in [i * math.pi / 4 - math.pi / 8 for i in range(8)]]
        inner = [(cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5) for a in [i * math.pi / 4 for i in range(8)]]
        shades = [light, mid, dark, deep, dark, mid, light, light]
        for i in range(8):
            a, b = ring[i], ring[(i + 1) % 8]
            out.append(f'<path d="{poly([a, b, inner[i]])}" fill="{shades[i]}"/>')
            out.append(f'<path d="{poly([inner[i], b, inner[(i + 1) % 8]])}" fill="{shades[(i + 3) % 8]}"/>')
        out.append(f'<path d="{poly(inner)}" fill="{light}"/>')
        out.append(f'<path d="{poly(inner)}" fill="none" stroke="{OL}" stroke-width="1.4" opacity="0.5"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{OL}" stroke-width="{sw}"/>')
    elif cut == "emerald":
        outer = [(26, 12), (74, 12), (88, 26), (88, 78), (74, 92), (26, 92), (12, 78), (12, 26)]
        inner = [(36, 28), (64, 28), (72, 36), (72, 68), (64, 76), (36, 76), (28, 68), (28, 36)]
        out.append(f'<path d="{poly(outer)}" fill="{mid}"/>')
        shades = [light, light, mid, dark, deep, dark, mid, light]
        for i in range(8):
            out.append(f'<path d="{poly([outer[i], outer[(i+1)%8], inner[(i+1)%8], inner[i]])}" fill="{shades[i]}"/>')
        out.append(f'<path d="{poly(inner)}" fill="{mid}"/>')
        out.append(f'<path d="M36,40 L64,40 M36,52 L64,52 M36,64 L64,64" stroke="{light}" stroke-width="2" opacity="0.6"/>')
        out.append(f'<path d="{poly(inner)}" fill="none" stroke="{OL}" stroke-width="1.4" opacity="0.5"/>')
        out.append(f'<path d="{poly(outer)}" fill="none" stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"/>')
    elif cut == "heart":
        d = "M50,90 C30,74 8,60 8,36 C8,20 20,10 32,10 C41,10 47,15 50,22 C53,15 59,10 68,10 C80,10 92,20 92,36 C92,60 70,74 50,90 Z"
        out.append(f'<clipPath id="hc"><path d="{d}"/></clipPath>')
        out.append(f'<path d="{d}" fill="{mid}"/>')
        g = 'clip-path="url(#hc)"'
        out.append(f'<path d="{poly([(0,0),(50,22),(30,48),(0,40)])}" fill="{light}" {g}/>')
        out.append(f'<path d="{poly([(50,22),(100,0),(100,40),(70,48)])}" fill="{mid}" {g}/>')
        out.append(f'<path d="{poly([(0,40),(30,48),(50,90),(0,100)])}" fill="{dark}" {g}/>')
        out.append(f'<path d="{poly([(100,40),(70,48),(50,90),(100,100)])}" fill="{deep}" {g}/>')
        out.append(f'<path d="{poly([(30,48),(50,22),(70,48),(50,90)])}" fill="{light}" opacity="0.8" {g}/>')
        out.append(f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"/>')
    return "\n".join(out)


DIAMONDS = [
    # name, cut, light, mid, dark, deep
    ("diamond_1", "brilliant", "#f2feff", "#9eefff", "#45c3e6", "#1f7fb0"),
    ("diamond_2", "round", "#ffe3f2", "#ff8ac8", "#e0449a", "#9c1e68"),
    ("diamond_3", "emerald", "#d9ffe0", "#5fe88a", "#20b356", "#0b6e34"),
    ("diamond_4", "heart", "#f1e2ff", "#b985ff", "#8047e0", "#4b1f9c"),
]


def diamond(name, cut, light, mid, dark, deep, radius=0.22):
    s = px(radius)
    body = gem_body(cut, light, mid, dark, deep)
    body += "\n" + sparkle(26, 22, 14) + "\n" + sparkle(80, 70, 8, opacity=0.9)
    render(f"1_Sprites/Items/{name}", s, s, body, view=(100, 100))


# ------------------------------------------------------------------ bag
def bag():
    s = px(0.32)
    defs = rad("b", [(0, "#f0d6a0"), (0.6, "#c99a58"), (1, "#8a6230")], cx=0.4, cy=0.4, r=0.7)
    sack = ("M36,30 C18,40 8,58 10,74 C12,90 30,96 50,96 C70,96 88,90 90,74 "
            "C92,58 82,40 64,30 Z")
    neck = "M38,31 C34,22 30,14 26,8 C36,12 42,10 50,6 C58,10 64,12 74,8 C70,14 66,22 62,31 Z"
    out = [
        f'<path d="{neck}" fill="#c99a58" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="{sack}" fill="url(#b)" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M34,30 Q50,38 66,30" fill="none" stroke="{P["red"]}" stroke-width="6" stroke-linecap="round"/>',
        f'<path d="M34,30 Q50,38 66,30" fill="none" stroke="{OL}" stroke-width="1.5" opacity="0.5"/>',
        f'<circle cx="50" cy="34" r="4" fill="{P["red"]}" stroke="{OL}" stroke-width="2"/>',
        f'<path d="M24,60 Q22,74 30,84" fill="none" stroke="#8a6230" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>',
        f'<ellipse cx="34" cy="52" rx="7" ry="10" fill="#fff4d8" opacity="0.45"/>',
        f'<text x="52" y="83" font-family="DejaVu Sans" font-weight="bold" font-size="44" text-anchor="middle" '
        f'fill="{P["gold"]}" stroke="{OL}" stroke-width="3" paint-order="stroke">?</text>',
    ]
    render("1_Sprites/Items/random_bag", s, s, "\n".join(out), defs, view=(100, 100))


# ------------------------------------------------------------------ bone
def bone():
    w, h = 80, 52
    defs = lin("bn", [(0, "#fffbef"), (0.6, "#efe3c4"), (1, "#c8b48a")])
    # a bone lying diagonally; knobs are circles merged with the shaft
    knob = lambda cx, cy: f'<circle cx="{cx}" cy="{cy}" r="11"/>'
    shape = (f'<g transform="rotate(-20 60 40)">'
             f'<rect x="26" y="32" width="68" height="16" rx="6"/>'
             + knob(22, 30) + knob(22, 50) + knob(98, 30) + knob(98, 50) + '</g>')
    out = [
        f'<g fill="{OL}" stroke="{OL}" stroke-width="9">{shape}</g>',
        f'<g fill="url(#bn)">{shape}</g>',
        f'<g transform="rotate(-20 60 40)"><path d="M30,36 L90,36" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
        f'<circle cx="19" cy="26" r="4" fill="#ffffff" opacity="0.8"/><circle cx="95" cy="26" r="4" fill="#ffffff" opacity="0.8"/></g>',
    ]
    render("1_Sprites/Items/bone", w, h, "\n".join(out), defs, view=(120, 78))


# ------------------------------------------------------------------ skull
def skull():
    s = px(0.26)
    defs = rad("sk", [(0, "#fffdf4"), (0.6, "#efe4c8"), (1, "#bfae88")], cx=0.4, cy=0.35, r=0.7)
    head = ("M50,8 C74,8 90,24 90,46 C90,60 84,68 76,72 L76,84 C76,90 70,94 64,94 L36,94 "
            "C30,94 24,90 24,84 L24,72 C16,68 10,60 10,46 C10,24 26,8 50,8 Z")
    out = [
        f'<path d="{head}" fill="url(#sk)" stroke="{OL}" stroke-width="4.5" stroke-linejoin="round"/>',
        f'<path d="M26,46 C26,36 42,36 44,46 C45,56 36,60 31,58 C27,56 26,52 26,46 Z" fill="#2b1a0e"/>',
        f'<path d="M74,46 C74,36 58,36 56,46 C55,56 64,60 69,58 C73,56 74,52 74,46 Z" fill="#2b1a0e"/>',
        f'<path d="M50,60 L45,70 L55,70 Z" fill="#2b1a0e"/>',
        f'<path d="M36,78 L36,92 M44,78 L44,93 M52,78 L52,93 M60,78 L60,92 M30,78 L68,78" stroke="{OL}" stroke-width="2.6" stroke-linecap="round" fill="none"/>',
        f'<ellipse cx="34" cy="22" rx="10" ry="5" fill="#ffffff" opacity="0.7" transform="rotate(-25 34 22)"/>',
        f'<circle cx="35" cy="44" r="2.5" fill="#ffe066" opacity="0.8"/><circle cx="65" cy="44" r="2.5" fill="#ffe066" opacity="0.8"/>',
    ]
    render("1_Sprites/Items/skull", s, s, "\n".join(out), defs, view=(100, 100))


# ------------------------------------------------------------------ fish
def fish():
    w, h = 88, 60
    defs = lin("fb", [(0, "#9fe2ff"), (0.55, "#3fa5e0"), (1, "#1f5f9a")])
    defs += lin("ff", [(0, "#ffb347"), (1, "#e0651a")])
    body = "M22,40 C34,16 70,10 98,24 C110,30 116,36 118,40 C116,44 110,50 98,56 C70,70 34,64 22,40 Z"
    tail = "M26,40 L4,18 C10,32 10,48 4,62 Z"
    out = [
        f'<path d="{tail}" fill="url(#ff)" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M58,20 C62,8 76,6 84,14 L80,22 Z" fill="url(#ff)" stroke="{OL}" stroke-width="3.5" stroke-linejoin="round"/>',
        f'<path d="{body}" fill="url(#fb)" stroke="{OL}" stroke-width="4.5" stroke-linejoin="round"/>',
        f'<path d="M40,50 C60,60 88,60 104,48 C90,62 60,66 40,50 Z" fill="#e8f8ff" opacity="0.6"/>',
        f'<path d="M88,24 C82,32 82,48 88,56" fill="none" stroke="{OL}" stroke-width="2.6" stroke-linecap="round"/>',
    ]
    for i, x in enumerate([50, 62, 74]):
        for y in ([34, 46] if i % 2 == 0 else [28, 40, 52]):
            out.append(f'<path d="M{x},{y - 5} Q{x + 6},{y} {x},{y + 5}" fill="none" stroke="#1f5f9a" stroke-width="1.8" opacity="0.7"/>')
    out += [
        f'<path d="M62,44 C66,54 74,56 78,52 L72,44 Z" fill="url(#ff)" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<circle cx="100" cy="34" r="6" fill="#ffffff" stroke="{OL}" stroke-width="2"/>',
        f'<circle cx="101.5" cy="34" r="3" fill="{OL}"/>',
        f'<path d="M112,44 Q108,46 104,45" fill="none" stroke="{OL}" stroke-width="2" stroke-linecap="round"/>',
        f'<ellipse cx="66" cy="26" rx="14" ry="3.5" fill="#ffffff" opacity="0.55" transform="rotate(-8 66 26)"/>',
    ]
    render("1_Sprites/Items/fish", w, h, "\n".join(out), defs, view=(122, 83))


# ------------------------------------------------------------------ TNT
def tnt():
    s = px(0.31)
    defs = lin("tr", [(0, "#ff6a4d"), (0.5, P["red"]), (1, "#a31d14")], 0, 0, 1, 1)
    out = [
        # fuse
        f'<path d="M56,24 C58,14 66,10 72,12" fill="none" stroke="{OL}" stroke-width="6" stroke-linecap="round"/>',
        f'<path d="M56,24 C58,14 66,10 72,12" fill="none" stroke="#d9c9a0" stroke-width="3" stroke-linecap="round"/>',
        sparkle(76, 10, 10, fill="#ffd23a"),
        sparkle(76, 10, 5, fill="#ffffff"),
        # box
        f'<rect x="10" y="24" width="80" height="70" rx="7" fill="url(#tr)" stroke="{OL}" stroke-width="4.5"/>',
        f'<rect x="16" y="30" width="68" height="58" rx="4" fill="none" stroke="#8e1a14" stroke-width="3"/>',
        f'<path d="M16,30 L84,88 M84,30 L16,88" stroke="#8e1a14" stroke-width="3" opacity="0.45"/>',
        f'<rect x="12" y="46" width="76" height="26" fill="#fff3d0" stroke="{OL}" stroke-width="3"/>',
        f'<text x="50" y="67.5" font-family="DejaVu Sans" font-weight="bold" font-size="22" text-anchor="middle" fill="{P["red_lo"]}">TNT</text>',
        f'<rect x="16" y="28" width="30" height="6" rx="3" fill="#ffffff" opacity="0.45"/>',
    ]
    for x, y in [(17, 31), (83, 31), (17, 87), (83, 87)]:
        out.append(f'<circle cx="{x}" cy="{y}" r="2.3" fill="{OL}"/>')
    render("1_Sprites/Items/tnt", s, s, "\n".join(out), defs, view=(100, 100))


def shadows(names):
    """Half-buried-in-darkness twins: near-black silhouette keeping a hint of detail."""
    for n in names:
        src = f"{RES}/1_Sprites/Items/{n}.png"
        dst_rel = f"1_Sprites/Items_shadow/Black_{n}"
        dst = f"{RES}/{dst_rel}.png"
        import os
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        magick(src, "-channel", "RGB", "-modulate", "100,30", "-fill", "#0b0806", "-colorize", "82%",
               "+channel", "-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:color-type=6", dst)
        note(dst_rel)


def main():
    gold("gold_1", 0.25, 11, 7)
    gold("gold_2", 0.40, 23, 8)
    gold("gold_3", 0.70, 37, 10)
    for i, r in enumerate([0.30, 0.42, 0.52, 0.65]):
        rock(f"rock_{i + 1}", r, 100 + i * 7)
    for d in DIAMONDS:
        diamond(*d)
    bag()
    bone()
    skull()
    fish()
    tnt()
    names = ["gold_1", "gold_2", "gold_3", "rock_1", "rock_2", "rock_3", "rock_4",
             "diamond_1", "diamond_2", "diamond_3", "diamond_4", "random_bag", "bone", "skull", "fish", "tnt"]
    shadows(names)
    write_manifest("items")


if __name__ == "__main__":
    main()
