#!/usr/bin/python3
"""Tags every MP3 below a folder with mutagen, in one run: title, artist, album, year,
genre and comment, numbered in path order.

  tag_scan_tree.py FOLDER
"""
import os
import sys

import mutagen.id3 as id3


def main(root):
    paths = []
    for folder, _, files in os.walk(root):
        paths += [os.path.join(folder, f) for f in files if f.endswith(".mp3")]
    for i, path in enumerate(sorted(paths)):
        tags = id3.ID3()
        tags.add(id3.TIT2(encoding=1, text=["Title number %d" % i]))
        tags.add(id3.TPE1(encoding=1, text=["Artist %d" % (i // 100)]))
        tags.add(id3.TALB(encoding=1, text=["Album %d" % (i // 10)]))
        tags.add(id3.TYER(encoding=1, text=["2001"]))
        tags.add(id3.TCON(encoding=1, text=["Rock"]))
        tags.add(id3.COMM(encoding=1, lang="eng", desc="", text=["A comment %d" % i]))
        tags.save(path, v2_version=3, v1=0)


if __name__ == "__main__":
    main(sys.argv[1])
