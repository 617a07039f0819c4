#!/usr/bin/env bash
# Records the regression replays again: after a change that is meant to change how the game plays
# (new rules, new levels, a new format), run
#   tests/replays/record.sh build/tarnwick
# and commit the .replay files it rewrites. Each case of cases.txt plays its script headless and
# keeps the replay of the level it played.
set -euo pipefail
bin="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
fixtures="$here/../fixtures/gameplay"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
while read -r name args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  # shellcheck disable=SC2086  # the options are words
  SDL_AUDIODRIVER=dummy "$bin" --headless --quiet $args --resources "$fixtures" \
    --data-dir "$work/$name-data" --record "$work/$name" --script "$here/$name.txt"
  made=("$work/$name"/*.replay)
  [ "${#made[@]}" -eq 1 ] || { echo "record: $name made ${#made[@]} replays, not one" >&2; exit 1; }
  cp "${made[0]}" "$here/$name.replay"
  echo "recorded $name: $(tail -1 "$here/$name.replay")"
done < "$here/cases.txt"
