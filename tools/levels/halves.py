"""Evens out the worth of a level's two halves for the two-player field, where each winch
stands over one half: items move to their mirror place (or the nearest free place to it) across the middle, the richer half's
first, until neither half holds more than the rules' fair share. A TNT and a fish never move;
a loose item moves only to a free place that no blast reaches, one beside a TNT only to a place
beside another, and loose items go first."""

import json
import math
import os

import shape

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RULES = json.load(open(os.path.join(ROOT, "resources", "rules.json")))
FAIR_MAX = RULES["two_players"]["fair_share_max"]
AIM = FAIR_MAX - 0.02  # a little inside the bound, so a rounding never crosses it
GAP = 0.08
DEFS = shape.DEFS


def _value(it):
    return DEFS[it["definition"]]["value"]


def _radius(it):
    return DEFS[it["definition"]]["radius"]


def _is_tnt(it):
    return DEFS[it["definition"]]["item"] == "tnt"


def _richer_is_right(items):
    right = sum(_value(i) for i in items if i["x"] > 0)
    left = sum(_value(i) for i in items if i["x"] < 0)
    return right > left


def _near_tnt(items, it, x, y):
    return any(math.hypot(x - t["x"], y - t["y"]) < shape.BLAST + 0.05
               for t in items if _is_tnt(t) and t is not it)


def _free(items, it, x, y):
    """Whether (x, y) is clear of every other item and, for a loose item, out of every blast;
    for one beside a TNT, beside another."""
    trapped = _near_tnt(items, it, it["x"], it["y"])
    return trapped == _near_tnt(items, it, x, y) and all(
        o is it or math.hypot(x - o["x"], y - o["y"]) >= _radius(it) + _radius(o) + GAP
        for o in items)


def _place(items, it, inside):
    """A free place for `it` across the middle: its mirror place, or the nearest free one
    around it; None when there is none."""
    steps = [0.0] + [s * k * 0.15 for k in range(1, 13) for s in (1, -1)]
    # Nearest first, and never nearer the winch when a place as deep is free, so that evening
    # out the halves leaves the level no easier.
    spots = sorted(((dx, dy) for dx in steps for dy in steps),
                   key=lambda d: math.hypot(*d))
    for dx, dy in spots:
        x, y = round(-it["x"] + dx, 2), round(it["y"] + dy, 2)
        # Across the middle and about as far out: nothing moves into the line straight down.
        if x * it["x"] < 0 and abs(x) >= 0.7 * abs(it["x"]) and inside(it["definition"], x, y) \
                and _free(items, it, x, y):
            return x, y
    return None


def balance(items, inside):
    """`items` with as few moves as it takes to bring each half within the fair share, each
    to a place `inside(definition, x, y)` accepts; the list is changed in place and returned."""
    for _ in range(len(items)):
        s = shape.of_items(items)
        if s["half"] <= AIM:
            break
        sign = 1 if _richer_is_right(items) else -1
        excess = (s["half"] - 0.5) * s["total"]
        movable = [(it, spot) for it in items
                   if it["x"] * sign > 0 and _value(it) >= 1 and not it.get("swims")
                   and not _is_tnt(it) for spot in [_place(items, it, inside)] if spot]
        if not movable:
            break
        # Loose items first (one beside a TNT takes its trap with it to another), then the move
        # that leaves the halves most even: moving worth v shifts the split by v.
        it, spot = min(movable, key=lambda m: (_near_tnt(items, m[0], m[0]["x"], m[0]["y"]),
                                               abs(excess - _value(m[0]))))
        if abs(excess - _value(it)) >= excess:
            break  # no move makes it better
        it["x"], it["y"] = spot
    return items
