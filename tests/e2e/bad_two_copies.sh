#!/usr/bin/env bash
# Two copies of the game on one data folder: the first owns it (an advisory lock held for the
# run) and saves as usual; the second says once that the folder is in use, sells nothing and
# writes nothing, so neither erases the other's progress. Once the first has quit, the next copy
# owns the folder again.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_two_copies "$@"

seed_progress  # 321 gems
buy='wait 0.5\npress buShop\nwait 0.3\npress iap/pack_1/buBuy\nwait 0.3\n'
printf "${buy}press buConfirm\nwait 0.5\npress iap/buBack\nwait 100000\nquit\n" > "$work/first.txt"
"$bin" --headless --seed 7 --fps "$FPS" --data-dir "$DATA" --scene Menu --script "$work/first.txt" \
  --trace "$work/first.jsonl" > "$work/first.log" 2>&1 &
first=$!
for _ in $(seq 1 100); do
  grep -q '"ev":"purchase".*"result":"completed"' "$work/first.jsonl" 2> /dev/null && break
  sleep 0.1
done
grep -q '"result":"completed"' "$work/first.jsonl" || fail "the first copy bought nothing"

# The second copy, while the first plays on.
printf "${buy}screenshot refused.png\npress note/buDone\nwait 0.2\npress iap/buBack\nwait 0.5\nquit\n" > "$work/second.txt"
before=$(md5sum < "$DATA/PlayerData.xml")
play second --scene Menu
[ "$(count second log level=error)" -eq 1 ] || fail "not exactly one error: $(grep '"level":"error"' "$work/second.jsonl" | head -3)"
logged second error "is in use by another copy of the game: the game plays, but progress and settings are not saved this run"
need second "$(need second 0 purchase result=refused)" popup.show popup=note > /dev/null
[ "$(count second save)" -eq 0 ] || fail "the second copy saved"
[ "$(md5sum < "$DATA/PlayerData.xml")" = "$before" ] || fail "the second copy changed the save file"

# The first quits as on a closed terminal and saves; its pack is there.
kill -HUP "$first"
wait "$first" || fail "the first copy did not quit cleanly on SIGHUP"
tail -n 1 "$work/first.jsonl" | grep -q '"ev":"quit","status":0' || fail "the first copy did not quit cleanly"
[ "$(count first log level=error)" -eq 0 ] || fail "the first copy logged errors"
[ "$(save_value GEM)" = 421 ] || fail "the file holds $(save_value GEM) gems, not 321 + 100"

# Free again.
printf 'wait 0.5\nquit\n' > "$work/third.txt"
play third --scene Menu
no_errors third
[ "$(count third save)" -ge 1 ] || fail "the next copy did not save"
pass
