#!/usr/bin/env python3
"""Plays every level with the bot panel over many seeds and writes the balance report.

    tools/balance/balance.py [--binary build/tarnwick] [--seeds 24] [--levels 1-60]
                             [--jobs 6] [--out docs/balance.md] [--check]

The panel (tools/balance/bots.py; reaction times and aim errors in resources/rules.json): blind
rhythm tappers at three beats, a masher, a random tapper, a casual player (nearest valuable
item, slow to react, a wide aim), a good player (value for the time, avoids TNT, a close aim) and
a planner (value a second, clearing what stands in front of prizes, no aim error).

With --out the report is written there, and beside it a PNG chart of the win curves
(balance.png). --check plays a few seeds on a few levels and fails if the curve is broken.
"""

import argparse
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import bots  # noqa: E402
import plot  # noqa: E402
import shape  # noqa: E402

COLORS = {"rhythm-0.4": (230, 160, 160), "rhythm-0.5": (215, 110, 110),
          "rhythm-0.7": (190, 50, 50), "masher": (240, 150, 20), "random": (170, 170, 170),
          "casual": (40, 120, 220), "good": (30, 160, 60), "planner": (120, 60, 170)}


def run_one(job):
    binary, dirs, overlay, bot, level, seed, fps = job
    return bot, level, seed, bots.play(binary, dirs, overlay, bot, level, seed, fps)


def count_levels(dirs):
    n = 0
    while any(os.path.exists(os.path.join(d, "5_Levels", f"Level_{n + 1}.json")) for d in dirs):
        n += 1
    return n


def parse_range(text, last):
    if not text:
        return list(range(1, last + 1))
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return [l for l in out if 1 <= l <= last]


def play_all(binary, dirs, overlay, levels, seeds, jobs, fps, bot_names=bots.NAMES):
    work = [(binary, dirs, overlay, bot, level, seed, fps)
            for level in levels for bot in bot_names for seed in seeds]
    results = {}
    with multiprocessing.Pool(jobs) as pool:
        for bot, level, seed, r in pool.imap_unordered(run_one, work, chunksize=4):
            results.setdefault((bot, level), []).append(r)
    return results


def rate(results, bot, level, key="win"):
    rs = results.get((bot, level))
    if not rs:
        return None
    if key == "s3":
        return sum(r["stars"] == 3 for r in rs) / len(rs)
    return sum(r[key] for r in rs) / len(rs)


def mean(values):
    values = [v for v in values if v is not None]
    return sum(values) / len(values) if values else None


def band(results, bot, levels, key="win"):
    return mean(rate(results, bot, l, key) for l in levels)


def roughness(results, bot, levels):
    """The most a level's win rate differs from the mean of its two neighbours."""
    rates = {l: rate(results, bot, l) for l in levels}
    worst = 0.0
    for l in levels:
        if None not in (rates.get(l - 1), rates[l], rates.get(l + 1)):
            worst = max(worst, abs(rates[l] - (rates[l - 1] + rates[l + 1]) / 2))
    return worst


def spearman(pairs):
    def ranks(xs):
        order = sorted(range(len(xs)), key=lambda i: xs[i])
        out = [0.0] * len(xs)
        i = 0
        while i < len(order):
            j = i
            while j + 1 < len(order) and xs[order[j + 1]] == xs[order[i]]:
                j += 1
            for k in range(i, j + 1):
                out[order[k]] = (i + j) / 2
            i = j + 1
        return out
    if len(pairs) < 3:
        return None
    a, b = ranks([p[0] for p in pairs]), ranks([p[1] for p in pairs])
    ma, mb = mean(a), mean(b)
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    sa = sum((x - ma) ** 2 for x in a) ** 0.5
    sb = sum((y - mb) ** 2 for y in b) ** 0.5
    return cov / (sa * sb) if sa and sb else None


def span(levels, lo, hi):
    return [l for l in levels if lo <= l <= hi]


def targets(results, levels, shapes):
    """Each aim: its name, the measured figure, the aim as text, and whether it is met."""
    rows = []
    pct = lambda v: "—" if v is None else f"{v:.0%}"

    def aim(name, value, text, ok, shown=pct):
        rows.append((name, shown(value), text, None if value is None else ok(value)))

    for bot in bots.BLIND:
        if bot.startswith("rhythm"):
            aim(f"{bot} wins of 21–40", band(results, bot, span(levels, 21, 40)), "≤ 20 %",
                lambda v: v <= 0.20)
            aim(f"{bot} wins of 41–60", band(results, bot, span(levels, 41, 60)), "≤ 5 %",
                lambda v: v <= 0.05)
    aim("masher wins of 25+", band(results, "masher", span(levels, 25, 999)), "≤ 15 %",
        lambda v: v <= 0.15)
    for bot in ("masher", "casual"):
        aim(f"{bot}: most a level differs from its neighbours' mean",
            roughness(results, bot, levels), "≤ 30 points", lambda v: v <= 0.30)
    aim("casual wins of 1–5 (worst level)",
        min((rate(results, "casual", l) for l in span(levels, 1, 5)
             if rate(results, "casual", l) is not None), default=None),
        "≥ 90 %", lambda v: v >= 0.90)
    aim("casual wins of 41–60", band(results, "casual", span(levels, 41, 60)), "20–40 %",
        lambda v: 0.20 <= v <= 0.40)
    rho = spearman([(l, rate(results, "casual", l)) for l in levels
                    if rate(results, "casual", l) is not None])
    aim("casual: Spearman ρ of level against win rate", rho, "≤ −0.9", lambda v: v <= -0.9,
        lambda v: "—" if v is None else f"{v:.2f}")
    aim("good: its worst level's win rate",
        min((rate(results, "good", l) for l in levels if rate(results, "good", l) is not None),
            default=None), "≥ 80 %", lambda v: v >= 0.80)
    aim("planner: its worst level's three-star rate",
        min((rate(results, "planner", l, "s3") for l in levels
             if rate(results, "planner", l, "s3") is not None), default=None),
        "≥ 50 %", lambda v: v >= 0.50)
    late = [shapes[l] for l in levels if l > 20 and l in shapes]
    aim("after 20: the most the top three items hold", max((s["top3"] for s in late),
                                                           default=None), "< 30 %",
        lambda v: v < 0.30)
    aim("after 20: the most one TNT chain destroys", max((s["chain"] for s in late),
                                                         default=None), "≤ 30 %",
        lambda v: v <= 0.30)
    fair = bots.RULES["two_players"]["fair_share_max"]
    aim("two players: the most a winch's half holds",
        max((s["half"] for s in shapes.values()), default=None), f"≤ {fair:.0%}",
        lambda v: v <= fair)
    first, last = shapes.get(levels[0]), shapes.get(levels[-1])
    if first and last:
        rows.append(("level totals, first → last", f"{first['total']:,} → {last['total']:,}",
                     "≈ 4,300 → ≈ 8,000",
                     abs(first["total"] - 4300) <= 500 and abs(last["total"] - 8000) <= 800))
    return rows


def target_table(rows):
    out = ["| Aim | Measured | Target | Met |", "|---|---|---|---|"]
    for name, value, text, ok in rows:
        out.append(f"| {name} | {value} | {text} | {'—' if ok is None else 'yes' if ok else 'NO'} |")
    return "\n".join(out)


def band_table(results, levels, names):
    out = ["| Levels | " + " | ".join(names) + " |", "|---|" + "---|" * len(names)]
    for lo in range(1, max(levels) + 1, 10):
        ls = span(levels, lo, lo + 9)
        if not ls:
            continue
        cells = []
        for bot in names:
            w, s3 = band(results, bot, ls), band(results, bot, ls, "s3")
            cells.append("—" if w is None else f"{w:.0%} / {s3:.0%}")
        out.append(f"| {ls[0]}–{ls[-1]} | " + " | ".join(cells) + " |")
    return "\n".join(out)


def level_table(results, levels, names, shapes):
    out = ["| Level | Time | Target | Top 3 | TNT chain | " + " | ".join(names) + " |",
           "|---|---|---|---|---|" + "---|" * len(names)]
    for l in levels:
        s = shapes.get(l, {})
        cells = []
        for bot in names:
            w, s3 = rate(results, bot, l), rate(results, bot, l, "s3")
            cells.append("—" if w is None else f"{w:.0%} / {s3:.0%}")
        out.append(f"| {l} | {s.get('time', '')} s | {s.get('total', '')} | "
                   f"{s.get('top3', 0):.0%} | {s.get('chain', 0):.0%} | " + " | ".join(cells) + " |")
    return "\n".join(out)


def report(results, levels, seeds, names, shapes, picture):
    rows = targets(results, levels, shapes)
    legend = ", ".join(f"{b} rgb{COLORS[b]}" for b in names)
    return f"""# Balance

How the bot panel fares on every level, playing the real game headless. Written by
`tools/balance/balance.py --seeds {seeds} --jobs 6 --out docs/balance.md` over {seeds} seeds a
bot and level; the bots are described in tools/balance/bots.py and their reaction times and aim
errors stand in resources/rules.json. Each cell: win rate / three-star rate.

## Against the aims

{target_table(rows)}

## The curves

![Win rate of each bot against the level]({picture})

Win rate (0 to 100 %, grid at every quarter) against the level (grid every ten levels). Colours:
{legend}.

## By band of ten

{band_table(results, levels, names)}

## Every level

"Top 3" is the share of the level's total that its three most valuable items hold; "TNT chain"
the most of it that one blast, chaining from TNT to TNT, destroys.

{level_table(results, levels, names, shapes)}
"""


def check(binary, dirs, jobs):
    """A few seeds on an early, a middle and a late level: the curve's ends must hold."""
    n = count_levels(dirs)
    early, middle, late = 3, n // 2, n
    seeds = range(1, 4)
    names = ["rhythm-0.5", "masher", "casual", "good", "planner"]
    results = play_all(binary, dirs, None, [early, middle, late], seeds, jobs, 120, names)
    wins = lambda bot, level: sum(r["win"] for r in results[(bot, level)])
    mastered = lambda bot, level: sum(r["stars"] == 3 for r in results[(bot, level)])
    checks = [
        (f"the casual player wins level {early}", wins("casual", early) >= 2),
        (f"the blind tapper mostly loses level {late}", wins("rhythm-0.5", late) <= 1),
        (f"the masher mostly loses level {late}", wins("masher", late) <= 1),
    ] + [(f"the good player wins level {l}", wins("good", l) >= 2)
         for l in (early, middle, late)] + [
        (f"the planner masters level {l}", mastered("planner", l) >= 2)
        for l in (early, middle, late)]
    for name, ok in checks:
        print(("ok      " if ok else "FAILED  ") + name)
    return 0 if all(ok for _, ok in checks) else 1


def misses(folder):
    """The hand-written account of the aims the levels miss (balance_misses.md beside the
    report), kept with every report written."""
    path = os.path.join(folder, "balance_misses.md")
    if not os.path.exists(path):
        return ""
    with open(path) as f:
        return "\n" + f.read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "tarnwick"))
    ap.add_argument("--resources", default=None, help="a content folder laid over the built-in")
    ap.add_argument("--seeds", type=int, default=24)
    ap.add_argument("--levels", default="")
    ap.add_argument("--bots", default=",".join(bots.NAMES))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--fps", type=int, default=120)
    ap.add_argument("--out", default=None)
    ap.add_argument("--check", action="store_true", help="check the curve's ends and exit")
    args = ap.parse_args()
    dirs = [os.path.join(ROOT, "resources")] + ([args.resources] if args.resources else [])
    if args.check:
        sys.exit(check(args.binary, dirs, args.jobs))
    levels = parse_range(args.levels, count_levels(dirs))
    names = args.bots.split(",")
    results = play_all(args.binary, dirs, args.resources, levels, range(1, args.seeds + 1),
                       args.jobs, args.fps, names)
    shapes = {l: shape.of_file(shape.level_file(dirs, l)) for l in levels}
    picture = "balance.png"
    text = report(results, levels, args.seeds, names, shapes, picture)
    if args.out:
        text += misses(os.path.dirname(os.path.abspath(args.out)))
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
        plot.chart([(COLORS.get(b, (0, 0, 0)), {l: rate(results, b, l) for l in levels})
                    for b in names], levels,
                   os.path.join(os.path.dirname(os.path.abspath(args.out)), picture))
    print(text)


if __name__ == "__main__":
    main()
