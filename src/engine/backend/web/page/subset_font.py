#!/usr/bin/python3
"""Cuts a font down to the characters the game's texts use, for the page's download.

usage: subset_font.py FONT OUT SOURCE...  (the characters are read from the sources' text)
"""
import sys

from fontTools import subset


def main():
    font, out, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    characters = set()
    for path in sources:
        with open(path, encoding="utf-8") as f:
            characters.update(c for c in f.read() if ord(c) > 0x7F)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
