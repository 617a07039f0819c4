#!/usr/bin/env bash
# Each mistake on the command line: exit status 2 and one line on stderr that names the fault,
# before any window opens (a value that is the next option or empty is such a mistake); a trace
# that cannot be written: status 1 and one line. --help lists the scenes; a data folder that is
# a file is said once.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init command_line_mistakes "$@"

mkdir -p "$work/folder"
printf 'quit\n' > "$work/play.txt"
touch "$work/afile"

# refused STATUS ARGS… -- TEXT: the run exits STATUS with exactly one line on stderr, containing
# TEXT
refused() {
  local want="$1" args=() text status=0
  shift
  while [ "$1" != "--" ]; do args+=("$1"); shift; done
  text="$2"
  "$bin" --headless "${args[@]}" > "$work/out" 2> "$work/err" || status=$?
  [ "$status" -eq "$want" ] || fail "'${args[*]}' exited with $status, not $want"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "'${args[*]}' said more than one line: $(cat "$work/err")"
  grep -qF -- "$text" "$work/err" || fail "'${args[*]}' said '$(cat "$work/err")', not '$text'"
}
# mistake ARGS… -- TEXT: a mistake on the command line, exit status 2
mistake() { refused 2 "$@"; }

mistake --scene Nope -- "there is no scene 'Nope' (scenes: Demo, Editor, Gallery, Gameplay,"
mistake --script "$work/none.txt" -- "there is no script $work/none.txt"
mistake --script "$work/folder" -- "the script $work/folder is not a file"
mistake --resources "$work/none" -- "there is no resources folder $work/none"
mistake --resources "$work/afile" -- "the resources folder $work/afile is not a folder"
mistake --level 3 -- "--level needs --scene Gameplay"
mistake --mode endless --scene Menu -- "--mode needs --scene Gameplay"
mistake --mode pvp --scene Gameplay -- "--mode is discovery or endless, not 'pvp'"
mistake --seed -5 -- "--seed needs a whole number from 0 to 18446744073709551615, not '-5'"
mistake --level=0 --scene Gameplay -- "--level needs a whole number from 1, not '0'"
mistake --fps=0 -- "--fps needs a number from 1 to 1000, not '0'"
mistake --max-seconds=-1 -- "--max-seconds needs a number from 0, not '-1'"
mistake --bogus -- "unknown option '--bogus' (try --help)"
mistake --trace -- "option --trace needs a value"
mistake --data-dir --quiet -- "option --data-dir needs a value, not the option '--quiet' (write --data-dir=--quiet"
mistake --scene --script "$work/play.txt" -- "option --scene needs a value, not the option '--script'"
mistake --fps "" -- "option --fps needs a value, not an empty one"
mistake --scene "" -- "option --scene needs a value, not an empty one"
mistake --data-dir "" -- "option --data-dir needs a value, not an empty one"
mistake --data-dir= -- "option --data-dir needs a value, not an empty one"
# A script that would write a screenshot outside its folder.
printf 'wait 0.1\nscreenshot ../../x.png\nquit\n' > "$work/escape.txt"
mistake --script "$work/escape.txt" --screenshot-dir "$work/shots" -- \
  "escape.txt:2: screenshot needs a file name inside the screenshot folder"
# A trace that cannot be written stops the start: status 1, one line.
refused 1 --trace /dev/full --max-seconds 0.1 -- "cannot write trace /dev/full: No space left on device"
refused 1 --trace "$work/none/t.jsonl" --max-seconds 0.1 -- "cannot write trace $work/none/t.jsonl"
mistake --edit "$work/mine.json" --scene Menu -- "--edit opens the Editor scene, not --scene Menu"
if [ -r / ] && [ "$(id -u)" -ne 0 ]; then
  printf 'quit\n' > "$work/secret.txt"
  chmod 000 "$work/secret.txt"
  mistake --script "$work/secret.txt" -- "cannot be read"
fi

"$bin" --help > "$work/help" || fail "--help failed"
tr -s " \n" "  " < "$work/help" | grep -q " Demo, Editor, Gallery, Gameplay, Gameplay_Multiplayer, LevelSelection, Menu, Slash\. " || fail "--help does not list the scenes"

# Right: --name=value for every kind of option, and discovery for the record's descovery; a
# script that starts with a byte-order mark, as some editors write it.
printf 'wait 0.5\nquit\n' > "$work/short.txt"
printf '\xEF\xBB\xBFwait 0.5\nquit\n' > "$work/right.txt"
play right --scene=Gameplay --mode=discovery --level=2 --fps=30 --max-seconds=5
need right 0 level number=2 > /dev/null

# A data folder that is a file: said once, the game plays on, nothing is written.
"$bin" --headless --data-dir "$work/afile" --script "$work/short.txt" > "$work/file.log" 2>&1 ||
  fail "a data folder that is a file stopped the game"
[ "$(grep -c '^\[warn\]\|^\[error\]' "$work/file.log")" -eq 1 ] ||
  fail "a data folder that is a file gave more than one warning: $(cat "$work/file.log")"
grep -q "is not a folder" "$work/file.log" || fail "the warning does not say what is wrong"
[ ! -s "$work/afile" ] || fail "something was written into the file"
pass
