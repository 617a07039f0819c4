"""The level recipes, one per band of ten levels, on one rising scale of difficulty.

Every band starts from the same few moves and adds its own:
  1-10  open gold: gold of every size in the open, a diamond or two, time to spare;
  11-20 rocks hiding diamonds: four, then three lanes behind a loose row of lighter rocks;
  21-30 fish lanes: a fish across the lanes, slow rocks, the first TNT beside the slits;
  31-40 TNT traps: two lanes, TNT beside more and more of the slits;
  41-50 deep prizes toward the edge: the lanes further out and deeper, heavy rocks at the bottom;
  51-60 mixed: all of it, with more heavy rocks along the bottom and a second bag.

What makes aim matter: the prizes lie behind a curtain of slow rocks, each seen through its own
slit, wide enough that a close aim (about 3 degrees either way) never misses it and narrow
enough that a wide one (about 6) often reels home a rock instead. A throw that does not aim
mostly brings home a rock worth next to nothing after a long reel, and the clock shortens.
Many prizes of middling worth rather than a few big ones, so a win takes several catches.
Near gold lies out at the sides, in front of the curtain: quick, small catches that a player who
takes the nearest thing spends time on.
"""

import math

REST = (0.0, 3.2)
LIMIT = 68.0  # degrees: the widest throw the windows are measured over
STEP = 0.5
CLAW_RADIUS = 0.18
BLAST = 2.0


def lerp(a, b, p):
    return a + (b - a) * p


def at(angle, dist):
    a = math.radians(angle)
    return REST[0] + math.sin(a) * dist, REST[1] - math.cos(a) * dist


def first_hit(items, defs, angle):
    """The index of the item a throw at `angle` touches first (None for none)."""
    dx, dy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    best = None
    for k, it in enumerate(items):
        if it.get("swims"):
            continue
        rr = defs[it["definition"]]["radius"] + CLAW_RADIUS
        ox, oy = it["x"] - REST[0], it["y"] - REST[1]
        b = ox * dx + oy * dy
        disc = b * b - (ox * ox + oy * oy - rr * rr)
        if disc < 0 or b <= 0:
            continue
        t = b - math.sqrt(disc)
        if best is None or t < best[1]:
            best = (k, t)
    return best[0] if best else None


def sweep(items, defs):
    """The first item hit at every angle of the swing, STEP apart."""
    n = int(2 * LIMIT / STEP) + 1
    return [first_hit(items, defs, -LIMIT + k * STEP) for k in range(n)]


def widest_run(hits, angles, k):
    """The width in degrees of the widest run of `angles` where item `k` is hit first, and its
    middle."""
    best, start = (0.0, angles[0]), None
    for i, h in enumerate(hits + [None]):
        if h == k and start is None:
            start = i
        elif h != k and start is not None:
            if (i - 1 - start) * STEP > best[0]:
                best = ((i - 1 - start) * STEP, (angles[start] + angles[i - 1]) / 2)
            start = None
    return best


class Field:
    """A level taking shape: its items, and which of them are the prizes behind the slits."""

    def __init__(self, rng, defs, fits):
        self.rng, self.defs, self.fits = rng, defs, fits
        self.items, self.prizes = [], []

    def value(self, it):
        return self.defs[it["definition"]]["value"]

    def free(self, name, x, y, gap=0.1):
        r = self.defs[name]["radius"]
        return self.fits(name, x, y) and all(
            math.hypot(x - o["x"], y - o["y"]) >= r + self.defs[o["definition"]]["radius"] + gap
            for o in self.items)

    def put(self, name, x, y, **extra):
        if not self.free(name, x, y):
            return False
        self.items.append({"definition": name, "x": round(x, 2), "y": round(y, 2), **extra})
        return True

    def windows_hold(self, least):
        """Whether every prize is still seen through a slit at least `least` degrees wide, and
        no TNT lies within reach of a close aim at one."""
        for k in self.prizes:
            it = self.items[k]
            toward = math.degrees(math.atan2(it["x"] - REST[0], REST[1] - it["y"]))
            angles = [toward + (j - 24) * STEP for j in range(49)]
            hits = [first_hit(self.items, self.defs, a) for a in angles]
            width, mid = widest_run(hits, angles, k)
            if width < least:
                return False
            for a in (mid - 3.5, mid + 3.5):
                h = first_hit(self.items, self.defs, a)
                if h is not None and self.defs[self.items[h]["definition"]]["item"] == "tnt":
                    return False
        return True

    def coverage(self):
        """The share of the swing where a throw meets a prize (worth 100 or more) first."""
        hits = sweep(self.items, self.defs)
        good = sum(1 for h in hits if h is not None and self.value(self.items[h]) >= 100)
        return good / len(hits)

    def curtain(self, names, dists, least, count, tries=900):
        """Up to `count` blockers between the winch and the prizes, each kept only if every
        prize is still seen through a slit `least` degrees wide."""
        placed = 0
        for _ in range(tries):
            if placed >= count:
                break
            name = self.rng.choice(names)
            x, y = at(self.rng.uniform(-60, 60), self.rng.uniform(*dists))
            if not self.put(name, x, y):
                continue
            if self.windows_hold(least):
                placed += 1
            else:
                self.items.pop()
        return placed

    def traps(self, count, dists, most, tries=600):
        """Up to `count` TNT, none within another's blast, each destroying at most `most`."""
        placed = 0
        for _ in range(tries if count > 0 else 0):
            if placed >= count:
                break
            x, y = at(self.rng.uniform(-50, 50), self.rng.uniform(*dists))
            if self.near_tnt(x, y):
                continue
            if self.blast(x, y) > most:
                continue
            if not self.put("Tnt", x, y):
                continue
            if self.windows_hold(self.least):
                placed += 1
            else:
                self.items.pop()
        return placed

    def flank(self, k, name, side, dist, most=None):
        """A blocker beside prize `k`, as close to its line as leaves the slit open."""
        it = self.items[k]
        toward = math.degrees(math.atan2(it["x"] - REST[0], REST[1] - it["y"]))
        for j in range(4, 50):
            x, y = at(toward + side * j * STEP, dist)
            if most is not None and (self.blast(x, y) > most or self.near_tnt(x, y)):
                continue
            if self.put(name, x, y):
                if self.windows_hold(self.least):
                    return True
                self.items.pop()
        return False

    def near_tnt(self, x, y):
        """Whether a TNT at (x, y) would set off another (chains stay one blast long)."""
        return any(o["definition"] == "Tnt" and math.hypot(x - o["x"], y - o["y"]) < BLAST + 0.1
                   for o in self.items)

    def blast(self, x, y):
        return sum(self.value(o) for o in self.items
                   if math.hypot(x - o["x"], y - o["y"]) < BLAST + 0.05)

    def loose(self, name, count, angles, dists, tries=300, **extra):
        """Items anywhere in the given ring that hide no prize."""
        placed = 0
        for _ in range(tries):
            if placed >= count:
                break
            side = self.rng.choice((-1, 1))
            x, y = at(side * self.rng.uniform(*angles), self.rng.uniform(*dists))
            if not self.put(name, x, y, **extra):
                continue
            if extra.get("swims") or self.windows_hold(0.1 if not self.prizes else self.least):
                placed += 1
            else:
                self.items.pop()
        return placed


DIAMONDS = ["Diamond_1", "Diamond_2", "Diamond_3", "Diamond_4"]


def band_of(level):
    return min(5, (level - 1) // 10)


def recipe(rng, level, count, defs, fits):
    """The items of level `level` of `count`, and its clock in seconds."""
    p = (level - 1) / max(1, count - 1)
    band = band_of(level)
    f = Field(rng, defs, fits)
    f.least = lerp(9.0, 6.5, min(1.0, p * 1.25))  # the slit a prize is seen through, degrees
    total_aim = level_total(level, count)

    if band == 0:
        return open_gold(f, p, total_aim), int(round(lerp(60, 55, p * 6)))

    # The prizes: lanes of diamonds straight down from the winch, the first of each seen
    # through a slit in the curtain and the next only once it is gone.
    spacing = 0.6
    head = lerp(3.4, 4.2, p) + 0.4 * (band == 4)
    lanes = lane_angles(band, p, rng)
    names = DIAMONDS[:1 + (p >= 0.5) + (p >= 0.75)]
    wall = round(lerp(2, 30, p))
    near = round(lerp(3, 10, p))
    extras = wall * 18 + near * 50 + 60 * (1 + band // 3) + 250
    made = lambda: sum(f.value(it) for it in f.items)
    rows = [head + k * spacing for k in range(9)]
    for d in rows:
        for a in lanes:
            if made() >= total_aim - extras:
                break
            first = d == rows[0]
            name = rng.choice(names)
            x, y = at(a + rng.uniform(-0.4, 0.4), d)
            if f.put(name, x, y) and first:
                f.prizes.append(len(f.items) - 1)
    # The curtain: slow rocks, lighter and looser in the second band, close beside each slit
    # first (from the third band on, each side a TNT more and more often), then anywhere they hide
    # no prize.
    rocks = ["Rock_2", "Rock_3"] if band == 1 else ["Rock_3", "Rock_4", "Rock_4", "Rock_4"]
    for k in list(f.prizes):
        for side in (-1, 1):
            trap = band >= 2 and rng.random() < lerp(0.0, 1.3, p)
            reach = math.hypot(f.items[k]["x"] - REST[0], f.items[k]["y"] - REST[1])
            dist = reach - rng.uniform(0.8, 1.2)
            if trap:
                f.flank(k, "Tnt", side, dist, 0.27 * total_aim)
            else:
                f.flank(k, rng.choice(rocks), side, dist)
    f.curtain(rocks, (2.2, 7.6), f.least, wall)
    # TNT among the rocks, out of a close aim's reach of every slit: a throw that does not
    # aim sets one off now and then and loses the prizes beside it.
    f.traps(round(lerp(-3.0, 5.0, p) + (band == 3)), (2.2, head + 1.0), 0.27 * total_aim)
    if band >= 2:
        f.loose("Fish", 1, (0, 30), (1.8, 3.0), swims=True)
    # From the fifth band on, heavy rocks along the bottom: a deep throw that misses reels for
    # seconds.
    if band >= 4:
        f.curtain(["Rock_4"], (5.8, 7.7), f.least, 2 + 2 * (band == 5))
    # Near gold at the sides, in front of the curtain.
    f.loose("Gold_1", near, (24, 56), (1.7, 3.2))
    f.loose("Bao", 1 + band // 3, (25, 60), (1.8, 3.6))
    f.loose("Gold_2", 2, (25, 60), (2.0, 4.0))
    # Fill up to the level's total with small gold out at the sides.
    for _ in range(40):
        if made() >= total_aim - 60:
            break
        f.loose("Gold_1", 1, (30, 66), (1.7, 4.0))
    time = int(round(lerp(55, 38, (p - 0.15) / 0.85)))
    return f.items, time


def level_total(level, count):
    """The level's total: rising quickly over the first third, while a few big catches still
    win, then more slowly, so that no three prizes ever hold a third of it."""
    third = max(1, round(count / 3)) + 1
    if level <= third:
        return lerp(4300, 6150, (level - 1) / max(1, third - 1))
    return lerp(6150, 8200, (level - third) / max(1, count - third))


def lane_angles(band, p, rng):
    """The lanes' directions: symmetric about the middle, so that each winch's half holds
    its share; fewer lanes later, so a throw that does not aim seldom meets one."""
    if p < 0.2:
        a, b = rng.uniform(7, 9), rng.uniform(17, 20)
        return [-b, -a, a, b]
    if p < 0.36:
        a = rng.uniform(14, 18)
        return [-a, 0.0, a]
    if band == 4:  # deep prizes out toward the edge of the swing
        a = rng.uniform(15, 18)
    else:
        a = rng.uniform(11, 16)
    return [-a, a]


def open_gold(f, p, total_aim):
    """Gold of every size in the open, and a diamond or two."""
    f.least = 0.1
    made = lambda: sum(f.value(it) for it in f.items)
    for name, n in (("Diamond_1", 2), ("Gold_3", 2), ("Rock_4", 1 + round(p * 20)),
                    ("Rock_2", 2)):
        f.loose(name, n, (0, 60), (2.0, 7.0))
    while made() < total_aim - 50:
        name = f.rng.choice(["Gold_1", "Gold_2", "Gold_2"])
        if not f.loose(name, 1, (0, 62), (1.8, 7.2)):
            if not f.loose("Gold_1", 1, (0, 66), (1.7, 7.5)):
                break
    return f.items
