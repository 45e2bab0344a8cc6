"""Plain HTTP file server for the player tests: serves the files of --root.
With --ranges it answers a request for the bytes from one on (Range: bytes=N-),
as web servers do, so that a player can seek in what it has not read yet.
With --hold, each request for a file's first bytes is told on standard output
("GET <path>") and held that many seconds before anything is answered, as a
slow server would; a request from a later byte on is answered at once. With
--rate, a file's bytes are sent at that many bytes a second, as over a slow line."""
import argparse
import functools
import os
import re
import time
from http.server import SimpleHTTPRequestHandler

from peer_common import serve


class Handler(SimpleHTTPRequestHandler):
    extensions_map = dict(SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".asx": "video/x-ms-asf", ".m3u": "audio/x-mpegurl", ".mp3": "audio/mpeg",
                           ".wav": "audio/wav"})

    def __init__(self, *args, ranges=False, hold=0.0, rate=0, **kwargs):
        self.ranges = ranges
        self.hold = hold
        self.rate = rate
        super().__init__(*args, **kwargs)

    def first_byte(self):
        """The byte a request for the bytes from one on asks for; 0 for any other."""
        asked = re.fullmatch(r"bytes=(\d+)-", self.headers.get("Range", "").strip())
        return int(asked.group(1)) if self.ranges and asked else 0

    def do_GET(self):
        if self.hold > 0 and self.first_byte() == 0:
            print("GET %s" % self.path, flush=True)
            time.sleep(self.hold)
        super().do_GET()

    def copyfile(self, source, outputfile):
        if self.rate <= 0:
            super().copyfile(source, outputfile)
            return
        # A tenth of a second's bytes at a time.
        chunk = max(1, self.rate // 10)
        try:
            while True:
                data = source.read(chunk)
                if not data:
                    break
                outputfile.write(data)
                outputfile.flush()
                time.sleep(len(data) / self.rate)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the player let the stream go

    def end_headers(self):
        if self.ranges:
            self.send_header("Accept-Ranges", "bytes")
        super().end_headers()

    def send_head(self):
        first = self.first_byte()
        path = self.translate_path(self.path)
        if first == 0 or not os.path.isfile(path):
            return super().send_head()
        f = open(path, "rb")
        size = os.fstat(f.fileno()).st_size
        if first >= size:
            f.close()
            self.send_error(416)
            return None
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", "bytes %d-%d/%d" % (first, size - 1, size))
        self.send_header("Content-Length", str(size - first))
        self.end_headers()
        f.seek(first)
        return f

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--ranges", action="store_true")
    parser.add_argument("--hold", type=float, default=0.0)
    parser.add_argument("--rate", type=int, default=0)
    args = parser.parse_args()
    serve(functools.partial(Handler, directory=args.root, ranges=args.ranges, hold=args.hold,
                            rate=args.rate))


if __name__ == "__main__":
    main()
