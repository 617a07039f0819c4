#!/usr/bin/env python3
"""Support item icons for the shop (110 x 110 px): bomb, clock, gold water,
diamond water, speed zipper, rock book and lucky clover."""
import math

from svgkit import PALETTE as P, render, lin, rad, poly, sparkle, smooth_path, write_manifest
from gen_effects import clock_face, bomb_shape
from gen_items import gem_body

OL = P["outline"]
S = 110
SUP = "1_Sprites/Support"


def bomb():
    defs, b = bomb_shape(48, 62, 34)
    render(f"{SUP}/bomb", S, S, b, defs, view=(110, 110))


def clock():
    defs, face = clock_face(55, 60, 38)
    render(f"{SUP}/clock", S, S, face, defs, view=(110, 110))


def flask(name, liquid, liquid_hi, emblem):
    defs = lin("lq", [(0, liquid_hi), (1, liquid)])
    defs += lin("gl", [(0, "#ffffff", 0.55), (0.5, "#ffffff", 0.1), (1, "#ffffff", 0.3)], 0, 0, 1, 0)
    body = "M44,30 L44,46 C24,54 16,70 18,84 C20,100 36,106 55,106 C74,106 90,100 92,84 C94,70 86,54 66,46 L66,30 Z"
    liquid_d = "M14,64 C30,58 42,68 55,64 C68,60 80,58 96,64 L96,110 L14,110 Z"
    out = [f'<clipPath id="fl"><path d="{body}"/></clipPath>',
           f'<path d="{body}" fill="#e8f6ff" opacity="0.45"/>',
           f'<path d="{liquid_d}" fill="url(#lq)" clip-path="url(#fl)"/>',
           f'<circle cx="40" cy="86" r="3" fill="#ffffff" opacity="0.7"/><circle cx="62" cy="92" r="2" fill="#ffffff" opacity="0.7"/>'
           f'<circle cx="70" cy="80" r="2.5" fill="#ffffff" opacity="0.6"/>',
           f'<path d="{body}" fill="url(#gl)"/>',
           f'<path d="{body}" fill="none" stroke="{OL}" stroke-width="5" stroke-linejoin="round"/>',
           f'<rect x="40" y="26" width="30" height="8" rx="3" fill="#d9e6ee" stroke="{OL}" stroke-width="3.5"/>',
           f'<path d="M45,26 L46,10 C46,6 64,6 64,10 L65,26 Z" fill="{P["wood"]}" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>',
           f'<path d="M28,64 C26,72 26,80 30,88" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.8"/>',
           emblem]
    render(f"{SUP}/{name}", S, S, "\n".join(out), defs, view=(110, 110))


def gold_water():
    emb = (f'<ellipse cx="55" cy="80" rx="14" ry="10" fill="{P["gold"]}" stroke="{OL}" stroke-width="3"/>'
           f'<ellipse cx="51" cy="77" rx="4" ry="2.5" fill="#fffbd0"/>' + sparkle(86, 40, 11) + sparkle(24, 48, 7))
    flask("gold", "#e08a0a", "#ffe45a", emb)


def diamond_water():
    gem = gem_body("brilliant", "#f2feff", "#9eefff", "#45c3e6", "#1f7fb0")
    emb = f'<g transform="translate(41,68) scale(0.28)">{gem}</g>' + sparkle(86, 40, 11) + sparkle(24, 48, 7)
    flask("diamond", "#c0308a", "#ff8ad0", emb)


def zipper():
    defs = lin("zb", [(0, "#fff7a0"), (0.5, "#ffd21e"), (1, "#f08a0a")])
    bolt = "M62,6 L24,60 L50,60 L40,104 L88,42 L60,42 L74,6 Z"
    out = []
    for i, y in enumerate((34, 56, 78)):
        out.append(f'<path d="M{6 + i * 2},{y} L{26 - i * 4},{y}" stroke="{OL}" stroke-width="9" stroke-linecap="round"/>'
                   f'<path d="M{6 + i * 2},{y} L{26 - i * 4},{y}" stroke="#bfeaff" stroke-width="4" stroke-linecap="round"/>')
    out += [f'<path d="{bolt}" fill="url(#zb)" stroke="{OL}" stroke-width="5.5" stroke-linejoin="round"/>',
            f'<path d="M60,14 L34,52 L44,52" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>',
            sparkle(94, 16, 10), sparkle(92, 86, 7)]
    render(f"{SUP}/zipper", S, S, "\n".join(out), defs, view=(110, 110))


def book():
    defs = lin("cv", [(0, "#5aa25a"), (1, "#2f6e34")])
    defs += rad("rk", [(0, P["rock_hi"]), (1, P["rock_lo"])], cx=0.35, cy=0.3, r=0.8)
    out = [
        f'<path d="M20,22 L86,14 L92,90 L26,98 Z" fill="#f3ead2" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M24,28 L88,20 L94,96 L30,104 Z" fill="#e0d3ae" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>',
        f'<path d="M14,18 L80,10 L86,88 L20,96 Z" fill="url(#cv)" stroke="{OL}" stroke-width="5" stroke-linejoin="round"/>',
        f'<path d="M22,19 L26,95" stroke="#1f4a24" stroke-width="5"/>',
        f'<path d="M32,22 L74,17 L78,70 L36,75 Z" fill="none" stroke="{P["gold"]}" stroke-width="3" stroke-linejoin="round"/>',
        f'<path d="{smooth_path([(42, 50), (50, 36), (64, 34), (70, 48), (64, 60), (48, 62)])}" fill="url(#rk)" stroke="{OL}" stroke-width="3.5"/>',
        f'<path d="M52,44 L58,50 L56,56" stroke="{P["rock_lo"]}" stroke-width="2" fill="none"/>',
        f'<rect x="40" y="80" width="36" height="5" rx="2.5" fill="{P["gold"]}" opacity="0.9" transform="rotate(-5 58 82)"/>',
        sparkle(92, 16, 10),
    ]
    render(f"{SUP}/book", S, S, "\n".join(out), defs, view=(110, 110))


def lucky():
    defs = rad("lf", [(0, "#b8f27a"), (0.7, "#4cbb2a"), (1, "#2a7a16")], cx=0.5, cy=0.5, r=0.6)
    out = [f'<path d="M55,58 C58,76 66,90 80,102" fill="none" stroke="{OL}" stroke-width="10" stroke-linecap="round"/>'
           f'<path d="M55,58 C58,76 66,90 80,102" fill="none" stroke="#3a9a1a" stroke-width="5" stroke-linecap="round"/>']
    for i in range(4):
        a = 45 + i * 90
        # heart-shaped leaf pointing outward from the centre
        leaf = "M0,0 C-6,-10 -26,-14 -26,-28 C-26,-38 -14,-42 -7,-36 C-3,-33 0,-30 0,-28 C0,-30 3,-33 7,-36 C14,-42 26,-38 26,-28 C26,-14 6,-10 0,0 Z"
        out.append(f'<g transform="translate(55,52) rotate({a})"><path d="{leaf}" fill="url(#lf)" stroke="{OL}" stroke-width="4.5" stroke-linejoin="round"/>'
                   f'<path d="M0,-4 L0,-26" stroke="#2a7a16" stroke-width="2" opacity="0.7"/></g>')
    out.append(f'<circle cx="55" cy="52" r="5" fill="#3a9a1a" stroke="{OL}" stroke-width="2.5"/>')
    out.append(f'<ellipse cx="30" cy="30" rx="6" ry="3.5" fill="#ffffff" opacity="0.6" transform="rotate(-45 30 30)"/>')
    out.append(sparkle(94, 18, 10) + sparkle(14, 88, 7))
    render(f"{SUP}/lucky", S, S, "\n".join(out), defs, view=(110, 110))


def main():
    bomb()
    clock()
    gold_water()
    diamond_water()
    zipper()
    book()
    lucky()
    write_manifest("support")


if __name__ == "__main__":
    main()
