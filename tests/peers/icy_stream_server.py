"""Internet-radio peer: streams an MP3 file in a loop at about --rate bytes per
second and, for clients that ask with "Icy-MetaData: 1", injects ICY stream
titles every --metaint bytes. Each --title holds for --blocks-per-title
blocks, the last one for ever. A title written "latin1:..." is sent in
Latin-1, any other in UTF-8."""
import argparse
import time
from http.server import BaseHTTPRequestHandler

from peer_common import serve


def metadata_block(title_bytes):
    if title_bytes is None:
        return b"\x00"
    text = b"StreamTitle='" + title_bytes + b"';"
    length = (len(text) + 15) // 16
    return bytes([length]) + text.ljust(length * 16, b"\x00")


def make_handler(data, titles, metaint, rate, blocks_per_title):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def do_GET(self):
            icy = self.headers.get("Icy-MetaData", "0").strip() == "1"
            self.send_response(200)
            self.send_header("Content-Type", "audio/mpeg")
            self.send_header("icy-name", "Corvidane Test Radio")
            if icy:
                self.send_header("icy-metaint", str(metaint))
            self.end_headers()
            offset = 0
            block = 0
            sent_title = None
            start = time.monotonic()
            sent = 0
            try:
                while True:
                    chunk = b""
                    while len(chunk) < metaint:
                        piece = data[offset:offset + metaint - len(chunk)]
                        chunk += piece
                        offset = (offset + len(piece)) % len(data)
                    self.wfile.write(chunk)
                    if icy:
                        index = min(block // blocks_per_title, len(titles) - 1)
                        title = titles[index] if titles else None
                        self.wfile.write(metadata_block(title if title != sent_title else None))
                        sent_title = title
                    block += 1
                    sent += len(chunk)
                    # Two blocks at once to start, then about real time.
                    ahead = sent - 2 * metaint - rate * (time.monotonic() - start)
                    if ahead > 0:
                        time.sleep(ahead / rate)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--file", required=True)
    parser.add_argument("--metaint", type=int, default=8192)
    parser.add_argument("--rate", type=int, default=16000)
    parser.add_argument("--blocks-per-title", type=int, default=4)
    parser.add_argument("--title", action="append", default=[])
    args = parser.parse_args()
    titles = []
    for t in args.title:
        if t.startswith("latin1:"):
            titles.append(t[len("latin1:"):].encode("latin-1"))
        else:
            titles.append(t.encode("utf-8"))
    with open(args.file, "rb") as f:
        data = f.read()
    serve(make_handler(data, titles, args.metaint, args.rate, args.blocks_per_title))


if __name__ == "__main__":
    main()
