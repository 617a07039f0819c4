#!/usr/bin/env bash
# Both sound switches persist across runs on the same data folder: a muted switch is applied at
# start-up (the music still starts, silently) and stays stored; unmuting is kept as well.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # run <name>: a short headless run from the start on the shared data folder
  "$bin" --headless --data-dir "$work/data" --max-seconds 0.5 --trace "$work/$1.jsonl" --quiet
}
check() {  # check <name> <sound muted> <music muted>
  python3 - "$work" "$@" <<'PY'
import json, os, sys
work, name, sound, music = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4] == "1"
events = [json.loads(l) for l in open(os.path.join(work, name + ".jsonl"))]
mutes = {e["what"]: e["on"] for e in events if e["ev"] == "mute"}
if mutes != {"sound": sound, "music": music}:
    sys.exit(f"{name}: start-up applied {mutes}, expected sound {sound}, music {music}")
if not any(e["ev"] == "music.play" for e in events):
    sys.exit(f"{name}: no music track started")
prefs = json.load(open(os.path.join(work, "data", "prefs.json")))
want = {"Sound": "off" if sound else "on", "Music": "off" if music else "on"}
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
echo "managers_switches: ok"
