#!/usr/bin/env bash
# The platform services as a desktop player meets them, run headless from the start:
#  1. a gem pack bought in the store (confirmed in the local store's dialog) is credited, saved at
#     once, traced, reported to analytics and written to the purchase ledger;
#  2. the next run starts with those gems; a cancelled purchase changes nothing;
#  3. a rewarded video watched to the end opens the reward note; a skipped one opens nothing.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # run <name> <script lines…>
  local name="$1"; shift
  printf '%s\n' "$@" quit > "$work/$name.txt"
  "$bin" --headless --data-dir "$work/data" --script "$work/$name.txt" \
    --trace "$work/$name.jsonl" --quiet
}

# The splash leads to the menu after about two seconds.
run buy "wait 3" "press buShop" "wait 0.3" "press pack_2/buBuy" "wait 0.3" "press buConfirm" "wait 0.3"
run cancel "wait 3" "press buShop" "wait 0.3" "press pack_1/buBuy" "wait 0.3" "press buCancel" "wait 0.3"
run watched "wait 3" "press buWatchAds" "wait 6.5" "press buCloseAd" "wait 0.8" "press note/buDone" "wait 0.3"
run skipped "wait 3" "press buWatchAds" "wait 1" "press buCloseAd" "wait 1.5"

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
def events(name):
    return [json.loads(l) for l in open(os.path.join(work, name + ".jsonl"))]
def fail(msg):
    sys.exit(msg)

# 1. The purchase.
ev = events("buy")
purchases = [(e["id"], e["result"]) for e in ev if e["ev"] == "purchase"]
pack = "com.brelmo.tarnwick.pack_2"
if purchases != [(pack, "started"), (pack, "completed")]:
    fail(f"buy: purchase events {purchases}")
done = next(i for i, e in enumerate(ev) if e["ev"] == "purchase" and e["result"] == "completed")
credit_frame = ev[done]["frame"]
if not any(e["ev"] == "save" and e["frame"] == credit_frame for e in ev):
    fail("buy: the record was not saved on the frame the gems were credited")
gems = [e["gems"] for e in ev if e["ev"] == "gems"]
if gems[-1:] != [570]:
    fail(f"buy: gems {gems}, expected 20 + 550")
if not any(e["ev"] == "analytics" and e["name"] == "BUY_IAP" and e["value"] == "Sack of Gems" for e in ev):
    fail("buy: no BUY_IAP analytics event")
ledger = [json.loads(l) for l in open(os.path.join(work, "data", "purchases.jsonl"))]
if [(l["product"], l["state"]) for l in ledger] != [(pack, "purchased"), (pack, "complete")]:
    fail(f"buy: ledger {ledger}")
lines = [json.loads(l) for l in open(os.path.join(work, "data", "analytics.jsonl"))]
if {"name": "BUY_IAP", "param": "iap", "value": "Sack of Gems"} not in lines:
    fail(f"buy: analytics.jsonl {lines}")

# 2. The cancelled purchase in the next run.
ev = events("cancel")
purchases = [(e["result"], e.get("reason")) for e in ev if e["ev"] == "purchase"]
if purchases != [("started", None), ("failed", "UserCancelled")]:
    fail(f"cancel: purchase events {purchases}")
boards = [e for e in ev if e["ev"] == "board"]
if boards and boards[-1]["gems"] != 570:
    fail(f"cancel: the board shows {boards[-1]['gems']}, expected the 570 saved last run")
if any(e["ev"] == "gems" for e in ev):
    fail("cancel: the gems changed")

# 3. Rewarded videos.
ev = events("watched")
results = [e["result"] for e in ev if e["ev"] == "ad.result"]
if sorted(results) != ["closed", "opened", "rewarded"] or results[0] != "rewarded":
    fail(f"watched: ad results {results}")
shows = [(e["network"], e["kind"], e.get("reward")) for e in ev if e["ev"] == "ad.show"]
if shows != [("display", "rewarded", "free_gem")]:
    fail(f"watched: ad shows {shows}")
if not any(e["ev"] == "reward.claim" and e["id"] == "free_gem" for e in ev):
    fail("watched: the reward note was not claimed")
ev = events("skipped")
if any(e["ev"] == "popup.show" and e["popup"] == "note" for e in ev):
    fail("skipped: a note opened for a skipped video")
if [e["result"] for e in ev if e["ev"] == "ad.result"] != ["closed"]:
    fail("skipped: expected only the close of the video")
print("ok")
PY
