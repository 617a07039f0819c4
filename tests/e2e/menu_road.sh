#!/usr/bin/env bash
# The road from the splash to a won first level and back to the level pages, played headless:
# the second level must then be open. The script's `expect` lines are the checks; the binary
# exits 2 naming the first that fails. Usage: menu_road.sh <tarnwick> <tests-dir>
set -euo pipefail
bin=$1 tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fixture="$tests/fixtures/menu_road"

"$bin" --headless --quiet --seed 5 --resources "$fixture" --script "$fixture/road.txt" \
  --data-dir "$work/data" --trace "$work/trace.jsonl"
test -s "$work/data/PlayerData.xml"
echo "menu road: level 2 open after winning level 1"
