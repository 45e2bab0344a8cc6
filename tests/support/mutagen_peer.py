#!/usr/bin/python3
"""Test peer: writes and reads ID3 tags with mutagen, speaking JSON on stdin/stdout.

  mutagen_peer.py write FILE VERSION   < [["TIT2", {"encoding": 1, "text": ["x"]}], ...]
  mutagen_peer.py write-many VERSION   < {"FILE": [["TIT2", {...}], ...], ...}
  mutagen_peer.py read FILE            > {"version": 3, "frames": {"TIT2": [...], ...}}
  mutagen_peer.py read-many FILE...    > {"FILE": {"version": 3, "frames": {...}}, ...}
"""
import json
import sys

import mutagen.id3 as id3


def write(path, version, frames=None):
    tags = id3.ID3()
    for frame_id, args in frames if frames is not None else json.load(sys.stdin):
        if frame_id == "APIC" and "data" in args:
            args["data"] = bytes.fromhex(args["data"])
        tags.add(getattr(id3, frame_id)(**args))
    tags.save(path, v2_version=int(version), v1=0, padding=lambda info: 64)


def read(path):
    json.dump(tag_of(path), sys.stdout)


def tag_of(path):
    try:
        tags = id3.ID3(path, translate=False, load_v1=False)
    except id3.ID3NoHeaderError:
        return {"version": 0, "frames": {}}
    frames = {}
    for frame in tags.values():
        entry = {}
        if isinstance(frame, (id3.COMM, id3.USLT)):
            entry = {"lang": frame.lang, "desc": frame.desc,
                     "text": frame.text if isinstance(frame.text, str) else list(frame.text)}
        elif isinstance(frame, id3.APIC):
            entry = {"mime": frame.mime, "type": int(frame.type), "desc": frame.desc,
                     "data": frame.data.hex()}
        elif isinstance(frame, id3.PIC):
            entry = {"mime": frame.mime, "type": int(frame.type), "desc": frame.desc,
                     "data": frame.data.hex()}
        elif hasattr(frame, "url"):
            entry = {"url": frame.url}
        elif hasattr(frame, "text"):
            entry = {"text": [str(t) for t in frame.text]}
        frames.setdefault(frame.FrameID, []).append(entry)
    return {"version": tags.version[1], "frames": frames}


def write_many(version):
    for path, frames in json.load(sys.stdin).items():
        write(path, version, frames)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "write-many":
        write_many(sys.argv[2])
    elif sys.argv[1] == "read-many":
        json.dump({path: tag_of(path) for path in sys.argv[2:]}, sys.stdout)
    else:
        read(sys.argv[2])
