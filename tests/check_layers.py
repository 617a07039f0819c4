#!/usr/bin/env python3
"""Fails when a folder of src/ includes a header of a folder its layer may not reach.

Usage: check_layers.py <layers.md> <src-dir>
The allowed edges are the lines of the ```layers block of layers.md: `folder -> lower folders`.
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


def main():
    doc, src = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    edges = read_edges(doc)
    include = re.compile(r'^\s*#\s*include\s+"([^/"]+)/')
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
            m = include.match(line)
            if m and m.group(1) in edges and m.group(1) not in allowed:
                faults.append(f"{file}:{n}: {folder}/ may not include {m.group(1)}/ ({line.strip()})")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"layers: every include of {len(edges)} folders follows {doc.name}")


main()
