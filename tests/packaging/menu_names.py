#!/usr/bin/env python3
"""Geomka's name in the menu, in every language the desktop entry and the metainfo give, is the
title its message boxes carry, so that a user who sees a box titled so finds the same name in the
menu and in the software centre.

Usage: menu_names.py EXPECTED_TEXTS_JSON DESKTOP_ENTRY METAINFO"""
import configparser
import json
import sys
import xml.etree.ElementTree as ElementTree


def main():
    texts, entry_path, metainfo_path = sys.argv[1:4]
    with open(texts, encoding="utf-8") as file:
        title = json.load(file)["geometry"]["message title"]
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive: Name, Name[ru]
    entry.read(entry_path, encoding="utf-8")
    names = {key: value for key, value in entry["Desktop Entry"].items() if key == "Name" or key.startswith("Name[")}
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    for element in ElementTree.parse(metainfo_path).getroot().findall("name"):
        names["metainfo name" + ("[%s]" % element.get(lang) if element.get(lang) else "")] = element.text
    wrong = {key: value for key, value in names.items() if value != title}
    if "Name" not in names or wrong:
        print("FAIL: the message boxes are titled %r; the menu's names: %r" % (title, names))
        sys.exit(1)
    print("PASS: every name of Geomka in the menu and the metainfo is %r: %s" % (title, ", ".join(sorted(names))))


if __name__ == "__main__":
    main()
