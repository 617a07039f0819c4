#!/usr/bin/env python3
"""The metainfo as software centres read it: valid for appstreamcli --pedantic (without the
network), and every screenshot a file of the sources at the address's path, of the size given.

Usage: check_metainfo.py METAINFO SOURCE_DIR"""

import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    metainfo, sources = Path(sys.argv[1]), Path(sys.argv[2])
    faults = []
    run = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", str(metainfo)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        faults.append("appstreamcli: " + (run.stdout + run.stderr).strip())
    root = ET.parse(metainfo).getroot()
    home = root.findtext("url[@type='homepage']", "").rstrip("/") + "/"
    images = root.findall("screenshots/screenshot/image")
    if not images:
        faults.append("no screenshots")
    for image in images:
        url = (image.text or "").strip()
        if not url.startswith(home):
            faults.append(f"{url}: not under the game's page {home}")
            continue
        file = sources / url[len(home):]
        size = png_size(file) if file.is_file() else None
        wanted = (int(image.get("width", 0)), int(image.get("height", 0)))
        if size is None:
            faults.append(f"{url}: no picture at {file}")
        elif size != wanted:
            faults.append(f"{url}: {size[0]}x{size[1]}, the metainfo says {wanted[0]}x{wanted[1]}")
    rating = {a.get("id"): a.text for a in root.findall("content_rating/content_attribute")}
    for needed in ("money-purchasing", "money-advertising"):
        if needed not in rating:
            faults.append(f"content_rating declares no {needed}")
    controls = {c.text for c in root.findall("supports/control")}
    for needed in ("keyboard", "gamepad", "pointing", "touch"):
        if needed not in controls:
            faults.append(f"supports lists no {needed}")
    for fault in faults:
        print(f"{metainfo.name}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
