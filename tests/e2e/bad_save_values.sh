#!/usr/bin/env bash
# Save files whose numbers play cannot make, or that lack an element: each loads as the record it
# holds with the value held to the nearest valid one (or the default taken), one warning naming
# the field, never a fresh record and never a file moved aside; the next save writes the held
# value.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_save_values "$@"
printf 'wait 0.1\nquit\n' > "$work/load.txt"

# saved SED ELEMENT VALUE WARNING: the fresh record edited by SED (on 5 bombs, 321 gems), loaded
# and saved again, holds VALUE in ELEMENT and the run warned exactly once, with WARNING
saved() {
  local edit="$1" element="$2" value="$3" warning="$4"
  rm -rf "$DATA" && mkdir -p "$DATA"
  sed -e 's|<GEM>20</GEM>|<GEM>321</GEM>|' -e 's|<BOMB>3</BOMB>|<BOMB>5</BOMB>|' -e "$edit" \
    "$fixtures/fresh.xml" | encipher > "$DATA/PlayerData.xml"
  play load
  [ "$(save_value "$element")" = "$value" ] || fail "$edit: $element is $(save_value "$element"), not $value"
  [ ! -e "$DATA/PlayerData.xml.unreadable" ] || fail "$edit: the file was taken for unreadable"
  [ "$(save_value BOMB)" = 5 ] || [ "$element" = BOMB ] || fail "$edit: a fresh record, not the one saved"
  [ "$(count load log level=warn)" -eq 1 ] || fail "$edit: not one warning: $(grep '"level":"warn"' "$work/load.jsonl")"
  logged load warn "$warning"
}

saved 's|<GEM>321</GEM>|<GEM>99999999999999999999999</GEM>|' GEM 2147483647 \
  "the saved GEM of 99999999999999999999999 is out of range; it is read as 2147483647"
saved 's|<BOMB>5</BOMB>|<BOMB>2147483648</BOMB>|' BOMB 2147483647 \
  "the saved BOMB of 2147483648 is out of range; it is read as 2147483647"
saved 's|<GEM>321</GEM>|<GEM>-5</GEM>|' GEM 0 "the saved GEM of -5 is out of range; it is read as 0"
saved 's|<CLOCK>3</CLOCK>|<CLOCK>-99999999999999999999</CLOCK>|' CLOCK 0 \
  "the saved CLOCK of -99999999999999999999 is out of range; it is read as 0"
saved '/<GEM>/d' GEM 20 "the save has no GEM; it is read as 20"
saved '/<BOMB>/d' BOMB 3 "the save has no BOMB; it is read as 3"
pass
