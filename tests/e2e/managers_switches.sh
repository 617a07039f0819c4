#!/usr/bin/env bash
# Both sound switches persist across runs on the same data folder: a muted switch is applied at
# start-up (the music still starts, silently) and stays stored; unmuting is kept as well.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # run <name> [presses…]: a headless run from the start on the shared data folder;
         # with presses, they are made in the settings popup opened from the menu
  local name="$1"; shift
  if [ $# -eq 0 ]; then
    "$bin" --headless --data-dir "$work/data" --max-seconds 0.5 --trace "$work/$name.jsonl" --quiet
    return
  fi
  { echo "wait 2.5"; echo "press buSetting"; for b in "$@"; do echo "wait 0.2"; echo "press setting/$b"; done
    echo "quit"; } > "$work/$name.txt"
  "$bin" --headless --data-dir "$work/data" --script "$work/$name.txt" \
    --trace "$work/$name.jsonl" --quiet
}
check() {  # check <name> <sound muted> <music muted> [<sound after> <music after>]
  python3 - "$work" "$@" <<'PY'
import json, os, sys
work, name, sound, music = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4] == "1"
events = [json.loads(l) for l in open(os.path.join(work, name + ".jsonl"))]
# What start-up applied: the first switch events, before any press.
mutes = {}
for e in events:
    if e["ev"] == "press":
        break
    if e["ev"] == "mute":
        mutes[e["what"]] = e["on"]
if mutes != {"sound": sound, "music": music}:
    sys.exit(f"{name}: start-up applied {mutes}, expected sound {sound}, music {music}")
if not any(e["ev"] == "music.play" for e in events):
    sys.exit(f"{name}: no music track started")
prefs = json.load(open(os.path.join(work, "data", "prefs.json")))
after = sys.argv[5:] or sys.argv[3:5]  # the switches as the run left them
want = {"Sound": "off" if after[0] == "1" else "on", "Music": "off" if after[1] == "1" else "on"}
if {k: prefs.get(k) for k in want} != want:
    sys.exit(f"{name}: stored {prefs}, expected {want}")
PY
}
store() {  # store <Sound> <Music>: the switches as the settings popup leaves them
  python3 - "$work/data/prefs.json" "$1" "$2" <<'PY'
import json, sys
path, sound, music = sys.argv[1:]
prefs = json.load(open(path))
prefs.update({"Sound": sound, "Music": music})
json.dump(prefs, open(path, "w"))
PY
}

run first && check first 0 0
store off off
run second && check second 1 1
run third && check third 1 1
store on off
run fourth && check fourth 0 1
# As the player does it, in the settings popup.
run fifth buSound buMusic && check fifth 0 1 1 0
run sixth && check sixth 1 0
run seventh buSound && check seventh 1 0 0 0
run eighth && check eighth 0 0
echo "managers_switches: ok"
