#!/usr/bin/env python3
"""Writes the level layouts resources/5_Levels/Level_<n>.json from a seeded design.

    tools/levels/generate.py [--count 60] [--out resources/5_Levels] [--calibrate BINARY]

Each level's design is drawn from its number: early levels are open fields of gold with time to
spare; later ones keep their worth in a few prizes — diamonds behind slow rocks, TNT beside
diamonds, deep diamonds in the bottom corners, fish swimming across the line of fire — among
rocks and junk that eat a careless throw, on a shorter clock. The same number always gives the
same level. tools/balance/balance.py measures how the bots fare on the result.

Every level's two halves are then evened out for the two-player field (tools/levels/halves.py:
loose items move to their mirror place until neither winch's half holds more than the fair
share of rules.json); --even-halves does only that, in place, to the levels already written.

With --calibrate the clock of each level after the tenth is then fitted to the game itself: the
planner bot and the good player of tools/balance play it with time to spare, and the level gets
the drawn time, cut down toward what the planner needs for three stars (with a margin) so the
good player's less careful order falls short of them, or lengthened a little if the planner needs it;
a level the planner cannot master within that is drawn again.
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
WALL, MARGIN, GAP = 2.8, 0.32, 0.08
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


class Layout:
    def __init__(self, rng):
        self.rng = rng
        self.items = []
        self.groups = []
        self.lanes = []  # (x, y, group): a prize whose line from the winch stays open

    def fits(self, name, x, y):
        r = radius(name)
        if not inside_field(name, x, y):
            return False
        return all(math.hypot(x - o["x"], y - o["y"]) >= r + radius(o["definition"]) + GAP
                   for o in self.items)

    def in_a_lane(self, name, x, y, group):
        r = radius(name)
        for px, py, g in self.lanes:
            if group is not None and g == group:
                continue
            dx, dy = px - REST[0], py - REST[1]
            d = math.hypot(dx, dy)
            along = ((x - REST[0]) * dx + (y - REST[1]) * dy) / d
            off = abs((x - REST[0]) * dy - (y - REST[1]) * dx) / d
            if 0 < along < d and off < r + 0.18 + 0.12:
                return True
        return False

    def open_lane(self, group):
        it = self.items[-1] if group is None else next(
            o for o, g in zip(self.items, self.groups) if g == group)
        if self.in_a_lane_blocked(it, group):
            return False
        self.lanes.append((it["x"], it["y"], group))
        return True

    def in_a_lane_blocked(self, prize, group):
        """Whether something already lies in front of `prize` (its own group aside)."""
        saved, self.lanes = self.lanes, [(prize["x"], prize["y"], group)]
        try:
            return any(self.in_a_lane(o["definition"], o["x"], o["y"], None)
                       for o, g in zip(self.items, self.groups)
                       if o is not prize and (group is None or g != group))
        finally:
            self.lanes = saved

    def put(self, name, x, y, group=None, **extra):
        if not self.fits(name, x, y) or not self.blast_safe(name, x, y, group):
            return False
        if extra.get("swims") is None and self.in_a_lane(name, x, y, group):
            return False
        self.items.append({"definition": name, "x": round(x, 2), "y": round(y, 2), **extra})
        self.groups.append(group)
        return True

    def blast_safe(self, name, x, y, group):
        """A loose TNT lies clear of every prize: only the TNT set beside a diamond threatens it."""
        for o, g in zip(self.items, self.groups):
            if group is not None and g == group:
                continue
            near = math.hypot(x - o["x"], y - o["y"]) < 2.05
            loose = (group if name == "Tnt" else g) is None
            if loose and near and "Tnt" in (name, o["definition"]) and \
                    DEFS[o["definition"] if name == "Tnt" else name]["value"] >= 500:
                return False
        return True

    def scatter(self, name, count, ymin=BOTTOM, ymax=TOP, tries=400):
        placed = 0
        for _ in range(tries):
            if placed == count:
                break
            x = self.rng.uniform(-WALL, WALL)
            y = self.rng.uniform(ymin, ymax)
            placed += self.put(name, x, y)
        return placed

    def at_angle(self, name, angle, dist, group=None):
        a = math.radians(angle)
        return self.put(name, REST[0] + math.sin(a) * dist, REST[1] - math.cos(a) * dist, group)

    def hidden_prize(self, prize, rock):
        """A prize with a slow rock straight in front of it, on the line from the winch."""
        for _ in range(200):
            angle = self.rng.uniform(-40, 40)
            dist = self.rng.uniform(5.2, 7.6)
            front = dist - self.rng.uniform(1.2, 2.2)
            if self.at_angle(prize, angle, dist):
                if self.at_angle(rock, angle, front):
                    return True
                self.items.pop()
                self.groups.pop()
        return False

    def tnt_beside(self, prize, both, rock=None):
        """A diamond with TNT close beside it, across the line of the throw (on one side or on
        both): a throw that misses the diamond by a little sets off the TNT and loses it."""
        for _ in range(3000):
            angle = self.rng.uniform(-48, 48)
            dist = self.rng.uniform(3.6, 7.4)
            group = len(self.items)
            if not self.at_angle(prize, angle, dist, group):
                continue
            placed = 1
            sides = (-1, 1) if both else (self.rng.choice((-1, 1)),)
            for side in sides:
                off = math.degrees(self.rng.uniform(0.74, 0.84) / dist)
                placed += self.at_angle("Tnt", angle + side * off,
                                        dist + self.rng.uniform(-0.1, 0.1), group)
            if rock and placed == 1 + len(sides):
                placed += self.at_angle(rock, angle, dist - self.rng.uniform(1.3, 2.2), group)
            if placed == 1 + len(sides) + bool(rock) and self.open_lane(group):
                return True
            del self.items[-placed:]
            del self.groups[-placed:]
        return False

    def corner_prize(self, prize):
        for _ in range(200):
            side = self.rng.choice((-1, 1))
            if self.put(prize, side * self.rng.uniform(1.7, 2.2), self.rng.uniform(-4.4, -3.6)):
                if self.open_lane(None):
                    return True
                self.items.pop()
                self.groups.pop()
        return False

    def open_prize(self, prize, ymin, ymax):
        for _ in range(300):
            if self.put(prize, self.rng.uniform(-WALL, WALL), self.rng.uniform(ymin, ymax)):
                if self.open_lane(None):
                    return True
                self.items.pop()
                self.groups.pop()
        return False

    def fish(self, count):
        placed = 0
        for _ in range(200):
            if placed == count:
                break
            placed += self.put("Fish", self.rng.uniform(-2, 2), self.rng.uniform(-3.5, 0.5),
                               swims=True)
        return placed


def lerp(a, b, p):
    return a + (b - a) * p


def clear_of_tnt(lay):
    """Every prize can be reached without a TNT in front of it."""
    tnts = [o for o in lay.items if o["definition"] == "Tnt"]
    for it in lay.items:
        if DEFS[it["definition"]]["value"] < 500:
            continue
        dx, dy = it["x"] - REST[0], it["y"] - REST[1]
        d = math.hypot(dx, dy)
        for t in tnts:
            along = ((t["x"] - REST[0]) * dx + (t["y"] - REST[1]) * dy) / d
            if 0 < along < d:
                off = abs((t["x"] - REST[0]) * dy - (t["y"] - REST[1]) * dx) / d
                if off < radius("Tnt") + 0.18 + radius(it["definition"]) * 0.5 + 0.05:
                    return False
    return True


def design(level, count, variant=0):
    """The level's recipe (tools/levels/recipes.py), drawn again until its shape keeps the
    aims: each winch's half a fair share of the worth and, after the first third of the way,
    no three items and no one TNT chain holding too much of it."""
    best = None
    for attempt in range(40):
        rng = random.Random(7919 * level + 17 + 100003 * attempt + 1000003 * variant)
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
