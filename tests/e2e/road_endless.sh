#!/usr/bin/env bash
# Endless mode: the mode popup's endless button opens the shop, and every start of the level
# draws a random level from all the level files; a win there shows its stars and gift but records
# neither, and the mode is what the save file keeps. Leaving from the pause popup goes to the
# menu and saves.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_endless "$@"
levels=$(ls "$resources/5_Levels" | grep -c '^Level_[0-9]*\.json$')

{
  # The endless button goes straight to the shop: no scene change, no level pages. No gems ever.
  printf 'expect-none gems\nwait 2.5\npress buPlay\nwait 0.3\n'
  printf 'expect popup.show popup=shop within 0\nexpect-none scene.load until popup.show popup=shop\n'
  printf 'expect-none scene name=LevelSelection\npress buEndless\nwait 0.3\npress shop/buReady\n'
  printf 'expect status status=win\nwait 2\npress target/buDone\n'
  taps 80
  printf 'wait 2.5\nscreenshot win.png\npress win/buReplay\nwait 2\npress target/buDone\n'
  # Left from the pause popup: the menu, and a save on the way.
  printf 'wait 3\npress buPause\nwait 0.2\nexpect scene name=Menu within 1.5\n'
  printf 'expect-none scene name=Menu until save\npress pause/buMenu\nwait 1.5\nquit\n'
} > "$work/endless.txt"
# Seed 1 draws an open early level, where taps alone win (later ones must be aimed).
SEED=1 play endless --resources "$fixtures/no_ads"
no_errors endless

shop=$(need endless 0 popup.show popup=shop)
first_level=$(need endless "$shop" level)
won=$(need endless "$first_level" status status=win)
shown=$(need endless "$won" popup.show popup=win)
replay=$(need endless "$shown" press button=buReplay)
second_level=$(need endless "$replay" level)
for l in "$first_level" "$second_level"; do
  n=$(field "$(line endless "$l")" number)
  [ "$n" -ge 1 ] && [ "$n" -le "$levels" ] || fail "endless drew level $n of $levels"
done
# The win: stars come up, no gems are paid and no stars are kept.
stars=$(stars_of endless "$won")
[ "$(between endless "$shown" "$replay" sound sound=ui_coin)" -eq "$stars" ] ||
  fail "the endless win did not bring up its $stars stars"
[ -z "$(save_stars)" ] || fail "an endless win saved stars: $(save_stars)"
[ "$(save_value GEM)" = 20 ] || fail "the gems saved changed to $(save_value GEM)"
[ "$(save_value eMode)" = endless ] || fail "the mode saved is $(save_value eMode)"

# Each start draws afresh: direct starts under a few seeds do not all draw the same level.
drawn=()
for seed in 1 2 3 4 5; do
  printf 'wait 0.2\nquit\n' > "$work/seed$seed.txt"
  rm -rf "$DATA"
  SEED=$seed play "seed$seed" --scene Gameplay --mode endless
  drawn+=("$(field "$(line "seed$seed" "$(need "seed$seed" 0 level)")" number)")
done
[ "$(printf '%s\n' "${drawn[@]}" | sort -u | wc -l)" -ge 2 ] || fail "five seeds all drew level ${drawn[0]}"
pass
