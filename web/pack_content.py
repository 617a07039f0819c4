#!/usr/bin/python3
"""Gathers the content the browser build packs into its .data file.

    pack_content.py RESOURCES SOURCES OUT

Copies from RESOURCES into OUT only the kinds of file the game reads (pictures, sounds, music,
levels and settings, fonts, message catalogues); notes, licences and catalogue sources stay out.
The fonts are cut down to the characters the game can show: the alphabets of its languages and
every other character its texts (SOURCES and RESOURCES) use. The pictures are packed again without
loss (Debian's optipng), a tenth smaller.
"""
import concurrent.futures
import logging
import os
import pathlib
import shutil
import subprocess
import sys

from fontTools import subset

READ_BY_THE_GAME = {".json", ".png", ".wav", ".ogg", ".ttf", ".mo"}
TEXT_FILES = {".json", ".po", ".mo", ".cpp", ".hpp"}

# English, German, French, Spanish, Portuguese and Russian, with the punctuation they print.
ALPHABETS = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1: ä ö ü ß é è ê à ç ñ á í ó ú ã õ « » ¿ ¡ º ª
    (0x0152, 0x0153),  # Œ œ
    (0x0178, 0x0178),  # Ÿ
    (0x0401, 0x0401),  # Ё
    (0x0410, 0x044F),  # А–я
    (0x0451, 0x0451),  # ё
    (0x2013, 0x2014),  # – —
    (0x2018, 0x201E),  # ‘ ’ ‚ “ ” „
    (0x2022, 0x2022),  # •
    (0x2026, 0x2026),  # …
    (0x2039, 0x203A),  # ‹ ›
    (0x20AC, 0x20AC),  # €
    (0x2116, 0x2116),  # №
    (0xFFFD, 0xFFFD),  # the replacement mark for a byte that is not UTF-8
]


def characters_used(roots):
    """Every non-ASCII character in the game's texts."""
    found = set()
    for root in roots:
        for path in root.rglob("*"):
            if path.suffix in TEXT_FILES and path.is_file():
                text = path.read_bytes().decode("utf-8", errors="ignore")
                found.update(ord(c) for c in text if ord(c) > 0x7E and c.isprintable())
    return found


def subset_font(source, target, codepoints):
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and ligatures as the full font has them
    options.name_IDs = ["*"]  # the copyright and licence lines stay in the font
    options.notdef_outline = True
    options.glyph_names = False
    font = subset.load_font(str(source), options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=codepoints)
    cutter.subset(font)
    subset.save_font(font, str(target), options)


def main(resources, sources, out):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # notes on tables it leaves out
    resources, sources, out = map(pathlib.Path, (resources, sources, out))
    codepoints = {c for lo, hi in ALPHABETS for c in range(lo, hi + 1)}
    codepoints |= characters_used([resources, sources])
    if out.exists():
        shutil.rmtree(out)
    pictures = []
    for path in sorted(resources.rglob("*")):
        if not path.is_file() or path.suffix not in READ_BY_THE_GAME:
            continue
        target = out / path.relative_to(resources)
        target.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == ".ttf":
            subset_font(path, target, codepoints)
        else:
            shutil.copyfile(path, target)
            if path.suffix == ".png":
                pictures.append(target)
    repack = ["optipng", "-quiet", "-o2", "-strip", "all"]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        list(pool.map(lambda p: subprocess.run(repack + [str(p)], check=True), pictures))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
