"""What every XML generator shares: the file header, the writer, and the
game's own name and version texts."""

import os

COMPANY = "Korvane"
PRODUCT = "Aquavex"
# The release the game's texts and the software centre's description name.
RELEASE = "1.0"
RELEASE_DATE = "2026-12-15"
VERSION = "Version " + RELEASE
COPYRIGHT = "\u00A9 2026 Korvane. All rights reserved."


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def header():
    return ['<?xml version="1.0" encoding="UTF-8"?>']
