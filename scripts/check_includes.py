#!/usr/bin/env python3
"""Fails, naming file and line, on an include that runs against the folder order.

The order is read from docs/architecture.md (the fenced blocks after "<!-- folder-order -->" and
"<!-- libraries -->"), so the page and the check cannot drift apart. Usage:
  check_includes.py [ROOT]      ROOT is the repository (default: this script's parent's parent)
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]')


def fenced_block(text, marker, doc):
    at = text.find(marker)
    if at < 0:
        sys.exit(f"{doc}: no {marker} block")
    m = re.search(r"```[a-z]*\n(.*?)```", text[at:], re.S)
    if not m:
        sys.exit(f"{doc}: {marker} is not followed by a fenced block")
    lines = []
    for line in m.group(1).splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            lines.append(line)
    return lines


def read_order(doc):
    """Rows from top to bottom: (entries, tied). A file may include its own entry, any entry of
    a lower row, and another entry of its own row only when the row is tied."""
    text = open(doc, encoding="utf-8").read()
    rows = []
    for line in fenced_block(text, "<!-- folder-order -->", doc):
        tied = line.startswith("tied:")
        if tied:
            line = line[len("tied:"):]
        rows.append(([e.strip() for e in line.split("|") if e.strip()], tied))
    libraries = []
    for line in fenced_block(text, "<!-- libraries -->", doc):
        header, _, folders = line.partition(":")
        libraries.append((header.strip(), folders.split()))
    return rows, libraries


def entry_of(path, entries):
    """The longest entry naming `path` (relative to src/): a folder, or a file without its
    extension (platform/hooks names platform/hooks.h and platform/hooks.cpp)."""
    best = None
    for e in entries:
        if path.startswith(e + "/") or os.path.splitext(path)[0] == e:
            if best is None or len(e) > len(best):
                best = e
    return best


SOURCES = (".h", ".hpp", ".inl", ".cpp")


def resolve(src, folder, kind, target):
    """The project file an include names, relative to src/ and normalised, as the compiler finds
    it: a quoted name first beside the including file, then from src/ (the one include path of
    ours); an angled one from src/ only. None when it names no file under src/, which for an
    angled include is a library or the system, and for a quoted one a fault."""
    bases = [folder, src] if kind == '"' else [src]
    for base in bases:
        full = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(full):
            rel = os.path.relpath(full, src)
            return None if rel.startswith("..") else rel.replace(os.sep, "/")
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    doc = os.path.join(root, "docs", "architecture.md")
    rows, libraries = read_order(doc)
    row_of = {}
    for i, (entries, tied) in enumerate(rows):
        for e in entries:
            row_of[e] = i
    src = os.path.join(root, "src")
    faults = []
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, src)
            here = entry_of(path, row_of)
            if here is None:
                faults.append(f"src/{path}:1: its folder is not in the folder order of docs/architecture.md")
                continue
            with open(full, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    where = f"src/{path}:{number}"
                    resolved = resolve(src, folder, kind, target)
                    if resolved is None:
                        listed = any(target.startswith(header) for header, _ in libraries)
                        if kind == "<" or listed:
                            for header, allowed in libraries:
                                if target.startswith(header) and not any(
                                    here == a or here.startswith(a + "/") for a in allowed
                                ):
                                    faults.append(
                                        f"{where}: <{target}> is for {', '.join(allowed)} only; "
                                        f"{here} goes through the engine's own interface"
                                    )
                            continue
                        faults.append(f"{where}: \"{target}\" is no file of src/ (write it from src/)")
                        continue
                    there = entry_of(resolved, row_of)
                    if there is None:
                        faults.append(f"{where}: {resolved} is in no folder of the folder order")
                        continue
                    if there == here:
                        continue
                    a, b = row_of[here], row_of[there]
                    if b > a or (b == a and rows[a][1]):
                        continue
                    why = "the same row" if a == b else "a higher row"
                    faults.append(f"{where}: {here} may not include {resolved} ({there} is in {why})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the folder order in docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
