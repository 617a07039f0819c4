"""What a level layout holds, as the balance aims read it: its total (the target on the board),
the share its three most valuable items hold, the most of it one TNT chain destroys, and the
share of the two-player field's richer half."""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BLAST = 2.0  # a TNT takes everything strictly closer than this with it


def definitions(folder=os.path.join(ROOT, "resources", "4_Items")):
    return {f[:-5]: json.load(open(os.path.join(folder, f)))
            for f in os.listdir(folder) if f.endswith(".json")}


DEFS = definitions()


def chain(items, start):
    """The items one TNT's blast takes, chaining from TNT to TNT (the TNT itself included)."""
    gone, k = [start], 0
    while k < len(gone):
        b = gone[k]
        k += 1
        if DEFS[b["definition"]]["item"] != "tnt":
            continue
        for it in items:
            if it not in gone and math.hypot(it["x"] - b["x"], it["y"] - b["y"]) < BLAST:
                gone.append(it)
    return gone


def of_items(items, time=0):
    items = [it for it in items if it.get("active", True)]
    value = lambda it: DEFS[it["definition"]]["value"]
    counted = [it for it in items if value(it) >= 1]
    total = sum(value(it) for it in counted)
    top3 = sum(sorted((value(it) for it in counted), reverse=True)[:3])
    tnts = [it for it in items if DEFS[it["definition"]]["item"] == "tnt"]
    worst = max((sum(value(o) for o in chain(items, t)) for t in tnts), default=0)
    left = sum(value(it) * (1.0 if it["x"] < 0 else 0.5 if it["x"] == 0 else 0.0)
               for it in counted)
    share = lambda v: v / total if total else 0.0
    return {"total": total, "time": time, "top3": share(top3), "chain": share(worst),
            "half": max(share(left), 1 - share(left)), "count": len(counted)}


def of_file(path):
    d = json.load(open(path))
    return of_items(d["items"], d.get("time", 60))


def level_file(dirs, level):
    for root in reversed(dirs):
        f = os.path.join(root, "5_Levels", f"Level_{level}.json")
        if os.path.exists(f):
            return f
    raise FileNotFoundError(f"Level_{level}.json")
