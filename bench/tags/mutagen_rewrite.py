#!/usr/bin/python3
"""Sets a new title on every file named on the command line with mutagen and prints the
seconds per file. With --fsync first, each file is flushed to the disk after its write, as a
write that must survive a crash needs."""
import os
import sys
import time

import mutagen.id3 as id3

flush = sys.argv[1:2] == ["--fsync"]
files = sys.argv[2:] if flush else sys.argv[1:]
start = time.perf_counter()
for i, path in enumerate(files):
    tags = id3.ID3(path)
    tags.add(id3.TIT2(encoding=3, text=["mutagen title %d" % i]))
    tags.save(path, v2_version=3)
    if flush:
        fd = os.open(path, os.O_RDONLY)
        os.fsync(fd)
        os.close(fd)
print("%.6f" % ((time.perf_counter() - start) / len(files)))
