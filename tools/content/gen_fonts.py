#!/usr/bin/env python3
"""The two fonts of the game's texts: DejaVu Sans and DejaVu Sans Bold, copied
from Debian's fonts-dejavu-core into resources/Fonts/ with their licence, so
the game draws the same texts on every machine."""
import os
import shutil

from svgkit import RES, note, write_manifest

SYSTEM = "/usr/share/fonts/truetype/dejavu"
COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright"
FONTS = ["DejaVuSans", "DejaVuSans-Bold"]


def licence():
    """The fonts' own paragraph of Debian's copyright file (the packaging's is left out)."""
    with open(COPYRIGHT) as f:
        text = f.read()
    start = text.index("Files: *")
    end = text.index("Files: debian/*")
    return text[start:end].rstrip() + "\n"


def main():
    out = os.path.join(RES, "Fonts")
    os.makedirs(out, exist_ok=True)
    for name in FONTS:
        shutil.copyfile(os.path.join(SYSTEM, name + ".ttf"), os.path.join(out, name + ".ttf"))
        note(f"Fonts/{name}")
    with open(os.path.join(out, "LICENSE"), "w") as f:
        f.write("DejaVu Sans and DejaVu Sans Bold, from https://dejavu-fonts.github.io/\n\n")
        f.write(licence())
    write_manifest("fonts")


if __name__ == "__main__":
    main()
