#!/usr/bin/python3
"""Sets a new title on every file named on the command line with mutagen and prints the
seconds per file."""
import sys
import time

import mutagen.id3 as id3

files = sys.argv[1:]
start = time.perf_counter()
for i, path in enumerate(files):
    tags = id3.ID3(path)
    tags.add(id3.TIT2(encoding=3, text=["mutagen title %d" % i]))
    tags.save(path, v2_version=3)
print("%.6f" % ((time.perf_counter() - start) / len(files)))
