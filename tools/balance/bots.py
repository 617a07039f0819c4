"""Bots that play one level of the real game headless, through a live script on a pipe.

The game reads script lines from standard input as they come and writes its trace to standard
output; a `dump` answers at once, so a bot can look, decide and act step by step. Bots know only
what a player could: the trace, the objects a `dump` shows, and the level file for what lies where.
"""

import json
import math
import os
import random
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_rules(resources=os.path.join(ROOT, "resources")):
    with open(os.path.join(resources, "rules.json")) as f:
        return json.load(f)


RULES = load_rules()
REST = (0.0, RULES["hook"]["rest_y"])  # the hook's rest point, world units
CLAW_REACH, CLAW_RADIUS = RULES["hook"]["claw_reach"], RULES["hook"]["claw_radius"]
HOOK_SPEED = RULES["hook"]["move_speed"]  # going out, world units a second
SWING_LIMIT = RULES["hook"]["swing_limit"] - RULES["bots"]["aim_margin"]  # aim no further out
BAG_WORTH = RULES["computer"]["bag_worth"]  # a money bag's worth to one who cannot see inside


class Game:
    """One run of the binary on one level, driven line by line."""

    def __init__(self, binary, level, seed, fps, resources=None):
        self.data = tempfile.TemporaryDirectory(prefix="tarnwick-balance-")
        args = [binary, "--headless", "--quiet", "--seed", str(seed), "--fps", str(fps),
                "--scene", "Gameplay", "--level", str(level), "--data-dir", self.data.name,
                "--script", "-", "--trace", "/dev/stdout"]
        if resources:
            args += ["--resources", resources]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.level_name = f"Level_{level}"
        self.fps = fps
        self.step = 1.0 / 60  # the game steps 1/60 s whatever the frame rate
        self.score = 0
        self.total = 0
        self.time = 0
        self.status = None
        self.started_at = None
        self.reached_at = None
        self.mastered_at = None  # when the score earned three stars
        self.throws = []
        self.homes = 0
        self.stars = 0
        self.t = 0.0
        self.win_ratio, self.three_above = 1.0, 1.0

    def _event(self, e):
        self.t = e["t"]
        ev = e["ev"]
        if ev == "level":
            self.total, self.time = e["total_value"], e["time"]
            self.win_ratio, self.three_above = e["win_ratio"], e["three_stars_above"]
        elif ev == "status":
            if e["status"] == "playing" and self.started_at is None:
                self.started_at = e["t"]
            elif e["status"] in ("win", "gameover"):
                self.status = e["status"]
        elif ev == "hook.throw":
            self.throws.append(e["angle"])
        elif ev == "hook.home":
            self.homes += 1
            self.score += e["value"]
            if self.reached_at is None and self.score >= self.win_ratio * self.total:
                self.reached_at = e["t"]
            if self.mastered_at is None and self.score > self.three_above * self.total:
                self.mastered_at = e["t"]
        elif ev == "win.result":
            self.stars = e["stars"]

    def do(self, *lines, look=None):
        """Sends the lines, then a dump of the objects named `look` (the hook by default), and
        reads the trace up to its answer: the dumped objects."""
        self.proc.stdin.write("".join(l + "\n" for l in lines) + f"dump {look or 'Holder'}\n")
        self.proc.stdin.flush()
        for raw in self.proc.stdout:
            e = json.loads(raw)
            if e["ev"] == "dump":
                self.t = e["t"]
                return e["roots"]
            self._event(e)
        raise RuntimeError("the game ended before answering")

    def start(self):
        self.do("wait 1.1", "press buDone", "wait 0.55")

    def wait(self, seconds):
        return self.do(f"wait {max(0.0, seconds):.6f}")

    @property
    def over(self):
        return self.status is not None

    def finish(self):
        """Lets the result popup come (it tells the stars), then ends the run."""
        if self.status == "win":
            self.do("wait 2.2")
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        for raw in self.proc.stdout:
            self._event(json.loads(raw))
        self.proc.wait()
        self.data.cleanup()
        left = None
        if self.reached_at is not None and self.started_at is not None:
            left = max(0.0, self.time - (self.reached_at - self.started_at))
        mastered = None
        if self.mastered_at is not None and self.started_at is not None:
            mastered = self.mastered_at - self.started_at
        return {"win": self.status == "win", "mastered": mastered, "stars": self.stars if self.status == "win" else 0,
                "left": left, "throws": len(self.throws), "score": self.score,
                "total": self.total}


def hook_angle(roots):
    return roots[0].get("rot", 0.0) if roots else 0.0


def play_random(game, rng):
    """Taps at random moments, whatever the hook is doing."""
    lo, hi = RULES["bots"]["random_wait_min"], RULES["bots"]["random_wait_max"]
    while not game.over:
        game.do(*[l for _ in range(10) for l in (f"wait {rng.uniform(lo, hi):.3f}",
                                                  "tap-world 0 -4")])


def tapper(period):
    """Taps the field on a steady beat, never looking."""
    def play(game, rng):
        game.wait(rng.uniform(0, period))  # the beat starts anywhere in the swing
        while not game.over:
            game.do(*([f"wait {period:.3f}", "tap-world 0 -4"] * 20))
    return play


def play_masher(game, rng):
    """Taps again and again, so the hook goes out the moment it is home."""
    tapper(RULES["bots"]["masher_period"])(game, rng)


# --- Aiming ----------------------------------------------------------------------------------

class Field:
    """What lies in the field now: the level file's items, placed where a dump shows them."""

    def __init__(self, kinds, roots, earlier=None, dt=1.0):
        self.items = []
        for root in roots:
            for i, c in enumerate(root.get("children", [])):
                d = kinds.get(c["name"])
                if d:
                    self.items.append({"name": f"{i}:{c['name']}", "x": c["pos"][0],
                                       "y": c["pos"][1], "vx": 0.0, **d})
        if earlier:  # two looks tell how the fish swim
            before = {it["name"]: it for it in earlier.items}
            for it in self.items:
                if it["name"] in before:
                    it["vx"] = (it["x"] - before[it["name"]]["x"]) / dt


def first_hit(items, angle, skip_fish=False):
    """The item a throw at `angle` touches first, and how far the claw travels to it."""
    dx, dy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    best = None
    for it in items:
        if skip_fish and it["kind"] == "fish":
            continue
        rr = it["radius"] + CLAW_RADIUS
        ox, oy = it["x"] - REST[0], it["y"] - REST[1]
        b = ox * dx + oy * dy
        disc = b * b - (ox * ox + oy * oy - rr * rr)
        if disc < 0 or b <= 0:
            continue
        t = max(0.0, b - math.sqrt(disc) - CLAW_REACH)
        if best is None or t < best[1]:
            best = (it, t)
    return best


AIM_WIDTH = 2.0  # degrees: a narrower opening is a graze that the claw may miss


def windows(items, skip_fish=False, step=0.5):
    """For each item that some throw touches first: the middle of its widest window of angles
    and the claw's travel there."""
    runs, cur = {}, None
    a = -SWING_LIMIT
    while a <= SWING_LIMIT + 1e-9:
        hit = first_hit(items, a, skip_fish)
        name = hit[0]["name"] if hit else None
        if cur and cur[0] == name:
            cur[2] = a
        else:
            if cur and cur[0]:
                runs.setdefault(cur[0], []).append(cur)
            cur = [name, a, a, hit]
        a += step
    if cur and cur[0]:
        runs.setdefault(cur[0], []).append(cur)
    out = {}
    for name, rs in runs.items():
        r = max(rs, key=lambda r: r[2] - r[1])
        mid = (r[1] + r[2]) / 2
        hit = first_hit(items, mid, skip_fish)
        if hit and hit[0]["name"] == name and r[2] - r[1] >= AIM_WIDTH:
            out[name] = (mid, hit[1], hit[0], r[2] - r[1])
    return out


def worth(it):
    return BAG_WORTH if it["kind"] == "random_bag" else it["value"]


class Swing:
    """Follows the hook's swing from dumps: angle, heading, speed."""

    def __init__(self, game):
        self.game = game
        self.speed = None
        self.heading = 0

    def look(self):
        a0, t0 = hook_angle(self.game.wait(0.0)), self.game.t
        a1, t1 = hook_angle(self.game.wait(self.game.step)), self.game.t
        if a1 != a0 and t1 > t0:
            self.heading = 1 if a1 > a0 else -1
            # Timed by the dumps themselves: a wait ends on a whole step.
            self.speed = abs(a1 - a0) / (t1 - t0)
        return a1

    def seconds_to(self, angle, target):
        """Time until the swing points at `target` from `angle`, turning at the limits."""
        if not self.speed:
            return None
        limit = SWING_LIMIT + 1
        if self.heading > 0:
            d = target - angle if target >= angle else (limit - angle) + (limit - target)
        else:
            d = angle - target if target <= angle else (angle + limit) + (target + limit)
        return d / self.speed

    def throw_at(self, target):
        """Waits for the swing to point at `target` and throws."""
        while not self.game.over:
            angle = self.look()
            s = self.seconds_to(angle, target)
            if s is None:
                continue
            lead = 2.0 * self.game.step  # the tap is read after this step's turn and the next
            if s - lead <= 0.35:
                # The game steps 1/60 s: throw on the step whose swing comes nearest.
                wait = round(max(0.0, s - lead) / self.game.step) * self.game.step
                self.game.do(f"wait {max(0.0, wait - 0.0001):.6f}", "tap-world 0 -4")
                return True
            self.game.wait(s - 0.3)
        return False


def reel_home(game):
    homes = game.homes
    while not game.over and game.homes == homes:
        game.wait(0.1)


def aimed_player(game, kinds, choose, skill, rng):
    """Looks at the field, picks a throw with `choose`, and throws: `skill` gives the seconds it
    takes to look again after the hook is home (a mean and a spread) and the degrees by which
    its aim may miss either way."""
    swing = Swing(game)
    swing.look()
    while not game.over:
        t0 = game.t
        first = Field(kinds, game.do(look=game.level_name))
        angle = swing.look()
        field = Field(kinds, game.do(look=game.level_name), first, max(1e-6, game.t - t0))
        pick = choose(field, angle, swing, game, skill)
        if pick is None:
            game.wait(0.5)
            continue
        miss = rng.uniform(-skill["aim_error"], skill["aim_error"])
        target = max(-SWING_LIMIT, min(SWING_LIMIT, pick + miss))
        if swing.throw_at(target):
            reel_home(game)
            game.wait(max(0.0, rng.gauss(skill["reaction"], skill["jitter"])))


VALUABLE = ("random_bag", "gold_1", "gold_2", "gold_3", "diamond_1", "diamond_2", "diamond_3",
            "diamond_4")


def casual_choice(field, angle, swing, game, skill):
    """The nearest valuable thing (gold, a diamond, a bag) a throw can reach first."""
    reach = windows(field.items)
    near = [(dist, mid) for mid, dist, it, width in reach.values() if it["kind"] in VALUABLE]
    return min(near)[1] if near else None


def tnt_in_reach(items, angle, spread):
    """Whether a throw aimed at `angle` that misses by up to `spread` may set off a TNT."""
    steps = max(1, int(spread / 0.5))
    for k in range(-steps, steps + 1):
        hit = first_hit(items, angle + spread * k / steps)
        if hit and hit[0]["kind"] == "tnt":
            return True
    return False


def good_choice(field, angle, swing, game, skill):
    """The most value a second (the wait for the swing, the way out and the reel home), never a
    throw whose aim, missing by its usual error, might set off a TNT."""
    still = [it for it in field.items if it["kind"] != "fish"]
    left = game.time - (game.t - (game.started_at or game.t))
    best = None
    for name, (mid, dist, it, width) in windows(still).items():
        if it["kind"] == "tnt" or tnt_in_reach(still, mid, skill["aim_error"]):
            continue
        seconds = (swing.seconds_to(angle, mid) or 0.0) + trip_seconds(it, dist)
        if seconds > left + 0.05:
            continue
        rate = worth(it) / seconds
        if best is None or rate > best[0]:
            best = (rate, mid)
    return best[1] if best else None


def trip_seconds(it, dist):
    back = HOOK_SPEED if it["kind"] == "tnt" else it["speed"]
    return dist / HOOK_SPEED + dist / back


def blast(items, tnt):
    gone, k = [tnt], 0
    while k < len(gone):
        b = gone[k]
        k += 1
        if b["kind"] != "tnt":
            continue
        for it in items:
            if it not in gone and math.hypot(it["x"] - b["x"], it["y"] - b["y"]) < 2.0:
                gone.append(it)
    return [it for it in items if it not in gone]


def planner_choice(field, angle, swing, game, skill):
    """The throw that brings home the most value a second, counting what it opens up: taking a
    rock (or setting off a TNT) that stands in front of a prize is worth a share of the prize.
    Throws whose line a fish is about to cross wait, and nothing is started that cannot be
    brought home in the time left."""
    still = [it for it in field.items if it["kind"] != "fish"]
    fish = [it for it in field.items if it["kind"] == "fish"]
    left = game.time - (game.t - (game.started_at or game.t))
    reach = windows(field.items)
    best = None
    for name, (mid, dist, it, width) in reach.items():
        if it["kind"] == "fish":
            continue
        wait = swing.seconds_to(angle, mid) or 0.0
        trip = trip_seconds(it, dist)
        if wait + trip > left + 0.05:
            continue
        if fish_in_the_way(fish, it, mid, dist, wait, swing):
            continue
        gain = 0 if it["kind"] == "tnt" else worth(it)
        after = blast(still, it) if it["kind"] == "tnt" else [o for o in still if o is not it]
        if it["kind"] == "tnt" and any(o["value"] >= 100 for o in still
                                       if o not in after and o is not it):
            continue  # a blast that takes a prize with it loses more than it opens
        opened = windows(after, skip_fish=True)
        before = windows(still, skip_fish=True)
        bonus = 0.0
        for n2, (m2, d2, it2, w2) in opened.items():
            if n2 not in before and it2["kind"] != "tnt":
                bonus = max(bonus, worth(it2) / (1.5 + trip_seconds(it2, d2)))
        rate = gain / (wait + trip) + 0.8 * bonus
        if best is None or rate > best[0]:
            best = (rate, mid)
    return best[1] if best and best[0] > 0 else None


def fish_in_the_way(fish, target, angle, dist, wait, swing):
    """Whether a fish, swimming as it does, meets the claw's line before the claw reaches the
    target."""
    dx, dy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    for f in fish:
        if f is target:
            continue
        vx = f.get("vx", 0.0)
        for s in range(0, 11):
            d = dist * s / 10
            t = wait + d / HOOK_SPEED
            fx = f["x"] + vx * t
            px, py = REST[0] + dx * (d + CLAW_REACH), REST[1] + dy * (d + CLAW_REACH)
            if math.hypot(fx - px, f["y"] - py) < f["radius"] + CLAW_RADIUS + 0.1:
                return True
    return False


def level_kinds(resources_dirs, level):
    """The level file's item names, each with its definition's kind, worth, speed and size."""
    defs = load_definitions(resources_dirs)
    kinds = {}
    for root in resources_dirs:
        f = os.path.join(root, "5_Levels", f"Level_{level}.json")
        if os.path.exists(f):
            kinds = {}
            for it in json.load(open(f))["items"]:
                d = defs.get(it["definition"])
                if d and it.get("active", True):
                    kinds.setdefault(it.get("name", it["definition"]), d)
    return kinds


def load_definitions(resources_dirs):
    defs = {}
    for root in resources_dirs:
        folder = os.path.join(root, "4_Items")
        if not os.path.isdir(folder):
            continue
        for f in os.listdir(folder):
            if f.endswith(".json"):
                d = json.load(open(os.path.join(folder, f)))
                defs[f[:-5]] = {"kind": d["item"], "value": d["value"], "speed": d["speed"],
                                "radius": d["radius"]}
    return defs


BLIND = {**{f"rhythm-{p:g}": tapper(p) for p in RULES["bots"]["rhythm_periods"]},
         "masher": play_masher, "random": play_random}
AIMED = {"casual": casual_choice, "good": good_choice, "planner": planner_choice}
# The panel, from the blindest to the most careful.
NAMES = list(BLIND) + list(AIMED)


def play(binary, resources_dirs, overlay, bot, level, seed, fps):
    kinds = level_kinds(resources_dirs, level)
    game = Game(binary, level, seed, fps, overlay)
    rng = random.Random(seed * 1000 + level)
    try:
        game.start()
        if bot in BLIND:
            BLIND[bot](game, rng)
        else:
            aimed_player(game, kinds, AIMED[bot], RULES["bots"][bot], rng)
    except (RuntimeError, BrokenPipeError):
        pass
    return game.finish()


def level_time(resources_dirs, level):
    for root in reversed(resources_dirs):
        f = os.path.join(root, "5_Levels", f"Level_{level}.json")
        if os.path.exists(f):
            return json.load(open(f)).get("time", 0)
    return 0
