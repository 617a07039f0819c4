#!/usr/bin/env bash
# Takes the pictures of docs/screens afresh from the game's own content and levels, headless:
# the screen tour (tests/fixtures/e2e/screen_tour.txt), the two-player tour, and level 5 played
# by taps to its win and the rating request that follows it. Every shot is the 720×1280 canvas.
#
#   tools/screens/regenerate.sh [BINARY]      (default build/tarnwick)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/tarnwick}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
run() {  # run NAME SCRIPT [options…]
  local name=$1 script=$2
  shift 2
  "$bin" --headless --seed 7 --data-dir "$work/data-$name" --script "$script" \
    --screenshot-dir "$work/$name" --quiet "$@"
}
run tour tests/fixtures/e2e/screen_tour.txt
run players tests/fixtures/e2e/two_players_tour.txt --resources tests/fixtures/e2e/no_ads
{
  printf 'wait 1.3\npress target/buDone\nwait 0.5\n'
  for _ in $(seq 200); do printf 'tap 360 1200\nwait 0.35\n'; done
  printf 'wait 5\nscreenshot 24_rate.png\nquit\n'
} > "$work/rate.txt"
run rate "$work/rate.txt" --scene Gameplay --level 5

for shot in 01_splash 02_menu 03_mode 04_settings 05_about 08_gem_store 11_level_pages 12_shop \
  14_gifts 17_target 18_hook_out 19_play 20_pause 23_win 27_level_pages_won 28_gameover; do
  cp "$work/tour/$shot.png" docs/screens/
done
cp "$work"/players/3[0-6]_*.png docs/screens/
cp "$work/rate/24_rate.png" docs/screens/
echo "docs/screens: $(ls docs/screens | wc -l) pictures"
