#!/usr/bin/python3
"""Makes the site a web server serves from the browser build.

    make_site.py BUILD_DIR SITE_DIR [--quick]

Every file the page loads gets its content's hash in its name, so a server may let browsers keep
it for a year and a new version never mixes with an old one: only index.html and sw.js keep their
names (and are served to be checked each time). Beside each file that compresses go a .br and a
.gz, for a server to send as they are (serve.py does; --quick compresses faster, for tests).
"""
import concurrent.futures
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
ICONS = ROOT / "packaging" / "icons"
# The page's scripts, in the order they run.
PAGE_SCRIPTS = ["console.js", "notice.js", "storage.js", "owner.js", "loader.js", "app.js"]
COMPRESSED = {".js", ".wasm", ".data", ".html", ".webmanifest", ".txt"}


def hashed(site, source, stem, suffix):
    """Copies `source` into the site as `stem.<hash><suffix>`; returns that name."""
    digest = hashlib.sha256(source.read_bytes()).hexdigest()[:12]
    name = f"{stem}.{digest}{suffix}"
    shutil.copyfile(source, site / name)
    return name


def fill(template, values):
    text = template.read_text(encoding="utf-8")
    for key, value in values.items():
        text = text.replace("{{" + key + "}}", value)
    return text


def compress(path, quick):
    brotli = ["brotli", "-f", "-q", "5" if quick else "11", "-o", f"{path}.br", str(path)]
    subprocess.run(brotli, check=True)
    with open(f"{path}.gz", "wb") as out:
        gzip = ["gzip", "-n", "-6" if quick else "-9", "-c", str(path)]
        subprocess.run(gzip, stdout=out, check=True)


def main(build, site, quick=False):
    build, site = pathlib.Path(build), pathlib.Path(site)
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    game = {}
    for suffix in (".js", ".wasm", ".data"):
        source = build / f"tarnwick{suffix}"
        game[source.name] = {"url": hashed(site, source, "tarnwick", suffix),
                             "size": source.stat().st_size}
    icons = {size: hashed(site, ICONS / f"tarnwick-{size}.png", f"icon-{size}", ".png")
             for size in (32, 128, 256, 512)}
    manifest = site / "manifest.json"
    manifest.write_text(json.dumps({
        "name": "Tarnwick",
        "short_name": "Tarnwick",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": [{"src": icons[s], "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                  for s in (128, 256, 512)],
    }, indent=1), encoding="utf-8")
    manifest_name = hashed(site, manifest, "manifest", ".webmanifest")
    manifest.unlink()
    licence = hashed(site, ROOT / "resources" / "Fonts" / "LICENSE", "font-licence", ".txt")

    versioned = sorted([f["url"] for f in game.values()] + list(icons.values())
                       + [manifest_name, licence])
    version = hashlib.sha256(" ".join(versioned).encode()).hexdigest()[:12]
    script = "\n".join((HERE / "page" / name).read_text(encoding="utf-8") for name in PAGE_SCRIPTS)
    (site / "index.html").write_text(fill(HERE / "site" / "index.html", {
        "VERSION": version,
        "FILES": json.dumps(game),
        "MANIFEST": manifest_name,
        "ICON": icons[32],
        "TOUCH_ICON": icons[256],
        "PAGE_SCRIPT": script,
    }), encoding="utf-8")
    (site / "sw.js").write_text(fill(HERE / "site" / "sw.js", {
        "VERSION": json.dumps(version),
        "FILES": json.dumps(["./"] + versioned),
    }), encoding="utf-8")
    shutil.copyfile(HERE / "site" / "serve.py", site / "serve.py")

    todo = [p for p in site.iterdir() if p.suffix in COMPRESSED]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(lambda p: compress(p, quick), todo))  # raises what a worker raised


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--quick"]
    if len(args) != 2:
        sys.exit(__doc__)
    main(*args, quick="--quick" in sys.argv[1:])
