"""Small helpers shared by the Tarnwick sprite generators.

Every sprite is written as SVG text and rasterised with rsvg-convert at the
exact pixel size the game draws it at.  Colours live in PALETTE so a
maintainer can retune the look in one place.
"""
import math
import os
import subprocess
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")
BUILD = os.path.join(tempfile.gettempdir(), "tarnwick_svg")

# Shared cartoon palette.
PALETTE = {
    "outline": "#2b1a0e",
    "gold_hi": "#fff6a8",
    "gold": "#ffcc2e",
    "gold_mid": "#f2a516",
    "gold_lo": "#b86a08",
    "rock_hi": "#c9c4bd",
    "rock": "#8f8a84",
    "rock_lo": "#5a5550",
    "wood_hi": "#d9a066",
    "wood": "#a8683a",
    "wood_lo": "#6e3f1f",
    "rope": "#b8864b",
    "steel_hi": "#eef2f6",
    "steel": "#9aa6b2",
    "steel_lo": "#55606c",
    "red": "#e23a2c",
    "red_lo": "#8e1a14",
    "skin": "#f5c28e",
    "skin_lo": "#d08e5c",
}

MANIFEST = []  # every resource path written this run (without extension)


def svg_doc(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def render(rel_path, w, h, body, defs="", view=None):
    """Write body as SVG and rasterise it to resources/<rel_path>.png.

    view: optional (vw, vh) to draw in a virtual coordinate system that is
    scaled to the w x h output, so shapes can be authored at a fixed size.
    """
    vw, vh = view if view else (w, h)
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {vw} {vh}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )
    out_png = os.path.join(RES, rel_path + ".png")
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    svg_path = os.path.join(BUILD, rel_path + ".svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(svg)
    subprocess.run(
        ["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", out_png, svg_path],
        check=True,
    )
    MANIFEST.append(rel_path)
    return out_png


def note(rel_path):
    MANIFEST.append(rel_path)


def magick(*args):
    subprocess.run(["convert", *args], check=True)


def write_manifest(name):
    """Each generator writes its own partial list; generate.sh merges them."""
    d = os.path.join(BUILD, "manifest")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".txt"), "w") as f:
        for p in MANIFEST:
            f.write(p + "\n")


# ---------------------------------------------------------------- gradients
def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
        for o, c, a in [(st + (None,))[:3] for st in stops]
    )
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
        for o, c, a in [(st + (None,))[:3] for st in stops]
    )
    return (
        f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}</radialGradient>'
    )


# ------------------------------------------------------------------ shapes
def blob_points(cx, cy, rx, ry, n, jitter, rng, phase=0.0):
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1.0 + rng.uniform(-jitter, jitter)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def smooth_path(pts, closed=True, tension=0.5):
    """Catmull-Rom spline through pts as an SVG path string."""
    n = len(pts)
    if n < 3:
        return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts)
    d = f"M{pts[0][0]:.2f},{pts[0][1]:.2f}"
    rng_ = range(n) if closed else range(n - 1)
    for i in rng_:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += f" C{c1[0]:.2f},{c1[1]:.2f} {c2[0]:.2f},{c2[1]:.2f} {p2[0]:.2f},{p2[1]:.2f}"
    if closed:
        d += " Z"
    return d


def poly(pts):
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def sparkle(cx, cy, r, fill="#ffffff", opacity=1.0):
    """Four-point twinkle star."""
    k = r * 0.22
    d = (
        f"M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} "
        f"Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r} Z"
    )
    return f'<path d="{d}" fill="{fill}" opacity="{opacity}"/>'
