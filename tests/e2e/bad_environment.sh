#!/usr/bin/env bash
# Odd environments: the data folder by the XDG rules, whatever HOME and XDG_DATA_HOME hold. A
# value that is not a path from the root is ignored (never the root folder, never a folder under
# wherever the game was started); an empty or relative HOME says so in one warning. (Where an
# empty HOME with no XDG_DATA_HOME leads, the account's own home, is the unit test's: a test here
# would write into the real one.)
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_environment "$@"

printf 'wait 0.1\nquit\n' > "$work/short.txt"
game=$(realpath "$bin")  # the runs start elsewhere
mkdir -p "$work/cwd"
# case HOME XDG_DATA_HOME FOLDER WARNING: run from $work/cwd; the save lands in FOLDER, and the
# run warns WARNING ("" for no warning at all). "unset" leaves the variable out.
case_() {
  local home="$1" xdg="$2" folder="$3" warning="$4" env=(env -u HOME -u XDG_DATA_HOME)
  [ "$home" = unset ] || env+=("HOME=$home")
  [ "$xdg" = unset ] || env+=("XDG_DATA_HOME=$xdg")
  rm -rf "$work/cwd" "$work/xdg" "$work/home" && mkdir -p "$work/cwd" "$work/home"
  (cd "$work/cwd" && "${env[@]}" "$game" --headless --script "$work/short.txt" > "$work/env.log" 2>&1) ||
    fail "HOME='$home' XDG_DATA_HOME='$xdg': the run failed: $(tail -n 3 "$work/env.log")"
  [ -f "$folder/PlayerData.xml" ] ||
    fail "HOME='$home' XDG_DATA_HOME='$xdg': no save in $folder: $(cat "$work/env.log")"
  [ -z "$(ls -A "$work/cwd")" ] || fail "HOME='$home' XDG_DATA_HOME='$xdg': written where it started: $(ls -A "$work/cwd")"
  local warnings
  warnings=$(grep -c '^\[warn\]\|^\[error\]' "$work/env.log" || true)
  if [ -z "$warning" ]; then
    [ "$warnings" -eq 0 ] || fail "HOME='$home' XDG_DATA_HOME='$xdg': warned: $(cat "$work/env.log")"
  else
    [ "$warnings" -eq 1 ] && grep -qF -- "$warning" "$work/env.log" ||
      fail "HOME='$home' XDG_DATA_HOME='$xdg': not one warning '$warning': $(cat "$work/env.log")"
  fi
}

case_ "$work/home" unset "$work/home/.local/share/tarnwick" ""
case_ "$work/home" "$work/xdg" "$work/xdg/tarnwick" ""
case_ "$work/home" "" "$work/home/.local/share/tarnwick" ""
case_ "$work/home" "data" "$work/home/.local/share/tarnwick" ""
case_ "" "$work/xdg" "$work/xdg/tarnwick" ""
case_ "home" "$work/xdg" "$work/xdg/tarnwick" ""
pass
