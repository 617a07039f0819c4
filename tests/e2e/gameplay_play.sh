#!/usr/bin/env bash
# Two levels played headless from a direct start, the way a player would with the mouse.
#
# 1. Fixture level 8 (two gold items straight below the winch, one below the other): close the
#    target board, throw as soon as the hook may move, and again when the swing next passes
#    straight down. Both catches score, the last one ends the level, and the win popup follows
#    1.5 s later; the trace shows every step in order.
# 2. Fixture level 3 (two TNT 1.5 apart with items around them): use a clock, throw into the
#    first TNT (the chain takes the second TNT and the item near it, and spares the two items
#    exactly 2.0 away), throw a bomb at the hook coming home, pause and resume.
set -euo pipefail
bin="$1"
tests="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fixtures="$tests/fixtures/gameplay"

cat > "$work/win.txt" <<'SCRIPT'
wait 0.5
screenshot start.png
wait 0.6
press buDone
wait 0.5
tap-world 0 -2
wait 0.2
screenshot throw.png
wait 0.4
screenshot grab.png
wait 2.6
tap-world 0 -2
wait 6
quit
SCRIPT
"$bin" --headless --seed 3 --data-dir "$work/data1" --resources "$fixtures" --scene Gameplay \
  --level 8 --script "$work/win.txt" --trace "$work/win.jsonl" --screenshot-dir "$work/shots" \
  --quiet

cat > "$work/tnt.txt" <<'SCRIPT'
wait 1.1
press buDone
wait 0.5
press buSupport_Time
tap-world 0 -2
wait 0.7
press buSupport_Bomb
wait 1.8
press buPause
wait 0.5
press buResume
wait 0.5
quit
SCRIPT
"$bin" --headless --seed 3 --data-dir "$work/data2" --resources "$fixtures" --scene Gameplay \
  --level 3 --script "$work/tnt.txt" --trace "$work/tnt.jsonl" --quiet

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
def load(name):
    return [json.loads(l) for l in open(os.path.join(work, name))]
def fail(text):
    sys.exit("gameplay_play: " + text)

# --- The won level ---------------------------------------------------------------------------
events = load("win.jsonl")
wanted = ["level", "popup.show:target", "status:playing", "hook.throw", "hook.grab", "hook.home",
          "bus:OnUpdateScore", "hook.throw", "hook.grab", "hook.home", "bus:OnUpdateScore",
          "status:win", "bus:OnWin", "popup.show:win", "status:pausing"]
def key(e):
    extra = e.get("popup") or e.get("status") or e.get("event")
    return e["ev"] + (":" + extra if extra and e["ev"] in ("popup.show", "status", "bus") else "")
steps = [e for e in events if key(e) in wanted]
at = 0
for e in steps:
    if at < len(wanted) and key(e) == wanted[at]:
        at += 1
if at != len(wanted):
    fail(f"the won level's trace stops after {wanted[:at]}; next wanted {wanted[at]}")
level = next(e for e in events if e["ev"] == "level")
if (level["number"], level["time"], level["total_items"], level["total_value"]) != (8, 60, 2, 200):
    fail(f"level line {level}")
grabs = [e for e in events if e["ev"] == "hook.grab"]
homes = [e for e in events if e["ev"] == "hook.home"]
if [g["value"] for g in grabs] != [100, 100] or [h["value"] for h in homes] != [100, 100]:
    fail(f"grabs {grabs}, homes {homes}")
throws = [e for e in events if e["ev"] == "hook.throw"]
if any(abs(t["angle"]) > 3 for t in throws):
    fail(f"a throw was not straight down: {throws}")
scores = [e["score"] for e in events if e["ev"] == "bus" and e["event"] == "OnUpdateScore"]
if scores != [100, 100]:
    fail(f"scores posted {scores}")
sounds = [e["sound"] for e in events if e["ev"] == "sound"]
for s in ("sfx_throw_hook", "sfx_value_normal", "sfx_push", "ui_coin", "ui_win"):
    if s not in sounds:
        fail(f"no {s} played")
won = next(e for e in events if e["ev"] == "status" and e["status"] == "win")
popup = next(e for e in events if e["ev"] == "popup.show" and e["popup"] == "win")
if abs(popup["t"] - won["t"] - 1.5) > 1 / 60 + 1e-3:
    fail(f"the win popup came {popup['t'] - won['t']:.4f} s after the win, not 1.5")
if not any(e["ev"] == "music.play" for e in events):
    fail("no music played")
for shot in ("start.png", "throw.png", "grab.png"):
    path = os.path.join(work, "shots", shot)
    if not os.path.isfile(path) or os.path.getsize(path) < 10000:
        fail(f"screenshot {shot} missing or empty")

# --- TNT, clock, bomb, pause -----------------------------------------------------------------
events = load("tnt.jsonl")
def all_of(ev, **fields):
    return [e for e in events if e["ev"] == ev and all(e.get(k) == v for k, v in fields.items())]
clock = all_of("clock")
if len(clock) != 1 or abs(clock[0]["time_left"] - (60 - (clock[0]["t"] - 1.1) + 15)) > 0.05:
    fail(f"clock line {clock}")
grab = all_of("hook.grab")
if len(grab) != 1 or grab[0]["item"] != "tnt" or grab[0]["value"] != 0:
    fail(f"grab lines {grab}")
tnt = all_of("tnt")
if [(round(e["x"], 3), round(e["y"], 3)) for e in tnt] != [(0, 0), (0, -1.5)]:
    fail(f"blasts {tnt}")
if len(all_of("bus", event="OnTntExplosion")) != 2:
    fail("two TNT blasts should be posted")
if len(all_of("bomb.throw")) != 1 or len(all_of("bomb.hit")) != 1:
    fail("the bomb was not thrown and did not arrive once")
homes = all_of("hook.home")
if not (all_of("bomb.throw")[0]["t"] < all_of("bomb.hit")[0]["t"] < homes[0]["t"]):
    fail("the bomb should reach the hook on its way home")
if [h["value"] for h in homes] != [0]:
    fail(f"the hook should come home once, empty: {homes}")
if not all_of("popup.show", popup="pause") or not all_of("popup.hide", popup="pause"):
    fail("pause was not shown and hidden")
statuses = [e["status"] for e in all_of("status")]
if statuses != ["playing", "pausing", "playing"]:
    fail(f"statuses {statuses}")
if len(all_of("sound", sound="sfx_explosion")) != 3:
    fail("two blasts and a bomb should sound three explosions")
PY
echo "gameplay_play: ok"
