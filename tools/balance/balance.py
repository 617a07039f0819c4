#!/usr/bin/env python3
"""Plays every level with four bots over many seeds and writes the balance table.

    tools/balance/balance.py [--binary build/tarnwick] [--seeds 12] [--levels 1-60]
                             [--jobs 4] [--out docs/balance.md] [--check]

Bots: random (taps at random moments), masher (taps whenever it can), greedy (throws at the most
valuable thing it can reach, however heavy) and planner (the most value a second, clearing what
stands in front of prizes, waiting for fish, never starting what cannot come home in time).
--check plays a few seeds on a few levels and fails if the curve is broken.
"""

import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bots  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BOT_NAMES = ["random", "masher", "greedy", "planner"]


def run_one(job):
    binary, dirs, overlay, bot, level, seed, fps = job
    r = bots.play(binary, dirs, overlay, bot, level, seed, fps)
    return bot, level, seed, r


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


def play_all(binary, dirs, overlay, levels, seeds, jobs, fps, bot_names=BOT_NAMES):
    work = [(binary, dirs, overlay, bot, level, seed, fps)
            for level in levels for bot in bot_names for seed in seeds]
    results = {}
    with multiprocessing.Pool(jobs) as pool:
        for bot, level, seed, r in pool.imap_unordered(run_one, work, chunksize=1):
            results.setdefault((bot, level), []).append(r)
    return results


def summary(rs):
    n = len(rs)
    wins = sum(r["win"] for r in rs)
    three = sum(r["stars"] == 3 for r in rs)
    lefts = [r["left"] for r in rs if r["left"] is not None]
    return {"win": wins / n,
            "s3": three / n,
            "left": sum(lefts) / len(lefts) if lefts else None,
            "throws": sum(r["throws"] for r in rs) / n}


def table(results, levels):
    lines = ["| Level | Time | Target | " + " | ".join(
        f"{b} win / 3★ / left / throws" for b in BOT_NAMES) + " |",
        "|---|---|---|" + "---|" * len(BOT_NAMES)]
    for level in levels:
        cells = []
        for bot in BOT_NAMES:
            rs = results.get((bot, level))
            if not rs:
                cells.append("—")
                continue
            s = summary(rs)
            left = f"{s['left']:.0f} s" if s["left"] is not None else "—"
            cells.append(f"{s['win']:.0%} / {s['s3']:.0%} / {left} / {s['throws']:.0f}")
        rs = next(iter(results.get((b, level)) for b in BOT_NAMES if (b, level) in results))
        lines.append(f"| {level} | {rs[0].get('time', '')} | {rs[0]['total']} | " +
                     " | ".join(cells) + " |")
    return "\n".join(lines)


def band(results, bot, levels, key="win"):
    vals = [summary(results[(bot, l)])[key] for l in levels if (bot, l) in results]
    return sum(vals) / len(vals) if vals else None


def curve_report(results, n):
    after = lambda k: [l for l in range(k + 1, n + 1)]
    rows = [
        ("random tapper wins most of 1–3", band(results, "random", [1, 2, 3]), "> 50 %"),
        ("random tapper wins almost none after 30", band(results, "random", after(30)), "< 10 %"),
        ("masher wins 1–5", band(results, "masher", range(1, 6)), "≈ 100 %"),
        ("masher wins after 25", band(results, "masher", after(25)), "< 20 %"),
        ("greedy: its worst level's win rate", min((summary(results[("greedy", l)])["win"]
                                         for l in range(1, n + 1)
                                         if ("greedy", l) in results), default=None), "100 %"),
        ("greedy 3★ after 10 (levels with any 3★ run)",
         share_of_levels(results, "greedy", after(10)), "< 33 %"),
        ("planner 3★ (levels it 3-stars at least once)",
         share_of_levels(results, "planner", range(1, n + 1)), "100 %"),
    ]
    out = ["| Target | Measured | Aim |", "|---|---|---|"]
    for name, v, aim in rows:
        out.append(f"| {name} | {'—' if v is None else f'{v:.0%}'} | {aim} |")
    return "\n".join(out)


def share_of_levels(results, bot, levels):
    ls = [l for l in levels if (bot, l) in results]
    if not ls:
        return None
    return sum(any(r["stars"] == 3 for r in results[(bot, l)]) for l in ls) / len(ls)


def check(binary, dirs, jobs):
    """A few seeds on the first, a middle and the last level: the curve's ends must hold."""
    n = count_levels(dirs)
    first, middle, last = 1, n // 2, n
    seeds = range(1, 4)
    results = play_all(binary, dirs, None, [first, middle, last], seeds, jobs, 120)
    wins = lambda bot, level: sum(r["win"] for r in results[(bot, level)])
    mastered = lambda bot, level: sum(r["stars"] == 3 for r in results[(bot, level)])
    checks = [
        (f"the random tapper wins level {first}", wins("random", first) >= 2),
        (f"the masher wins level {first}", wins("masher", first) == 3),
        (f"the random tapper loses level {last}", wins("random", last) == 0),
        (f"the masher mostly loses level {last}", wins("masher", last) <= 1),
    ] + [(f"the greedy player wins level {l}", wins("greedy", l) == 3)
         for l in (first, middle, last)] + [
        (f"the planner masters level {l}", mastered("planner", l) >= 2)
        for l in (first, middle, last)]
    failed = [name for name, ok in checks if not ok]
    for name, ok in checks:
        print(("ok      " if ok else "FAILED  ") + name)
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "tarnwick"))
    ap.add_argument("--resources", default=None, help="a content folder laid over the built-in")
    ap.add_argument("--seeds", type=int, default=12)
    ap.add_argument("--levels", default="")
    ap.add_argument("--bots", default=",".join(BOT_NAMES))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--fps", type=int, default=120)
    ap.add_argument("--out", default=None)
    ap.add_argument("--title", default="Balance")
    ap.add_argument("--check", action="store_true", help="check the curve's ends and exit")
    args = ap.parse_args()
    dirs = [os.path.join(ROOT, "resources")] + ([args.resources] if args.resources else [])
    if args.check:
        sys.exit(check(args.binary, dirs, args.jobs))
    n = count_levels(dirs)
    levels = parse_range(args.levels, n)
    results = play_all(args.binary, dirs, args.resources, levels, range(1, args.seeds + 1),
                       args.jobs, args.fps, args.bots.split(","))
    for (bot, level), rs in results.items():
        for r in rs:
            r["time"] = bots.level_time(dirs, level)
    text = (f"## {args.title}\n\n{len(levels)} levels, {args.seeds} seeds a bot. Each cell: "
            "win rate / three-star rate / seconds left when the target was reached / throws.\n\n"
            + table(results, levels) + "\n\n" + curve_report(results, n) + "\n")
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    print(text)


if __name__ == "__main__":
    main()
