#!/usr/bin/env python3
"""The layer check against every form an include can take, on a small tree of its own: the
forms the compiler already refuses and those only the check can see.

Usage: check_layers_test.py <check_layers.py>
"""
import pathlib
import subprocess
import sys
import tempfile

LAYERS = """```layers
engine ->
core   -> engine
ui     -> core
```
"""

# (including folder, include line, refused)
CASES = [
    ("ui", '#include "core/rules.hpp"', False),
    ("ui", '#include "engine/world.hpp"', False),  # reached through core
    ("ui", '#include "ui/win.hpp"', False),
    ("core", '  #  include "core/rules.hpp"', False),
    ("core", "#include <string>", False),
    ("core", "#include <nlohmann/json.hpp>", False),
    ("core", "#if __has_include(<SDL.h>)", False),
    ("core", '#include "ui/win.hpp"', True),
    ("engine", '#include "core/rules.hpp"', True),
    ("core", "#include <ui/win.hpp>", True),
    ("core", "#include <core/rules.hpp>", True),  # own headers with quotes only
    ("core", '#include "../ui/win.hpp"', True),
    ("ui", '#include "../core/rules.hpp"', True),  # relative, even where the layer may reach
    ("core", '#include "core/../ui/win.hpp"', True),
    ("core", '#include "./rules.hpp"', True),
    ("core", '#include "rules.hpp"', True),
    ("core", "#include /*x*/ UI_HEADER", True),
    ("core", "#include UI_HEADER", True),
    ("core", '#if __has_include("ui/win.hpp")', True),
]


def run(check, folder, line):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "layers.md").write_text(LAYERS)
        (root / "src" / folder).mkdir(parents=True)
        (root / "src" / folder / "probe.cpp").write_text(f"// a probe\n{line}\n")
        done = subprocess.run([sys.executable, check, root / "layers.md", root / "src"],
                              capture_output=True, text=True)
        return done.returncode != 0, done.stdout


def main():
    check = sys.argv[1]
    wrong = []
    for folder, line, refused in CASES:
        got, out = run(check, folder, line)
        if got != refused:
            wrong.append(f"{folder}/: {line!r} {'refused' if got else 'let through'}: {out.strip()}")
        elif got and "probe.cpp:2:" not in out:
            wrong.append(f"{folder}/: {line!r} refused without its line: {out.strip()}")
    # A folder the document does not name is a fault of its own.
    got, out = run(check, "tools", '#include "core/rules.hpp"')
    if not got or "has no line" not in out:
        wrong.append(f"an unnamed folder passed: {out.strip()}")
    for line in wrong:
        print(line)
    if wrong:
        sys.exit(1)
    print("check_layers: every include form judged as expected")


main()
