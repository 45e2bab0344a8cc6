#!/usr/bin/python3
"""Writes a ZIP archive for tests: make_zip.py <archive> <entries.json>.

entries.json is a list of {"name": ..., "data": text, "kind": "file" | "dir" |
"symlink" (data is the link target), "mode": octal text (optional)}. Names are
written as given, hostile ones included.
"""

import json
import sys
import zipfile


def main():
    archive, listing = sys.argv[1], sys.argv[2]
    with open(listing, encoding="utf-8") as f:
        entries = json.load(f)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for e in entries:
            info = zipfile.ZipInfo(e["name"])
            info.create_system = 3
            kind = e.get("kind", "file")
            if kind == "dir":
                info.external_attr = (0o40755 << 16) | 0x10
            elif kind == "symlink":
                info.external_attr = 0o120777 << 16
            else:
                info.external_attr = int(e.get("mode", "100644"), 8) << 16
            z.writestr(info, e.get("data", "").encode("utf-8"))


if __name__ == "__main__":
    main()
