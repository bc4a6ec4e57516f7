#!/usr/bin/env python3
"""Fails, naming language, key and character, when a shipped text has a character the game's font
(DejaVu Sans, regular and bold, from fonts-dejavu-core, which the package depends on) lacks: Pango
would draw it from whatever other font a player happens to have, or as a box.

Usage: check_fonts.py [ROOT]      ROOT is the repository (default: this script's parent's parent)
"""

import glob
import json
import os
import subprocess
import sys

FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]


def charset(font):
    out = subprocess.run(["fc-query", "--format=%{charset}", font], capture_output=True, text=True, check=True)
    covered = set()
    for part in out.stdout.split():
        low, _, high = part.partition("-")
        covered.update(range(int(low, 16), int(high or low, 16) + 1))
    return covered


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []
    for font in FONTS:
        covered = charset(font)
        for table in sorted(glob.glob(os.path.join(root, "assets", "strings", "*.json"))):
            language = os.path.splitext(os.path.basename(table))[0]
            with open(table, encoding="utf-8") as f:
                for key, text in json.load(f).items():
                    for c in sorted(set(text)):
                        if ord(c) not in covered and not c.isspace():
                            faults.append(f"{language}: {key}: U+{ord(c):04X} {c!r} is not in {os.path.basename(font)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
