#!/usr/bin/env python3
"""The winch on the ground ledge and the miner who works it.

All frames share one canvas (180 x 168 px, 1.41 x 1.31 world units) and one
anchor: the bottom edge is the ground line and the rope leaves the drum at
the horizontal centre.  Frames: idle_0/1 (breathing), push_0..3 (turning
the crank a quarter turn per frame), yeah_0/1 (cheering, arms up).

Two looks: player 1's miner (red shirt, blue overalls, yellow hat) in
1_Sprites/Winch, also the one-player miner, and player 2's (blue shirt, green
overalls, white hat) in 1_Sprites/Winch/P2, so the two are told apart at a
glance in a two-player match.
"""
import math

from svgkit import PALETTE as P, render, lin, rad, write_manifest

OL = P["outline"]
W, H = 180, 168
DRUM_X, DRUM_Y = 90, 112  # rope origin (drum axle)
CRANK_R = 15

LOOKS = {
    "1_Sprites/Winch": dict(shirt=P["red"], shirt_back="#c53a2c", legs=("#3d5a9e", "#34508f"),
                            bib="#3d5a9e", pocket="#2f4a85",
                            hat=("#fff08a", P["gold"], "#d98a0a"), band="#e8a412"),
    "1_Sprites/Winch/P2": dict(shirt="#2f7fd6", shirt_back="#2566b0", legs=("#3f7a3a", "#366b32"),
                               bib="#3f7a3a", pocket="#2f5e2b",
                               hat=("#ffffff", "#d5dde6", "#98a6b4"), band="#7d8c9c"),
}
FOLDER = "1_Sprites/Winch"
LOOK = LOOKS[FOLDER]


def limb(points, colour, width):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="{width + 5}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def hand(x, y):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5.5" fill="{P["skin"]}" stroke="{OL}" stroke-width="2.5"/>'


def elbow(sx, sy, hx, hy, bend, length=34):
    """Two-bone arm: elbow pushed to one side of the shoulder-hand line."""
    mx, my = (sx + hx) / 2, (sy + hy) / 2
    dx, dy = hx - sx, hy - sy
    dist = math.hypot(dx, dy) or 1
    half = length / 2
    off = math.sqrt(max(half * half - (dist / 2) ** 2, 0)) * bend
    nx, ny = -dy / dist, dx / dist
    return mx + nx * off, my + ny * off


def winch(crank_angle):
    out = []
    # ground shadow
    out.append(f'<ellipse cx="100" cy="{H - 3}" rx="78" ry="5" fill="#000000" opacity="0.25"/>')
    # A-frame legs
    for x0, x1 in ((52, 80), (128, 100)):
        out.append(f'<path d="M{x0},{H - 4} L{x1},{DRUM_Y - 26}" stroke="{OL}" stroke-width="13" stroke-linecap="round"/>')
        out.append(f'<path d="M{x0},{H - 4} L{x1},{DRUM_Y - 26}" stroke="url(#wood)" stroke-width="8" stroke-linecap="round"/>')
    out.append(f'<rect x="44" y="{H - 12}" width="92" height="10" rx="3" fill="url(#wood)" stroke="{OL}" stroke-width="3"/>')
    # drum
    out.append(f'<rect x="{DRUM_X - 30}" y="{DRUM_Y - 16}" width="60" height="32" rx="6" fill="url(#drum)" stroke="{OL}" stroke-width="3.5"/>')
    for i in range(6):
        x = DRUM_X - 26 + i * 10.4
        out.append(f'<path d="M{x:.1f},{DRUM_Y - 14} q4,14 0,28" stroke="#7a5228" stroke-width="2" fill="none"/>')
    out.append(f'<rect x="{DRUM_X - 34}" y="{DRUM_Y - 20}" width="7" height="40" rx="2" fill="{P["steel"]}" stroke="{OL}" stroke-width="2.5"/>')
    out.append(f'<rect x="{DRUM_X + 27}" y="{DRUM_Y - 20}" width="7" height="40" rx="2" fill="{P["steel"]}" stroke="{OL}" stroke-width="2.5"/>')
    # rope leaving the drum downward (origin of the hook rope)
    out.append(f'<rect x="{DRUM_X - 2.5}" y="{DRUM_Y + 10}" width="5" height="{H - DRUM_Y - 10}" fill="{P["rope"]}" stroke="{OL}" stroke-width="1.5"/>')
    return "\n".join(out)


def crank(angle):
    cx, cy = DRUM_X + 34, DRUM_Y
    hx, hy = cx + math.cos(angle) * CRANK_R, cy + math.sin(angle) * CRANK_R
    s = (f'<path d="M{cx},{cy} L{hx:.1f},{hy:.1f}" stroke="{OL}" stroke-width="8" stroke-linecap="round"/>'
         f'<path d="M{cx},{cy} L{hx:.1f},{hy:.1f}" stroke="{P["steel"]}" stroke-width="4" stroke-linecap="round"/>'
         f'<circle cx="{cx}" cy="{cy}" r="5" fill="{P["steel_hi"]}" stroke="{OL}" stroke-width="2.5"/>'
         f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="4" fill="{P["red"]}" stroke="{OL}" stroke-width="2"/>')
    return s, (hx, hy)


def miner(dy=0.0, chest=0.0, hands=None, mouth="smile", lean=0.0, arms_behind=False):
    """Miner standing right of the winch, facing left. hands: ((x,y),(x,y)) or None."""
    bx = 154 + lean
    hip_y = 136 + dy
    sh_y = 98 + dy
    out = []
    # legs + boots
    out.append(limb([(bx - 6, hip_y), (bx - 9, H - 10)], LOOK["legs"][0], 10))
    out.append(limb([(bx + 8, hip_y), (bx + 10, H - 10)], LOOK["legs"][1], 10))
    out.append(f'<path d="M{bx - 20},{H - 3} q2,-10 14,-10 l4,0 l0,10 Z" fill="#4a2e18" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    out.append(f'<path d="M{bx + 2},{H - 3} q2,-10 12,-10 l6,0 l0,10 Z" fill="#4a2e18" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    # back arm (behind body)
    arm_back = None
    arm_front = None
    shoulder_b = (bx + 8, sh_y + 6)
    shoulder_f = (bx - 8, sh_y + 6)
    if hands:
        arm_back, arm_front = hands
    else:
        arm_back = (bx + 16, hip_y - 4)
        arm_front = (bx - 16, hip_y - 4)
    arm_insert = len(out)
    eb = elbow(*shoulder_b, *arm_back, 1)
    out.append(limb([shoulder_b, eb, arm_back], LOOK["shirt_back"], 8))
    out.append(hand(*arm_back))
    # torso: red shirt with blue overalls bib
    w = 19 + chest
    out.append(f'<path d="M{bx - w},{sh_y + 4} Q{bx},{sh_y - 6} {bx + w},{sh_y + 4} L{bx + w - 2},{hip_y + 4} '
               f'Q{bx},{hip_y + 10} {bx - w + 2},{hip_y + 4} Z" fill="{LOOK["shirt"]}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
    out.append(f'<path d="M{bx - 13},{sh_y + 16} L{bx + 13},{sh_y + 16} L{bx + w - 2},{hip_y + 4} Q{bx},{hip_y + 10} {bx - w + 2},{hip_y + 4} Z" '
               f'fill="{LOOK["bib"]}" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    out.append(f'<path d="M{bx - 12},{sh_y + 16} L{bx - 15},{sh_y + 2} M{bx + 12},{sh_y + 16} L{bx + 15},{sh_y + 2}" stroke="{LOOK["bib"]}" stroke-width="4"/>')
    out.append(f'<circle cx="{bx - 9}" cy="{sh_y + 19}" r="2" fill="{P["gold"]}"/><circle cx="{bx + 9}" cy="{sh_y + 19}" r="2" fill="{P["gold"]}"/>')
    out.append(f'<rect x="{bx - 6}" y="{sh_y + 22}" width="12" height="8" rx="1.5" fill="{LOOK["pocket"]}"/>')
    # head
    hx, hy = bx - 2, sh_y - 18
    out.append(f'<circle cx="{hx}" cy="{hy}" r="17" fill="{P["skin"]}" stroke="{OL}" stroke-width="3"/>')
    out.append(f'<circle cx="{hx + 15}" cy="{hy + 2}" r="4.5" fill="{P["skin"]}" stroke="{OL}" stroke-width="2.5"/>')
    # beard
    out.append(f'<path d="M{hx - 16},{hy + 2} Q{hx - 14},{hy + 22} {hx},{hy + 22} Q{hx + 12},{hy + 20} {hx + 12},{hy + 8} '
               f'Q{hx},{hy + 12} {hx - 16},{hy + 2} Z" fill="#7a4a24" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>')
    # eye, nose, mustache, mouth (facing left)
    out.append(f'<ellipse cx="{hx - 6}" cy="{hy - 4}" rx="4" ry="4.6" fill="#ffffff" stroke="{OL}" stroke-width="1.5"/>')
    out.append(f'<ellipse cx="{hx - 7.5}" cy="{hy - 3.5}" rx="2.2" ry="2.9" fill="{OL}"/>')
    out.append(f'<path d="M{hx - 11},{hy - 10.5} q5,-2.5 10,0" stroke="#5e3618" stroke-width="2.2" fill="none" stroke-linecap="round"/>')
    if mouth == "open":
        out.append(f'<ellipse cx="{hx - 8}" cy="{hy + 12}" rx="5" ry="5.5" fill="#6b1a12" stroke="{OL}" stroke-width="2"/>')
        out.append(f'<path d="M{hx - 2},{hy - 10} q-5,-3 -10,-1" stroke="{OL}" stroke-width="2" fill="none" stroke-linecap="round"/>')
    out.append(f'<path d="M{hx - 20},{hy + 7} Q{hx - 12},{hy + 3} {hx - 3},{hy + 8} Q{hx - 10},{hy + 11} {hx - 20},{hy + 7} Z" fill="#5e3618" stroke="{OL}" stroke-width="2"/>')
    out.append(f'<ellipse cx="{hx - 16}" cy="{hy + 2}" rx="6" ry="5" fill="#f0a878" stroke="{OL}" stroke-width="2.5"/>')
    out.append(f'<circle cx="{hx - 4}" cy="{hy + 4}" r="3" fill="#ff8a7a" opacity="0.55"/>')
    # hard hat with lamp
    out.append('<g transform="translate(0,-4)">')
    out.append(f'<path d="M{hx - 19},{hy - 6} Q{hx - 18},{hy - 26} {hx + 1},{hy - 27} Q{hx + 19},{hy - 26} {hx + 19},{hy - 6} Z" '
               f'fill="url(#hat)" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
    out.append(f'<rect x="{hx - 24}" y="{hy - 8}" width="46" height="6" rx="3" fill="{LOOK["band"]}" stroke="{OL}" stroke-width="2.5"/>')
    out.append(f'<rect x="{hx - 22}" y="{hy - 22}" width="9" height="10" rx="2" fill="{P["steel"]}" stroke="{OL}" stroke-width="2"/>')
    out.append(f'<circle cx="{hx - 22}" cy="{hy - 17}" r="3.6" fill="#fffbd0" stroke="{OL}" stroke-width="1.5"/>')
    out.append(f'<path d="M{hx - 4},{hy - 22} Q{hx + 4},{hy - 25} {hx + 10},{hy - 20}" stroke="#fff7c0" stroke-width="2.5" fill="none" stroke-linecap="round" opacity="0.8"/>')
    out.append('</g>')
    # front arm (behind the head when raised)
    ef = elbow(*shoulder_f, *arm_front, -1)
    front = limb([shoulder_f, ef, arm_front], LOOK["shirt"], 8) + hand(*arm_front)
    if arms_behind:
        out.insert(arm_insert, front)
    else:
        out.append(front)
    return "\n".join(out)


def defs():
    d = lin("wood", [(0, P["wood_hi"]), (0.5, P["wood"]), (1, P["wood_lo"])], 0, 0, 1, 0)
    d += lin("drum", [(0, "#e0b070"), (0.5, "#b07a40"), (1, "#6e4520")])
    hi, mid, lo = LOOK["hat"]
    d += lin("hat", [(0, hi), (0.6, mid), (1, lo)])
    return d


def frame(name, crank_angle, **miner_kw):
    c, handle = crank(crank_angle)
    hands = miner_kw.pop("hands", "crank")
    if hands == "crank":
        hands = ((handle[0] + 3, handle[1] + 1), handle)
    body = winch(crank_angle) + "\n" + c + "\n" + miner(hands=hands, **miner_kw)
    render(f"{FOLDER}/{name}", W, H, body, defs())


def frames():
    rest = math.radians(60)
    frame("idle_0", rest, dy=0, chest=0, hands=None)
    frame("idle_1", rest, dy=1.2, chest=1.2, hands=None)
    for i in range(4):
        a = math.radians(-90 + 90 * i)
        frame(f"push_{i}", a, dy=(1.5 if i % 2 else 0), lean=-3 + math.cos(a) * 2)
    up = lambda lift: ((173, 44 - lift), (126, 46 - lift))
    frame("yeah_0", rest, dy=0, hands=up(0), mouth="open", arms_behind=True)
    frame("yeah_1", rest, dy=-5, hands=up(8), mouth="open", arms_behind=True)


def main():
    global LOOK, FOLDER
    for FOLDER, LOOK in LOOKS.items():
        frames()
    write_manifest("winch")


if __name__ == "__main__":
    main()
