#!/bin/sh
# Regenerate every Tarnwick art, sound and music resource from source.
# Usage: tools/content/generate.sh        (from anywhere)
# Needs: python3, rsvg-convert (librsvg2-bin), ImageMagick convert, sox.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
cd "$HERE"
BUILD="${TMPDIR:-/tmp}/tarnwick_svg"
rm -rf "$BUILD/manifest"

for tool in python3 rsvg-convert convert sox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool" >&2; exit 1; }
done

for gen in gen_fonts gen_items gen_hook gen_winch gen_effects gen_backgrounds gen_ui gen_support gen_sfx gen_music gen_icon; do
    echo "== $gen"
    python3 "$gen.py"
done

# one list of every generated resource (path under resources/, no extension)
cat "$BUILD"/manifest/*.txt | sort -u > manifest.txt
echo "wrote $(wc -l < manifest.txt) resources; total size: $(du -sh ../../resources | cut -f1)"
