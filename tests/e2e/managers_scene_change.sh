#!/usr/bin/env bash
# A faded scene change from the menu to the level pages, as the player makes it: the overlay
# appears at once, the new scene loads half a second later with every popup closed, and the
# overlay comes to the front again 0.2 s after the load and clears. Ads are off: a full-screen ad
# holds the game still while it shows.
set -euo pipefail
bin="$1"
no_ads="$2/fixtures/no_ads"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/script.txt" <<'SCRIPT'
wait 2.5
press buPlay
wait 0.2
press buDiscovery
wait 0.3
screenshot darkening.png
wait 0.5
screenshot clearing.png
wait 1.5
screenshot levels.png
quit
SCRIPT
"$bin" --headless --seed 5 --resources "$no_ads" --data-dir "$work/data" --script "$work/script.txt" \
  --trace "$work/trace.jsonl" --screenshot-dir "$work/shots" --quiet

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
events = [json.loads(l) for l in open(os.path.join(work, "trace.jsonl"))]
def all_of(ev, **fields):
    return [e for e in events if e["ev"] == ev and all(e.get(k) == v for k, v in fields.items())]
def first(ev, **fields):
    found = all_of(ev, **fields)
    if not found:
        sys.exit(f"no {ev} {fields} in the trace")
    return found[0]

asked = first("scene.load", name="LevelSelection")
loaded = first("scene", name="LevelSelection")
overlay = [e for e in all_of("popup.show", popup="loading") if e["t"] >= asked["t"]]
frame = 1 / 60 + 1e-3
if len(overlay) != 2:
    sys.exit(f"the overlay was shown {len(overlay)} times, not twice")
if overlay[0]["frame"] != asked["frame"]:
    sys.exit("the overlay did not appear with the request")
if abs(loaded["t"] - asked["t"] - 0.5) > frame:
    sys.exit(f"the scene loaded {loaded['t'] - asked['t']:.4f} s after the request, not 0.5")
if abs(overlay[1]["t"] - loaded["t"] - 0.2) > frame:
    sys.exit(f"the overlay came back {overlay[1]['t'] - loaded['t']:.4f} s after the load, not 0.2")
closed = all_of("popup.hide", popup="mode")
if not closed or closed[0]["frame"] != loaded["frame"] or not closed[0].get("all"):
    sys.exit(f"the mode popup was not closed with the change: {closed}")
# Every popup shown but the overlay posts on the bus; the overlay posts nothing.
posts = len(all_of("bus", event="OnShowPopup"))
shown = len([e for e in all_of("popup.show") if e["popup"] != "loading"])
if posts != shown or shown == 0:
    sys.exit(f"{posts} OnShowPopup posts for {shown} popups shown (the overlay excluded)")
PY
echo "managers_scene_change: ok"
