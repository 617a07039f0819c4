#!/usr/bin/env python3
"""The application icon for the desktop's menus: the claw on its rope over a
gold nugget, in a rounded tile of sky and earth. Written as a scalable SVG and
as PNGs at the desktop's sizes, into packaging/icons/ (not game content)."""
import os
import subprocess

from svgkit import PALETTE as P, ROOT, BUILD, svg_doc, lin
from gen_hook import claw_art
from gen_items import gold_art

OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = [32, 48, 64, 128, 256, 512]
OL = P["outline"]
V = 512  # the SVG's own units


def icon():
    defs = lin("sky", [(0, "#7cc6f2"), (1, "#d4efff")])
    defs += lin("soil", [(0, P["wood"]), (1, "#3e2413")])
    gdefs, nugget = gold_art(23, 8)
    cdefs, claw = claw_art(closed=False)
    tile = "M96,16 H416 A80,80 0 0 1 496,96 V416 A80,80 0 0 1 416,496 H96 A80,80 0 0 1 16,416 V96 A80,80 0 0 1 96,16 Z"
    out = [f'<clipPath id="tile"><path d="{tile}"/></clipPath>',
           '<g clip-path="url(#tile)">',
           '<rect width="512" height="150" fill="url(#sky)"/>',
           '<rect y="150" width="512" height="362" fill="url(#soil)"/>',
           f'<rect y="146" width="512" height="16" fill="{P["wood_hi"]}"/>',
           # the rope from the winch above the tile down to the claw's ring
           f'<path d="M256,-10 V118" stroke="{OL}" stroke-width="22" stroke-linecap="round"/>',
           f'<path d="M256,-10 V118" stroke="{P["rope"]}" stroke-width="12" stroke-linecap="round"/>',
           # the claw, reaching over the nugget
           f'<g transform="translate(101,100) scale(3.1)">{"".join(claw)}</g>',
           f'<g transform="translate(141,246) scale(2.3)">{"".join(nugget)}</g>',
           '</g>',
           f'<path d="{tile}" fill="none" stroke="{OL}" stroke-width="10"/>']
    return svg_doc(V, V, "\n".join(out), defs + gdefs + cdefs)


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(BUILD, exist_ok=True)
    svg = os.path.join(OUT, "tarnwick.svg")
    with open(svg, "w") as f:
        f.write(icon())
    for size in SIZES:
        png = os.path.join(OUT, f"tarnwick-{size}.png")
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", "-o", png, svg],
                       check=True)


if __name__ == "__main__":
    main()
