#!/usr/bin/env bash
# A run from the start: the splash makes the managers, stores both sound switches as "on",
# starts the first music track, and opens the menu after two seconds; a screenshot of each.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/script.txt" <<'SCRIPT'
wait 1.0
screenshot splash.png
wait 1.5
screenshot menu.png
dump
quit
SCRIPT
"$bin" --headless --seed 3 --data-dir "$work/data" --script "$work/script.txt" \
  --trace "$work/trace.jsonl" --screenshot-dir "$work/shots" --quiet

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
events = [json.loads(l) for l in open(os.path.join(work, "trace.jsonl"))]
def first(ev, **fields):
    for e in events:
        if e["ev"] == ev and all(e.get(k) == v for k, v in fields.items()):
            return e
    sys.exit(f"no {ev} {fields} in the trace")

slash = first("scene", name="Slash")
music = first("music.play")
if not music["track"].startswith("track_"):
    sys.exit(f"unexpected track {music['track']}")
first("mute", what="sound", on=False)
first("mute", what="music", on=False)
asked = first("scene.load", name="Menu")
menu = first("scene", name="Menu")
if not 1.9 <= asked["t"] - slash["t"] <= 2.1:
    sys.exit(f"the splash opened the menu after {asked['t'] - slash['t']:.3f} s, not about 2")
if menu["frame"] != asked["frame"]:
    sys.exit("the menu did not load in the frame it was asked for")
if [e for e in events if e["ev"] == "music.play"] != [music]:
    sys.exit("the music started more than once")
# The managers live on in the menu, one set of them.
dump = first("dump")
names = [r["name"] for r in dump["roots"]]
if names.count("Managers") != 1 or len(names) < 2 or "Slash" in names:
    sys.exit(f"roots in the menu: {names}")
prefs = json.load(open(os.path.join(work, "data", "prefs.json")))
if prefs.get("Sound") != "on" or prefs.get("Music") != "on":
    sys.exit(f"first start stored {prefs}")
for shot in ("splash.png", "menu.png"):
    if not os.path.getsize(os.path.join(work, "shots", shot)):
        sys.exit(f"{shot} is empty")
PY
echo "managers_start: ok"
