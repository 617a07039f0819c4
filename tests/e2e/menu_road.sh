#!/usr/bin/env bash
# The road from the splash to a won first level and back to the level pages, played headless:
# the second level must then be open. Usage: menu_road.sh <tarnwick> <tests-dir>
set -euo pipefail
bin=$1 tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fixture="$tests/fixtures/menu_road"

"$bin" --headless --quiet --seed 5 --resources "$fixture" --script "$fixture/road.txt" \
  --data-dir "$work/data" --trace "$work/trace.jsonl"

expect() {
  grep -q -- "$1" "$work/trace.jsonl" || { echo "missing in trace: $1"; exit 1; }
}
expect '"ev":"scene","name":"Menu"'
expect '"ev":"popup.show","popup":"shop"'
expect '"ev":"scene","name":"Gameplay"'
expect '"ev":"status","status":"win"'
expect '"ev":"popup.show","popup":"win"'
expect '"ev":"win.result","gift":'
# The last page shown is after the win: level 2 is open now.
last_page=$(grep '"ev":"level.page"' "$work/trace.jsonl" | tail -n 1)
[[ $last_page == *'"unlocked":[1,2]'* ]] || { echo "level 2 not open: $last_page"; exit 1; }
[[ $(grep -c '"ev":"level.page"' "$work/trace.jsonl") -ge 2 ]] || { echo "one level page only"; exit 1; }
test -s "$work/data/PlayerData.xml"
echo "menu road: level 2 open after winning level 1"
