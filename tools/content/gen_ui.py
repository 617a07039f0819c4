#!/usr/bin/env python3
"""User-interface pictures: panels, buttons, icons, stars, bars, boards,
level buttons, the logo and the gem packs of the store.

UI pictures are drawn stretched to their on-screen rectangle, so each is
produced at its natural size in canvas pixels (720 x 1280 canvas).
"""
import math
import random

from svgkit import PALETTE as P, render, lin, rad, poly, star_points, sparkle, smooth_path, write_manifest
from gen_items import gem_body
from gen_effects import clock_face

OL = P["outline"]
UI = "1_Sprites/UI"
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


# ----------------------------------------------------------------- panels
def panel(name, w, h):
    m = 10  # margin for the drop shadow
    frame = 34
    defs = lin("wf", [(0, "#c98a4e"), (0.5, "#a0622f"), (1, "#7a4520")])
    defs += lin("in", [(0, "#fff4dc"), (1, "#f0d9aa")])
    defs += lin("ish", [(0, "#000000", 0.22), (0.08, "#000000", 0)])
    out = [f'<rect x="{m}" y="{m + 8}" width="{w - 2 * m}" height="{h - 2 * m}" rx="44" fill="#000000" opacity="0.3"/>',
           f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m - 6}" rx="44" fill="url(#wf)" stroke="{OL}" stroke-width="6"/>']
    # wood grain on the frame
    rng = random.Random(w * 7 + h)
    grain = []
    for i in range(18):
        y = m + 12 + i * (h - 2 * m - 30) / 17
        pts = [(m + 10 + k * (w - 2 * m - 20) / 6, y + rng.uniform(-4, 4)) for k in range(7)]
        grain.append(f'<path d="{smooth_path(pts, closed=False)}" fill="none" stroke="#6e3f1f" stroke-width="2" opacity="0.35"/>')
    out.append(f'<clipPath id="fc"><rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m - 6}" rx="44"/></clipPath>')
    out.append(f'<g clip-path="url(#fc)">{"".join(grain)}</g>')
    out.append(f'<rect x="{m + 8}" y="{m + 6}" width="{w - 2 * m - 16}" height="12" rx="6" fill="#ffffff" opacity="0.18"/>')
    ix, iy, iw, ih = m + frame, m + frame, w - 2 * (m + frame), h - 2 * (m + frame) - 6
    out.append(f'<rect x="{ix}" y="{iy}" width="{iw}" height="{ih}" rx="24" fill="url(#in)" stroke="{OL}" stroke-width="4"/>')
    out.append(f'<rect x="{ix}" y="{iy}" width="{iw}" height="{ih}" rx="24" fill="url(#ish)"/>')
    for x, y in [(m + 18, m + 18), (w - m - 18, m + 18), (m + 18, h - m - 24), (w - m - 18, h - m - 24)]:
        out.append(f'<circle cx="{x}" cy="{y}" r="6" fill="#d8d2c4" stroke="{OL}" stroke-width="2.5"/>'
                   f'<circle cx="{x - 1.5}" cy="{y - 1.5}" r="2" fill="#ffffff"/>')
    render(f"{UI}/{name}", w, h, "\n".join(out), defs)


# ---------------------------------------------------------------- buttons
BUTTONS = {
    "green": ("#9ef05a", "#4cbb2a", "#2a7a16"),
    "red": ("#ff8a7a", "#e8392c", "#96180f"),
    "blue": ("#8fd8ff", "#2f8fe0", "#17538f"),
    "yellow": ("#fff08a", "#ffc21e", "#b8780a"),
}


def button(name, hi, mid, lo, w=280, h=100):
    defs = lin("bf", [(0, hi), (0.55, mid), (1, mid)])
    r = 30
    out = [f'<rect x="4" y="12" width="{w - 8}" height="{h - 16}" rx="{r}" fill="{lo}" stroke="{OL}" stroke-width="5"/>',
           f'<rect x="4" y="4" width="{w - 8}" height="{h - 20}" rx="{r}" fill="url(#bf)" stroke="{OL}" stroke-width="5"/>',
           f'<rect x="22" y="12" width="{w - 44}" height="{(h - 20) * 0.34:.0f}" rx="14" fill="#ffffff" opacity="0.4"/>',
           f'<circle cx="{w - 34}" cy="22" r="5" fill="#ffffff" opacity="0.7"/>']
    render(f"{UI}/{name}", w, h, "\n".join(out), defs)


def button_round():
    s = 110
    defs = lin("bf", [(0, "#ffd36a"), (0.6, "#ff9a1e"), (1, "#ff8a10")])
    out = [f'<circle cx="55" cy="59" r="49" fill="#a8520a" stroke="{OL}" stroke-width="5"/>',
           f'<circle cx="55" cy="53" r="49" fill="url(#bf)" stroke="{OL}" stroke-width="5"/>',
           f'<ellipse cx="55" cy="30" rx="32" ry="16" fill="#ffffff" opacity="0.38"/>']
    render(f"{UI}/button_round", s, s, "\n".join(out), defs)


# ------------------------------------------------------------------ icons
def glyph_fill(d, extra=""):
    return (f'<path d="{d}" fill="{OL}" stroke="{OL}" stroke-width="9" stroke-linejoin="round" {extra}/>'
            f'<path d="{d}" fill="#ffffff" {extra}/>')


def glyph_line(d, w=12, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="{w + 8}" stroke-linecap="round" stroke-linejoin="round" {extra}/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * math.tau
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return poly(pts)


def circle_d(cx, cy, r, ccw=False):
    s = 0 if ccw else 1
    return f"M{cx - r},{cy} A{r},{r} 0 1,{s} {cx + r},{cy} A{r},{r} 0 1,{s} {cx - r},{cy} Z"


ICONS = {
    "pause": lambda: glyph_fill("M26,18 h16 v64 h-16 Z M58,18 h16 v64 h-16 Z"),
    "back": lambda: glyph_fill("M14,50 L46,20 L46,36 L84,36 L84,64 L46,64 L46,80 Z"),
    "next": lambda: glyph_fill("M28,16 L82,50 L28,84 Z"),
    "prev": lambda: glyph_fill("M72,16 L18,50 L72,84 Z"),
    "close": lambda: glyph_line("M24,24 L76,76 M76,24 L24,76", 16),
    "settings": lambda: (f'<path d="{gear_path(50, 50, 42, 31, 8)} {circle_d(50, 50, 13, ccw=True)}" fill="{OL}" stroke="{OL}" stroke-width="9" stroke-linejoin="round" fill-rule="evenodd"/>'
                         f'<path d="{gear_path(50, 50, 42, 31, 8)} {circle_d(50, 50, 13, ccw=True)}" fill="#ffffff" fill-rule="evenodd"/>'),
    "replay": lambda: glyph_line("M78,52 A28,28 0 1,1 64,26", 13) + glyph_fill("M56,10 L82,26 L56,42 Z"),
    "home": lambda: glyph_fill("M50,12 L90,48 L78,48 L78,86 L58,86 L58,62 L42,62 L42,86 L22,86 L22,48 L10,48 Z"),
    "levels": lambda: glyph_fill("M14,14 h30 v30 h-30 Z M56,14 h30 v30 h-30 Z M14,56 h30 v30 h-30 Z M56,56 h30 v30 h-30 Z"),
    "like": lambda: glyph_fill("M12,44 h16 v42 h-16 Z M34,46 L50,14 C58,12 62,18 60,28 L57,40 L82,40 C90,40 92,48 88,54 "
                               "C92,58 90,64 86,66 C89,70 87,76 82,78 C84,82 80,86 74,86 L34,86 Z"),
    "mail": lambda: glyph_fill("M10,24 h80 v54 h-80 Z") + f'<path d="M12,27 L50,56 L88,27 M12,76 L40,50 M88,76 L60,50" fill="none" stroke="{OL}" stroke-width="5" stroke-linejoin="round"/>',
    "music": lambda: glyph_fill("M34,22 L84,12 L84,68 A12,10 0 1,1 74,58 L74,32 L44,38 L44,76 A12,10 0 1,1 34,66 Z"),
    "sound": lambda: glyph_fill("M12,38 h18 L54,16 L54,84 L30,62 h-18 Z") + glyph_line("M66,34 Q76,50 66,66 M76,24 Q92,50 76,76", 8),
    "info": lambda: (f'<circle cx="50" cy="50" r="40" fill="#ffffff" stroke="{OL}" stroke-width="9"/>'
                     f'<circle cx="50" cy="30" r="7" fill="{OL}"/><rect x="43" y="42" width="14" height="34" rx="4" fill="{OL}"/>'),
    "cart": lambda: glyph_line("M8,20 L22,20 L32,64 L80,64", 9) + glyph_fill("M26,28 L90,28 L82,56 L32,56 Z")
                    + f'<circle cx="38" cy="80" r="8" fill="#ffffff" stroke="{OL}" stroke-width="5"/><circle cx="74" cy="80" r="8" fill="#ffffff" stroke="{OL}" stroke-width="5"/>',
    "video": lambda: glyph_fill("M8,26 h60 v48 h-60 Z M70,42 L92,28 L92,72 L70,58 Z")
                     + f'<path d="M30,38 L50,50 L30,62 Z" fill="{OL}"/>',
    "gift": lambda: glyph_fill("M12,38 h76 v18 h-76 Z M18,56 h64 v32 h-64 Z")
                    + glyph_fill("M50,36 C36,14 18,20 26,34 C30,38 42,38 50,38 C58,38 70,38 74,34 C82,20 64,14 50,36 Z")
                    + f'<path d="M44,38 h12 v50 h-12 Z" fill="{P["red"]}" stroke="{OL}" stroke-width="3"/>',
}


def icons():
    for name, fn in ICONS.items():
        render(f"{UI}/icon_{name}", 96, 96, fn(), view=(100, 100))


# --------------------------------------------------------- small pictures
PINK = ("#ffe3f2", "#ff6fb8", "#e0308a", "#9c1e68")


def gem_icon():
    body = gem_body("brilliant", *PINK)
    body += f'<path d="M34,30 L44,30 L38,46 L28,46 Z" fill="#9ef3ff" opacity="0.7"/>'
    body += sparkle(24, 22, 14) + sparkle(80, 74, 7, opacity=0.9)
    render(f"{UI}/gem", 80, 80, body, view=(100, 100))


def clock_icon():
    defs, face = clock_face(50, 54, 38)
    render(f"{UI}/clock", 80, 80, face, defs, view=(100, 100))


def star(name, size, on=True):
    defs = (rad("sf", [(0, "#fff7b0"), (0.5, P["gold"]), (1, "#e08a0a")], cx=0.45, cy=0.35, r=0.65) if on
            else rad("sf", [(0, "#8a7f74"), (1, "#4e463f")], cx=0.45, cy=0.35, r=0.65))
    pts = star_points(50, 54, 46, 21)
    d = smooth_path(pts, tension=0.08)
    out = [f'<path d="{d}" fill="url(#sf)" stroke="{OL}" stroke-width="6" stroke-linejoin="round"/>']
    if on:
        inner = star_points(50, 54, 30, 13)
        out.append(f'<path d="{poly(inner)}" fill="#fff3a0" opacity="0.35"/>')
        out.append(f'<ellipse cx="38" cy="34" rx="8" ry="4.5" fill="#ffffff" opacity="0.8" transform="rotate(-30 38 34)"/>')
        if size >= 80:
            out.append(sparkle(82, 18, 10))
    else:
        out.append(f'<path d="{poly(star_points(50, 56, 30, 13))}" fill="#000000" opacity="0.18"/>')
    render(f"{UI}/{name}", size, size, "\n".join(out), defs, view=(100, 100))


def bars():
    w, h = 400, 36
    defs = lin("bb", [(0, "#2a1a10"), (1, "#4d3322")])
    out = [f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="16" fill="url(#bb)" stroke="{OL}" stroke-width="4"/>',
           f'<rect x="8" y="{h - 12}" width="{w - 16}" height="4" rx="2" fill="#ffffff" opacity="0.12"/>']
    render(f"{UI}/bar_back", w, h, "\n".join(out), defs)
    defs = lin("bf", [(0, "#d6ff7a"), (0.5, "#6ad12e"), (1, "#3a9a1a")])
    out = [f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="16" fill="url(#bf)" stroke="{OL}" stroke-width="3"/>',
           f'<rect x="12" y="7" width="{w - 24}" height="7" rx="3.5" fill="#ffffff" opacity="0.5"/>']
    render(f"{UI}/bar_fill", w, h, "\n".join(out), defs)


def board():
    w, h = 260, 80
    defs = lin("bd", [(0, "#7a4a26"), (1, "#4a2a14")])
    out = [f'<rect x="4" y="8" width="{w - 8}" height="{h - 12}" rx="30" fill="#000000" opacity="0.3"/>',
           f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="30" fill="url(#bd)" stroke="{OL}" stroke-width="5"/>',
           f'<rect x="14" y="14" width="{w - 28}" height="{h - 32}" rx="22" fill="#2a1a10" opacity="0.55"/>',
           f'<rect x="24" y="8" width="{w - 48}" height="5" rx="2.5" fill="#ffffff" opacity="0.22"/>']
    render(f"{UI}/board", w, h, "\n".join(out), defs)


# The two players' colours in a two-player match: warm red for player 1, blue for player 2
# (their miners' shirts).
PLAYERS = {1: ("#f27a5e", "#d8402c", "#9a2418"), 2: ("#6aaaf2", "#2f74d0", "#1c4c94")}


def player_pictures():
    """Each player's score board and round number mark, in the player's colour."""
    for n, (hi, mid, lo) in PLAYERS.items():
        w, h = 260, 80
        defs = lin("pb", [(0, mid), (1, lo)])
        out = [f'<rect x="4" y="8" width="{w - 8}" height="{h - 12}" rx="30" fill="#000000" opacity="0.3"/>',
               f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="30" fill="url(#pb)" stroke="{OL}" stroke-width="5"/>',
               f'<rect x="14" y="14" width="{w - 28}" height="{h - 32}" rx="22" fill="#1a1008" opacity="0.45"/>',
               f'<rect x="24" y="8" width="{w - 48}" height="5" rx="2.5" fill="#ffffff" opacity="0.3"/>']
        render(f"{UI}/board_p{n}", w, h, "\n".join(out), defs)
        s = 96
        defs = lin("pm", [(0, hi), (1, mid)])
        out = [f'<circle cx="48" cy="50" r="42" fill="{lo}" stroke="{OL}" stroke-width="5"/>',
               f'<circle cx="48" cy="46" r="42" fill="url(#pm)" stroke="{OL}" stroke-width="5"/>',
               f'<ellipse cx="48" cy="26" rx="26" ry="12" fill="#ffffff" opacity="0.35"/>']
        render(f"{UI}/mark_p{n}", s, s, "\n".join(out), defs)


# ------------------------------------------------------------ level buttons
def level_button(name, stars=None, locked=False):
    w, h = 140, 150
    if locked:
        defs = lin("lb", [(0, "#b0a89e"), (1, "#6e665e")])
        edge = "#4a433d"
    else:
        defs = lin("lb", [(0, "#ffe07a"), (0.6, "#f5a623"), (1, "#e08a10")])
        edge = "#a0560a"
    out = [f'<rect x="8" y="14" width="{w - 16}" height="112" rx="26" fill="{edge}" stroke="{OL}" stroke-width="5"/>',
           f'<rect x="8" y="6" width="{w - 16}" height="110" rx="26" fill="url(#lb)" stroke="{OL}" stroke-width="5"/>',
           f'<rect x="22" y="14" width="{w - 44}" height="22" rx="11" fill="#ffffff" opacity="0.35"/>',
           f'<rect x="30" y="34" width="{w - 60}" height="54" rx="16" fill="#000000" opacity="0.12"/>']
    if locked:
        out += [f'<path d="M52,62 V50 A18,18 0 0,1 88,50 V62" fill="none" stroke="{OL}" stroke-width="14"/>',
                f'<path d="M52,62 V50 A18,18 0 0,1 88,50 V62" fill="none" stroke="#cfd6de" stroke-width="7"/>',
                f'<rect x="42" y="60" width="56" height="44" rx="9" fill="url(#pad)" stroke="{OL}" stroke-width="5"/>',
                f'<circle cx="70" cy="78" r="6" fill="{OL}"/><rect x="67" y="80" width="6" height="14" rx="2" fill="{OL}"/>']
        defs += lin("pad", [(0, "#ffe36a"), (1, "#d9920a")])
    if stars is not None:
        defs += rad("sf", [(0, "#fff7b0"), (0.5, P["gold"]), (1, "#e08a0a")], cx=0.45, cy=0.35, r=0.65)
        defs += rad("so", [(0, "#8a7f74"), (1, "#4e463f")], cx=0.45, cy=0.35, r=0.65)
        for i, (cx, cy, r) in enumerate([(36, 126, 18), (70, 120, 22), (104, 126, 18)]):
            fill = "url(#sf)" if i < stars else "url(#so)"
            d = smooth_path(star_points(cx, cy, r, r * 0.46), tension=0.08)
            out.append(f'<path d="{d}" fill="{fill}" stroke="{OL}" stroke-width="4" stroke-linejoin="round"/>')
            if i < stars:
                out.append(f'<ellipse cx="{cx - r * 0.25:.1f}" cy="{cy - r * 0.35:.1f}" rx="{r * 0.2:.1f}" ry="{r * 0.11:.1f}" fill="#ffffff" opacity="0.8"/>')
    render(f"{UI}/{name}", w, h, "\n".join(out), defs)


# ------------------------------------------------------------------- logo
LETTER_W = {"T": 69, "A": 78, "R": 78, "N": 85, "W": 111, "I": 38, "C": 74, "K": 82}  # DejaVu Sans Bold @100


def logo():
    w, h = 600, 300
    word = "TARNWICK"
    size = 92
    gap = -4
    widths = [LETTER_W[c] * size / 100 + gap for c in word]
    total = sum(widths)
    defs = lin("lg", [(0, "#fffbd0"), (0.35, "#ffd84a"), (0.7, "#f5a00e"), (1, "#c46a06")])
    defs += lin("rope", [(0, "#d9a066"), (1, "#8a5a2e")], 0, 0, 1, 0)
    out = []
    base_y = 128
    arc = 0.0009  # arch the word gently
    x = (w - total) / 2
    letters = []
    for c, lw in zip(word, widths):
        cx = x + lw / 2
        dx = cx - w / 2
        y = base_y + arc * dx * dx
        rot = math.degrees(math.atan(2 * arc * dx))
        letters.append((c, cx, y, rot))
        x += lw
    # rope + claw hanging from the W (the hook motif) drawn behind the letters
    wx = letters[4][1]
    cy = base_y + 70
    out.append(f'<path d="M{wx},{base_y - 40} L{wx},{cy + 20}" stroke="{OL}" stroke-width="10"/>')
    out.append(f'<path d="M{wx},{base_y - 40} L{wx},{cy + 20}" stroke="url(#rope)" stroke-width="5"/>')
    out.append(f'<g transform="translate({wx - 37.5},{cy}) scale(0.75)">'
               f'<path d="M42,30 C6,36 4,70 24,90 M58,30 C94,36 96,70 76,90" fill="none" stroke="{OL}" stroke-width="17" stroke-linecap="round"/>'
               f'<path d="M42,30 C6,36 4,70 24,90 M58,30 C94,36 96,70 76,90" fill="none" stroke="#c9d2dc" stroke-width="10" stroke-linecap="round"/>'
               f'<circle cx="50" cy="30" r="14" fill="#9aa6b2" stroke="{OL}" stroke-width="5"/>'
               f'<circle cx="46" cy="25" r="4" fill="#ffffff"/>'
               f'</g>')
    # nugget caught in the claw
    out.append(f'<ellipse cx="{wx}" cy="{cy + 60}" rx="22" ry="16" fill="{P["gold"]}" stroke="{OL}" stroke-width="4.5"/>'
               f'<ellipse cx="{wx - 7}" cy="{cy + 54}" rx="7" ry="4" fill="#fffbd0"/>'
               + sparkle(wx + 14, cy + 48, 8))
    for c, cx, y, rot in letters:
        t = f'transform="rotate({rot:.2f} {cx:.1f} {y:.1f})"'
        out.append(f'<text x="{cx:.1f}" y="{y + 8:.1f}" {FONT} font-size="{size}" text-anchor="middle" fill="#000000" opacity="0.35" {t}>{c}</text>')
        out.append(f'<text x="{cx:.1f}" y="{y:.1f}" {FONT} font-size="{size}" text-anchor="middle" fill="#7a3a08" '
                   f'stroke="{OL}" stroke-width="16" stroke-linejoin="round" {t}>{c}</text>')
        out.append(f'<text x="{cx:.1f}" y="{y:.1f}" {FONT} font-size="{size}" text-anchor="middle" fill="url(#lg)" '
                   f'stroke="#fff4b0" stroke-width="2" {t}>{c}</text>')
    out.append(sparkle(letters[0][1] - 18, base_y - 78, 16))
    out.append(sparkle(letters[-1][1] + 20, base_y - 70, 12))
    out.append(sparkle(letters[2][1] + 6, base_y - 74, 8, opacity=0.9))
    render(f"{UI}/logo", w, h, "\n".join(out), defs)


def menu_title_bg():
    """Soft sunburst to sit behind the logo on the menu."""
    w, h = 720, 520
    defs = rad("sb", [(0, "#fff2b0", 0.85), (0.6, "#ffd36a", 0.35), (1, "#ffd36a", 0)], r=0.5)
    rays = []
    cx, cy = w / 2, h / 2
    for i in range(16):
        a0 = i * math.tau / 16
        a1 = a0 + math.tau / 32
        R = 420
        rays.append(poly([(cx, cy), (cx + math.cos(a0) * R, cy + math.sin(a0) * R), (cx + math.cos(a1) * R, cy + math.sin(a1) * R)]))
    defs += rad("fadeout", [(0, "#ffffff"), (0.7, "#ffffff", 0.6), (1, "#ffffff", 0)], r=0.5)
    defs += '<mask id="m"><rect width="720" height="520" fill="url(#fadeout)"/></mask>'
    out = [f'<ellipse cx="{cx}" cy="{cy}" rx="360" ry="260" fill="url(#sb)"/>',
           f'<g mask="url(#m)"><path d="{" ".join(rays)}" fill="#fff6c8" opacity="0.35"/></g>']
    render(f"{UI}/menu_title_bg", w, h, "\n".join(out), defs)


# --------------------------------------------------------------- gem packs
GEM_COLOURS = [
    ("brilliant", *PINK),
    ("brilliant", "#f2feff", "#9eefff", "#45c3e6", "#1f7fb0"),
    ("round", *PINK),
    ("emerald", "#d9ffe0", "#5fe88a", "#20b356", "#0b6e34"),
    ("round", "#f1e2ff", "#b985ff", "#8047e0", "#4b1f9c"),
    ("brilliant", "#f1e2ff", "#b985ff", "#8047e0", "#4b1f9c"),
]


def gem_pack(n):
    layouts = {
        1: [(60, 70, 0.55, 0), (34, 80, 0.4, 1), (86, 80, 0.4, 2)],
        2: [(34, 82, 0.42, 1), (86, 82, 0.42, 3), (60, 84, 0.45, 2), (44, 56, 0.45, 0), (78, 58, 0.42, 4), (60, 40, 0.4, 5)],
        3: [(22, 90, 0.36, 3), (98, 90, 0.36, 4), (42, 92, 0.4, 1), (78, 92, 0.4, 2), (60, 94, 0.38, 0),
            (32, 66, 0.4, 5), (88, 66, 0.4, 0), (60, 66, 0.44, 2), (46, 42, 0.4, 1), (74, 42, 0.4, 3), (60, 20, 0.4, 0)],
    }
    out = []
    defs = ""
    if n == 4:
        # overflowing treasure chest
        defs = lin("ch", [(0, P["wood_hi"]), (1, P["wood_lo"])])
        out.append(f'<rect x="12" y="62" width="96" height="48" rx="8" fill="url(#ch)" stroke="{OL}" stroke-width="4"/>')
        out.append(f'<rect x="12" y="74" width="96" height="7" fill="{P["gold_mid"]}" stroke="{OL}" stroke-width="2"/>')
        pile = [(26, 60, 0.36, 1), (94, 60, 0.36, 3), (44, 54, 0.4, 2), (76, 54, 0.4, 4), (60, 50, 0.42, 0),
                (36, 36, 0.36, 5), (84, 36, 0.36, 1), (60, 28, 0.42, 2)]
        for x, y, s, c in pile:
            out.append(f'<g transform="translate({x - 50 * s:.1f},{y - 50 * s:.1f}) scale({s})">{gem_body(*GEM_COLOURS[c])}</g>')
        out.append(f'<rect x="50" y="70" width="20" height="22" rx="4" fill="{P["gold"]}" stroke="{OL}" stroke-width="3"/>'
                   f'<circle cx="60" cy="80" r="3.5" fill="{OL}"/>')
        out.append(sparkle(20, 22, 11) + sparkle(102, 16, 9) + sparkle(60, 8, 7))
    else:
        for x, y, s, c in layouts[n]:
            out.append(f'<g transform="translate({x - 50 * s:.1f},{y - 50 * s:.1f}) scale({s})">{gem_body(*GEM_COLOURS[c])}</g>')
        out.append(sparkle(98, 24, 10) + sparkle(20, 34, 7))
    render(f"{UI}/gem_pack_{n}", 120, 120, "\n".join(out), defs)


def main():
    panel("panel", 600, 700)
    panel("panel_small", 560, 400)
    for k, (hi, mid, lo) in BUTTONS.items():
        button(f"button_{k}", hi, mid, lo)
    button_round()
    icons()
    gem_icon()
    clock_icon()
    star("star_on", 100, True)
    star("star_off", 100, False)
    star("star_mark", 40, True)
    bars()
    board()
    player_pictures()
    level_button("level_unlocked")
    for s in range(4):
        level_button(f"level_star{s}", stars=s)
    level_button("level_locked", locked=True)
    logo()
    menu_title_bg()
    for n in range(1, 5):
        gem_pack(n)
    write_manifest("ui")


if __name__ == "__main__":
    main()
