#!/usr/bin/env bash
# The screen tour in every language the game has, at the usual size and with large text: every
# screen and popup (tests/fixtures/e2e/screen_tour.txt), the settings' own pages
# (settings_pages_tour.txt) and Records, the quit question, the editor, My levels and the daily
# challenge (menu_extras_tour.txt) into docs/screens/<language>/ and docs/screens/<language>/large/.
# The pictures are squeezed to a palette by pngquant (a docs tool in scripts/setup), about half
# their size. Only the German and Russian large-text sets are kept in git (.gitignore leaves the
# rest out): the languages with the longest words and the other alphabet, where a layout fault
# shows first. The rest is for a look.
#
#   tools/screens/languages.sh [BINARY] [LANGUAGE…]     (default build/tarnwick, every language)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/tarnwick}"
shift || true
langs=("$@")
((${#langs[@]})) || langs=(en de fr es pt ru)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
for lang in "${langs[@]}"; do
  for size in usual large; do
    out="docs/screens/$lang"
    [ "$size" = large ] && out="$out/large"
    rm -rf "$out"/*.png
    mkdir -p "$out"
    for tour in screen_tour settings_pages_tour menu_extras_tour; do
      data="$(mktemp -d)"
      large=off
      [ "$size" = large ] && large=on
      printf '{"language": "%s", "large_text": "%s"}\n' "$lang" "$large" > "$data/prefs.json"
      # Replays kept as in a window, so Records offers WATCH BEST for the levels played.
      "$bin" --headless --seed 7 --quiet --data-dir "$data" --record "$data/replays" \
        --script "tests/fixtures/e2e/$tour.txt" --screenshot-dir "$out"
      rm -rf "$data"
    done
    rm -f "$out/last.png"
    if command -v pngquant > /dev/null; then
      pngquant --quality 50-80 --speed 1 --force --ext .png "$out"/*.png
    fi
    echo "$out: $(ls "$out"/*.png | wc -l) screens, $(du -sh "$out" | cut -f1)"
  done
done
