#!/usr/bin/env python3
"""The grabbing claw (open and closed) and the rope tile.

The claw image's pivot is its top centre: the rope attaches to the ring at
(width/2, 0).  Drawn at 128 px per world unit (60 px ~ 0.47 units).
"""
from svgkit import PALETTE as P, render, lin, rad, write_manifest

OL = P["outline"]
S = 60  # output pixels (square)


def prong(side, closed):
    """One curved steel prong; side = -1 (left) or +1 (right). 100x100 box."""
    # shoulder at the hub, tip curls inward
    if closed:
        pts = f"M{50 + side * 8},30 C{50 + side * 30},40 {50 + side * 30},70 {50 + side * 6},88"
    else:
        pts = f"M{50 + side * 8},30 C{50 + side * 44},36 {50 + side * 46},70 {50 + side * 26},90"
    return pts


def claw_art(closed):
    """The claw in a 100 x 100 box, its ring at (50, 9): its gradients and its SVG elements."""
    defs = lin("st", [(0, P["steel_hi"]), (0.5, P["steel"]), (1, P["steel_lo"])], 0, 0, 1, 0)
    defs += rad("hub", [(0, P["steel_hi"]), (0.6, P["steel"]), (1, P["steel_lo"])], cx=0.35, cy=0.35, r=0.7)
    out = []
    for side in (-1, 1):
        d = prong(side, closed)
        out.append(f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="17" stroke-linecap="round"/>')
    for side in (-1, 1):
        d = prong(side, closed)
        out.append(f'<path d="{d}" fill="none" stroke="url(#st)" stroke-width="10" stroke-linecap="round"/>')
        out.append(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.55" transform="translate({-side * 1.5},-1.5)"/>')
    # tips: little barbs pointing inward
    for side in (-1, 1):
        tx, ty = (50 + side * 6, 88) if closed else (50 + side * 26, 90)
        out.append(f'<path d="M{tx},{ty} l{-side * 9},-5 l{side * 3},9 Z" fill="{P["steel_lo"]}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
    # ring at the top (pivot) and hub
    out.append(f'<circle cx="50" cy="9" r="7" fill="none" stroke="{OL}" stroke-width="8"/>')
    out.append(f'<circle cx="50" cy="9" r="7" fill="none" stroke="{P["steel"]}" stroke-width="3.5"/>')
    out.append(f'<rect x="44" y="14" width="12" height="14" rx="3" fill="{P["steel_lo"]}" stroke="{OL}" stroke-width="3"/>')
    out.append(f'<circle cx="50" cy="33" r="13" fill="url(#hub)" stroke="{OL}" stroke-width="4"/>')
    out.append(f'<circle cx="50" cy="33" r="4" fill="{P["steel_lo"]}" stroke="{OL}" stroke-width="2"/>')
    out.append(f'<ellipse cx="45" cy="27" rx="4" ry="2.5" fill="#ffffff" opacity="0.8"/>')
    return defs, out


def claw(name, closed):
    defs, out = claw_art(closed)
    render(f"1_Sprites/Hook/{name}", S, S, "\n".join(out), defs, view=(100, 100))


def rope():
    # 8x8 tile: twisted strands as diagonal bands, period 8 so it tiles both ways
    out = [f'<rect width="8" height="8" fill="{P["rope"]}"/>']
    for off in (-8, 0, 8):
        out.append(f'<path d="M{off},8 L{off + 8},0" stroke="#7a5228" stroke-width="2.2"/>')
        out.append(f'<path d="M{off - 2},8 L{off + 6},0" stroke="#dcb276" stroke-width="1.1" opacity="0.9"/>')
    render("1_Sprites/Hook/rope", 8, 8, "\n".join(out))


def main():
    claw("claw_free", closed=False)
    claw("claw_used", closed=True)
    rope()
    write_manifest("hook")


if __name__ == "__main__":
    main()
