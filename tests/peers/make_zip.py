#!/usr/bin/python3
"""Writes a ZIP archive for tests: make_zip.py <archive> <entries.json>.

entries.json is a list of {"name": ..., "data": text, "kind": "file" | "dir" |
"symlink" (data is the link target), "mode": octal text (optional)}. Names are
written as given, hostile ones included. Further keys of an entry:
  "zeros": N         the data is N zero bytes (instead of "data")
  "random": N        the data is N bytes that do not compress (instead of "data")
  "declare": N       the archive declares N bytes as the entry's size, whatever it holds
  "bad_crc": true    the archive declares a wrong CRC for the entry
  "encrypted": true  the entry is marked as encrypted (its data stays plain)
The marks are written alike in the local and central headers, so the archive
stays consistent.
"""

import json
import random
import struct
import sys
import zipfile


def patch(archive, marks):
    """Applies the marks ({name: entry}) to the headers of the written archive."""
    with open(archive, "r+b") as f:
        data = bytearray(f.read())
        end = data.rindex(b"PK\x05\x06")
        count, = struct.unpack_from("<H", data, end + 10)
        pos, = struct.unpack_from("<I", data, end + 16)
        for _ in range(count):
            name_len, extra_len, comment_len = struct.unpack_from("<HHH", data, pos + 28)
            name = data[pos + 46:pos + 46 + name_len].decode("utf-8")
            local, = struct.unpack_from("<I", data, pos + 42)
            e = marks.get(name)
            if e is not None:
                # (central offset, local offset) of flags, CRC and uncompressed size
                if e.get("encrypted"):
                    for at in (pos + 8, local + 6):
                        flags, = struct.unpack_from("<H", data, at)
                        struct.pack_into("<H", data, at, flags | 1)
                if e.get("bad_crc"):
                    for at in (pos + 16, local + 14):
                        crc, = struct.unpack_from("<I", data, at)
                        struct.pack_into("<I", data, at, crc ^ 0xFFFFFFFF)
                if "declare" in e:
                    for at in (pos + 24, local + 22):
                        struct.pack_into("<I", data, at, e["declare"])
            pos += 46 + name_len + extra_len + comment_len
        f.seek(0)
        f.write(data)


def write_archive(archive, entries):
    """Writes the entries (the list described above) into the archive file."""
    marks = {}
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for e in entries:
            info = zipfile.ZipInfo(e["name"])
            info.create_system = 3
            info.compress_type = zipfile.ZIP_DEFLATED
            kind = e.get("kind", "file")
            if kind == "dir":
                info.external_attr = (0o40755 << 16) | 0x10
            elif kind == "symlink":
                info.external_attr = 0o120777 << 16
            else:
                info.external_attr = int(e.get("mode", "100644"), 8) << 16
            if "zeros" in e:
                with z.open(info, "w") as out:
                    left = e["zeros"]
                    block = bytes(1 << 20)
                    while left > 0:
                        out.write(block[:min(left, len(block))])
                        left -= len(block)
            elif "random" in e:
                z.writestr(info, random.Random(e["name"]).randbytes(e["random"]))
            else:
                z.writestr(info, e.get("data", "").encode("utf-8"))
            if any(k in e for k in ("declare", "bad_crc", "encrypted")):
                marks[e["name"]] = e
    if marks:
        patch(archive, marks)


def main():
    archive, listing = sys.argv[1], sys.argv[2]
    with open(listing, encoding="utf-8") as f:
        write_archive(archive, json.load(f))


if __name__ == "__main__":
    main()
