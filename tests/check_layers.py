#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of its own game in any form but "folder/x.hpp"
with a folder its layer may reach.

Usage: check_layers.py <layers.md> <src-dir>
The allowed edges are the lines of the ```layers block of layers.md: `folder -> lower folders`.
The build gives each layer its own include root, so the compiler already refuses an upward
"folder/x.hpp" or <folder/x.hpp>; this check names those too, and refuses what no compiler
stops: a path relative to the including file ("../ui/x.hpp", "x.hpp"), which reaches any
folder, and an include through a macro, which the check cannot read.
"""
import pathlib
import re
import sys


def read_edges(doc):
    block = re.search(r"```layers\n(.*?)```", doc.read_text(), re.S)
    if not block:
        sys.exit(f"{doc}: no ```layers block")
    edges = {}
    for line in block.group(1).splitlines():
        if line.strip():
            folder, _, below = line.partition("->")
            edges[folder.strip()] = below.split()
    return edges


def reachable(edges, folder):
    seen, todo = {folder}, [folder]
    while todo:
        for lower in edges.get(todo.pop(), []):
            if lower not in seen:
                seen.add(lower)
                todo.append(lower)
    return seen


# An include line, or a __has_include test, with what follows it.
DIRECTIVE = re.compile(r"^\s*#\s*include\b\s*(.*)$|__has_include\s*\(\s*([^)]*)\)")
NAME = re.compile(r'^("([^"]*)"|<([^>]*)>)')


def fault(edges, allowed, folder, spelled):
    """Why the include `spelled` (as written after #include) may not stand, or None."""
    m = NAME.match(spelled)
    if not m:
        return "an include through a macro cannot be checked"
    quoted, path = m.group(2) is not None, m.group(2) or m.group(3)
    first = path.split("/")[0]
    if ".." in path.split("/") or path.startswith(("./", "/")):
        return "a path relative to the file reaches any folder"
    if first in edges:
        if first not in allowed:
            return f"{folder}/ may not include {first}/"
        if not quoted:
            return "the game's own headers are included with quotes"
        return None
    if quoted:
        return "a quoted include names the folder of the header, from src/"
    return None  # a system or outside library's header


def main():
    doc, src = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    edges = read_edges(doc)
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".cpp", ".hpp"):
            continue
        folder = file.relative_to(src).parts[0]
        if folder not in edges:
            faults.append(f"{file}: folder '{folder}' has no line in {doc}")
            continue
        allowed = reachable(edges, folder)
        for n, line in enumerate(file.read_text().splitlines(), 1):
            m = DIRECTIVE.search(line)
            if not m:
                continue
            why = fault(edges, allowed, folder, (m.group(1) or m.group(2) or "").strip())
            if why:
                faults.append(f"{file}:{n}: {why} ({line.strip()})")
    for line in faults:
        print(line)
    if faults:
        sys.exit(1)
    print(f"layers: every include of {len(edges)} folders follows {doc.name}")


if __name__ == "__main__":
    main()
