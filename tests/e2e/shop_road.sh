#!/usr/bin/env bash
# The road through the item shop as a player takes it: from the level pages into the shop, a bomb
# bought (gems spent, every coin board on screen shows the new count), a second bomb refused for
# lack of gems (the note, and from it the gem store), then READY with a rewarded video ready opens
# the gifts, and the four gifts are watched one after the other and paid out through the note.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
# SHOP_ROAD_KEEP=dir keeps the trace and the screenshots there for a look.
trap 'if [ -n "${SHOP_ROAD_KEEP:-}" ]; then rm -rf "$SHOP_ROAD_KEEP"; cp -r "$work" "$SHOP_ROAD_KEEP"; fi; rm -rf "$work"' EXIT

{
  cat <<'SCRIPT'
wait 2.5
press buPlay
wait 0.2
press buDiscovery
# The first level pages of a run show a full-screen ad; it can be closed after its countdown.
wait 4.5
press buCloseAd
wait 0.5
press level_1
wait 0.3
screenshot shop.png
press shop/bomb/buBuy
wait 0.2
press shop/bomb/buBuy
wait 0.2
screenshot no_gem.png
press note/buDone
wait 0.3
press iap/buBack
wait 0.3
press shop/buReady
wait 0.3
screenshot gifts.png
# Out of turn: only the click.
press reward/buWacthAds3
wait 0.2
SCRIPT
  for k in 1 2 3 4; do
    cat <<SCRIPT
press reward/buWacthAds$k
wait 6.3
press buCloseAd
wait 0.6
screenshot note_$k.png
press note/buDone
wait 1.0
SCRIPT
  done
  cat <<'SCRIPT'
screenshot all_taken.png
press reward/buStart
wait 1.0
quit
SCRIPT
} > "$work/script.txt"

"$bin" --headless --seed 7 --data-dir "$work/data" --script "$work/script.txt" \
  --trace "$work/trace.jsonl" --screenshot-dir "$work/shots" --quiet

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
events = [json.loads(l) for l in open(os.path.join(work, "trace.jsonl"))]
def fail(msg):
    sys.exit(f"shop_road: {msg}")
def index_of(pred, start=0, what=""):
    for i in range(start, len(events)):
        if pred(events[i]):
            return i
    fail(f"not found after line {start}: {what}")
def ev(kind, /, **fields):
    return lambda e: e["ev"] == kind and all(e.get(k) == v for k, v in fields.items())
def between(a, b, kind, /, **fields):
    return [e for e in events[a:b] if ev(kind, **fields)(e)]

quit_status = [e for e in events if e["ev"] == "quit"]
if not quit_status or quit_status[-1]["status"] != 0:
    fail(f"the script did not run to its end: {quit_status}")

# The first bomb: 20 gems - 15, bought, and every board on screen shows 5.
buy1 = index_of(ev("press", button="buBuy"), what="first buy")
buy2 = index_of(ev("press", button="buBuy"), buy1 + 1, "second buy")
if not between(buy1, buy2, "sound", sound="ui_purchase"):
    fail("the first bomb made no purchase sound")
if not between(buy1, buy2, "analytics", name="BUY_ITEMS", value="bomb"):
    fail("the first bomb was not reported")
gems = between(buy1, buy2, "gems")
if [g["gems"] for g in gems] != [5]:
    fail(f"gems after the first bomb: {gems}")
boards = {e["board"]: e["gems"] for e in between(buy1, buy2, "board")}
if len(boards) < 2 or set(boards.values()) != {5}:
    fail(f"not every board shows 5 gems: {boards}")
if not any(not b.startswith("Managers/") for b in boards) or not any("/shop/" in b for b in boards):
    fail(f"the page's board and the shop's board should both show the count: {boards}")

# The second bomb: 5 gems are too few; the note, and from it the gem store. Nothing is spent.
done = index_of(ev("press", button="buDone"), buy2, "note done")
if not between(buy2, done, "sound", sound="sfx_wrong"):
    fail("the refused bomb made no wrong sound")
if not between(buy2, done, "popup.show", popup="note"):
    fail("the refused bomb opened no note")
if between(buy2, done, "gems") or between(buy2, done, "analytics"):
    fail("the refused bomb changed gems or was reported")
back = index_of(ev("press", button="buBack"), done, "gem store back")
if not between(done, back, "popup.show", popup="iap"):
    fail("done on the no-gem note did not open the gem store")

# READY with a video ready: the gifts, and no scene change.
ready = index_of(ev("press", button="buReady"), back, "ready")
out_of_turn = index_of(ev("press", button="buWacthAds3"), ready, "gift 3 out of turn")
if not between(ready, out_of_turn, "popup.show", popup="reward"):
    fail("ready did not open the gifts")
if between(ready, out_of_turn, "scene.load"):
    fail("ready with a video changed the scene")
first_gift = index_of(ev("press", button="buWacthAds1"), out_of_turn, "gift 1")
if between(out_of_turn, first_gift, "ad.show"):
    fail("a gift out of turn started a video")

# The four gifts, in order, each paid only on done.
start = first_gift
for k in range(1, 5):
    gid = f"gift_{k}"
    press = index_of(ev("press", button=f"buWacthAds{k}"), start, f"gift {k}")
    claim = index_of(ev("reward.claim", id=gid), press, f"{gid} claimed")
    if not between(press, claim, "ad.show", kind="rewarded", reward=gid):
        fail(f"{gid}: no rewarded video")
    if not between(press, claim, "reward.open", id=gid):
        fail(f"{gid}: the note did not open for it")
    # Kept as waiting once watched (one save), credited only on done.
    if len(between(press, claim, "save")) != 1:
        fail(f"{gid}: not kept once as waiting before done")
    nxt = index_of(lambda e: e["ev"] == "press", claim, "the press after the claim")
    if not between(claim, nxt, "save"):
        fail(f"{gid}: not saved on done")
    if not between(claim, nxt, "analytics", name="WATCH_ADS", value=gid):
        fail(f"{gid}: not reported on done")
    start = claim
if between(first_gift, len(events), "gems"):
    fail("gifts changed the gems")

final = index_of(ev("press", button="buStart"), start, "start")
if not between(final, len(events), "scene.load", name="Gameplay"):
    fail("start did not go on to the level")
for shot in ["shop.png", "no_gem.png", "gifts.png", "note_4.png", "all_taken.png"]:
    if not os.path.getsize(os.path.join(work, "shots", shot)):
        fail(f"no screenshot {shot}")
PY
echo "shop_road: ok"
