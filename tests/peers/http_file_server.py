"""Plain HTTP file server for the player tests: serves the files of --root."""
import argparse
import functools
from http.server import SimpleHTTPRequestHandler

from peer_common import serve


class Handler(SimpleHTTPRequestHandler):
    extensions_map = dict(SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".asx": "video/x-ms-asf", ".m3u": "audio/x-mpegurl", ".mp3": "audio/mpeg",
                           ".wav": "audio/wav"})

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    serve(functools.partial(Handler, directory=args.root))


if __name__ == "__main__":
    main()
