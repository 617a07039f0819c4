#!/usr/bin/env python3
"""Writes the level layouts resources/5_Levels/Level_<n>.json from a seeded design.

    tools/levels/generate.py [--count 60] [--out resources/5_Levels] [--calibrate BINARY]

Each level is drawn from its number by the recipe of its band of ten (tools/levels/recipes.py):
open gold first, then lanes of diamonds behind slits in a curtain of slow rocks, with fish,
TNT beside the slits, deep lanes and heavy rocks along the bottom as the bands go on. The same
number always gives the same level; a draw whose halves, top three or TNT chain miss the
balance aims is drawn again. tools/balance/balance.py measures how the bots fare on the result.

Every level's two halves are evened out for the two-player field (tools/levels/halves.py:
loose items move to their mirror place until neither winch's half holds more than the fair
share of rules.json); --even-halves does only that, in place, to the levels already written.

With --calibrate each level's clock is fitted to the game itself: the planner and the casual
player of tools/balance play it on a long clock, and the level gets the time in which the
planner earns three stars in half its runs, or longer where the casual player would otherwise
win less than its share of the curve (nearly always at first, about a third at the end).
"""

import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import halves  # noqa: E402
import recipes  # noqa: E402
import shape  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

REST = (0.0, 3.2)
WALL, MARGIN = 2.8, 0.32
TOP, BOTTOM = 1.6, -4.5
SWING = 66.0  # degrees: a prize lies well inside the swing


def definitions():
    out = {}
    folder = os.path.join(ROOT, "resources", "4_Items")
    for f in os.listdir(folder):
        d = json.load(open(os.path.join(folder, f)))
        out[f[:-5]] = d
    return out


DEFS = definitions()


def radius(name):
    return DEFS[name]["radius"]


def inside_field(name, x, y):
    """Whether `name` at (x, y) lies inside the field and well inside the swing."""
    r = radius(name)
    if abs(x) + r > WALL - MARGIN or not (BOTTOM <= y <= TOP) or y - r < BOTTOM - 0.1:
        return False
    return abs(math.degrees(math.atan2(x - REST[0], REST[1] - y))) <= SWING


def design(level, count):
    """The level's recipe (tools/levels/recipes.py), drawn again until its shape keeps the
    aims: each winch's half a fair share of the worth and, after the first third of the way,
    no three items and no one TNT chain holding too much of it."""
    best = None
    for attempt in range(40):
        rng = random.Random(7919 * level + 17 + 100003 * attempt)
        items, time = recipes.recipe(rng, level, count, DEFS, inside_field)
        halves.balance(items, inside_field)
        s = shape.of_items(items)
        faults = max(0.0, s["half"] - halves.AIM) + (
            max(0.0, s["top3"] - 0.28) + max(0.0, s["chain"] - 0.28) if level > 20 else 0.0)
        if best is None or faults < best[0]:
            best = (faults, {"time": time, "items": items})
        if faults == 0.0:
            break
    return best[1]


CALIBRATION_SEEDS = range(1, 5)
FIT_SEEDS = range(1, 13)
LONG_CLOCK = 90  # seconds: the clock the bots play a level on while its own is fitted
LONGEST = 75  # seconds: the longest clock a level gets
PLANNER_SLACK = 1.0  # seconds past the planner's time to three stars in half its runs
CASUAL_AIM = ((1, 1.0), (5, 0.95), (20, 0.7), (40, 0.45), (60, 0.3))  # level, casual wins


def write(out, level, d):
    halves.balance(d["items"], inside_field)
    with open(os.path.join(out, f"Level_{level}.json"), "w") as f:
        f.write(raw_text(d))


def casual_aim(level, count):
    """The share of its runs a casual player should win on `level`: nearly all at first,
    falling smoothly to about a third on the last."""
    x = 1 + (level - 1) * 59 / max(1, count - 1)
    for (l0, a0), (l1, a1) in zip(CASUAL_AIM, CASUAL_AIM[1:]):
        if x <= l1:
            return a0 + (a1 - a0) * (x - l0) / (l1 - l0)
    return CASUAL_AIM[-1][1]


def calibrate(binary, designs, jobs, count):
    """Fits each level's clock to the game itself: the planner and the casual player play it on
    a long clock, and the level gets the time in which the planner earns three stars in half
    its runs, or longer, up to the time in which the casual player wins its share."""
    sys.path.insert(0, os.path.join(ROOT, "tools", "balance"))
    import balance
    import tempfile
    levels = sorted(designs)
    with tempfile.TemporaryDirectory() as overlay:
        os.makedirs(os.path.join(overlay, "5_Levels"))
        for level, d in designs.items():
            write(os.path.join(overlay, "5_Levels"), level, {**d, "time": LONG_CLOCK})
        dirs = [os.path.join(ROOT, "resources"), overlay]
        results = balance.play_all(binary, dirs, overlay, levels, FIT_SEEDS, jobs, 120,
                                   ["planner", "casual"])
    for level in levels:
        mastered = sorted(r["mastered"] if r["mastered"] is not None else math.inf
                          for r in results[("planner", level)])
        reached = sorted(LONG_CLOCK - r["left"] if r["left"] is not None else math.inf
                         for r in results[("casual", level)])
        planner = mastered[(len(mastered) - 1) // 2] + PLANNER_SLACK
        k = min(len(reached) - 1, max(0, math.ceil(casual_aim(level, count) * len(reached)) - 1))
        clock = max(planner, reached[k] + 1.0)
        designs[level]["time"] = int(max(30, math.ceil(min(LONGEST, clock))))


def even_halves(out, count, binary, jobs):
    """Evens out the halves of the levels in `out`, in place; with `binary`, a level whose
    moves cost the planner its three stars (in most of a few runs) keeps its old layout."""
    old = {level: json.load(open(os.path.join(out, f"Level_{level}.json")))
           for level in range(1, count + 1)}
    for level, d in old.items():
        write(out, level, json.loads(json.dumps(d)))
    if not binary:
        return
    import tempfile
    sys.path.insert(0, os.path.join(ROOT, "tools", "balance"))
    import balance
    changed = [l for l in old if json.load(open(os.path.join(out, f"Level_{l}.json"))) != old[l]]
    with tempfile.TemporaryDirectory() as overlay:
        os.makedirs(os.path.join(overlay, "5_Levels"))
        for level in range(1, count + 1):
            d = json.load(open(os.path.join(out, f"Level_{level}.json")))
            with open(os.path.join(overlay, "5_Levels", f"Level_{level}.json"), "w") as f:
                json.dump(d, f)
        dirs = [os.path.join(ROOT, "resources"), overlay]
        results = balance.play_all(binary, dirs, overlay, changed, CALIBRATION_SEEDS, jobs, 120,
                                   ["planner"])
    for level in changed:
        mastered = sum(r["stars"] == 3 for r in results[("planner", level)])
        if 2 * mastered <= len(CALIBRATION_SEEDS):
            print(f"level {level}: evened halves cost the planner its stars; kept as it was")
            with open(os.path.join(out, f"Level_{level}.json"), "w") as f:
                f.write(raw_text(old[level]))


def raw_text(d):
    lines = ",\n".join("    " + json.dumps(it) for it in d["items"])
    return '{\n  "time": %d,\n  "items": [\n%s\n  ]\n}\n' % (d["time"], lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=60)
    ap.add_argument("--out", default=os.path.join(ROOT, "resources", "5_Levels"))
    ap.add_argument("--calibrate", metavar="BINARY", help="fit the clocks with the game's bots")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--even-halves", action="store_true",
                    help="only even out the halves of the levels already in --out, in place")
    args = ap.parse_args()
    if args.even_halves:
        even_halves(args.out, args.count, args.calibrate, args.jobs)
        return
    os.makedirs(args.out, exist_ok=True)
    for f in os.listdir(args.out):
        if f.startswith("Level_") and f.endswith(".json"):
            os.remove(os.path.join(args.out, f))
    import multiprocessing
    with multiprocessing.Pool(args.jobs) as pool:
        drawn = pool.starmap(design, [(level, args.count) for level in range(1, args.count + 1)])
    designs = dict(enumerate(drawn, start=1))
    if args.calibrate:
        calibrate(args.calibrate, designs, args.jobs, args.count)
    for level, d in designs.items():
        write(args.out, level, d)


if __name__ == "__main__":
    main()
