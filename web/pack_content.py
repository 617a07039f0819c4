#!/usr/bin/python3
"""Gathers the content the browser build packs into its .data file.

    pack_content.py RESOURCES SOURCES OUT

Copies from RESOURCES into OUT only the kinds of file the game reads (pictures, sounds, music,
levels and settings, fonts, message catalogues); notes, licences and catalogue sources stay out.
The fonts are cut down to the characters the game can show: the alphabets of its languages and
every other character its texts (SOURCES and RESOURCES) use. The pictures are cut to a palette
(Debian's pngquant, at a quality where the drawn art looks the same; a picture it cannot keep at
that quality stays whole) and packed again without loss (optipng): half their size, which a first
visit to the page feels most. The sound effects (Sounds/*.wav) go as Ogg Vorbis (Debian's
oggenc), which the game reads when a sound has no WAV; the desktop keeps its WAV files.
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
        elif path.suffix == ".wav" and path.parent.name == "Sounds":
            encode_sound(path, target.with_suffix(".ogg"))
        else:
            shutil.copyfile(path, target)
            if path.suffix == ".png":
                pictures.append(target)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        list(pool.map(shrink_picture, pictures))


def encode_sound(source, target):
    # Quality 3 (oggenc's default) keeps a short effect clean at a fifth of the WAV's bytes. A
    # fixed stream serial makes the same file on every build, so its hashed name changes only
    # with the sound.
    subprocess.run(["oggenc", "--quiet", "--quality=3", "--serial=1", "--discard-comments",
                    "--output=" + str(target), str(source)], check=True)


def shrink_picture(path):
    # pngquant says 99 when the picture would fall below the quality asked for: it stays as it is.
    quantised = subprocess.run(["pngquant", "--quality=85-98", "--speed", "3", "--strip",
                                "--force", "--output", str(path), "--", str(path)])
    if quantised.returncode not in (0, 98, 99):
        quantised.check_returncode()
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", str(path)], check=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
