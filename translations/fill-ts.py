#!/usr/bin/env python3
"""Fills the translations of a Qt Linguist catalogue from a table source -> text.

Usage: translations/fill-ts.py CATALOGUE.ts TABLE.py   (TABLE.py defines a dict named ZH)
       fill-ts.py CATALOGUE.ts --identity (the English catalogue: text = source)
Messages whose source is not in the table are left as they are and listed.
"""
import runpy
import sys
import xml.etree.ElementTree as ET


def main():
    ts_file, table = sys.argv[1], sys.argv[2]
    mapping = None if table == "--identity" else runpy.run_path(table)["ZH"]
    tree = ET.parse(ts_file)
    missing = []
    for msg in tree.getroot().iter("message"):
        source = msg.findtext("source")
        tr = msg.find("translation")
        text = source if mapping is None else mapping.get(source)
        if text is None:
            if not (tr is not None and tr.text and tr.get("type") is None):
                missing.append(source)
            continue
        tr.text = text
        tr.attrib.pop("type", None)
    tree.write(ts_file, encoding="utf-8", xml_declaration=True)
    with open(ts_file, "r+", encoding="utf-8") as f:
        body = f.read().replace("<?xml version='1.0' encoding='utf-8'?>",
                                '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>', 1)
        f.seek(0)
        f.write(body)
        f.truncate()
    for m in missing:
        print("untranslated:", m)


if __name__ == "__main__":
    main()
