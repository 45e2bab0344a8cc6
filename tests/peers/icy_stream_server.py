"""Internet-radio peer: streams an MP3 file in a loop at about --rate bytes per
second and, for clients that ask with "Icy-MetaData: 1", injects ICY stream
titles every --metaint bytes. Each --title holds for --blocks-per-title
blocks, the last one for ever. A title written "latin1:..." is sent in
Latin-1, any other in UTF-8. --icy-status answers with the classic servers'
status line "ICY 200 OK" instead of HTTP's; --stall-after S stops sending after
S seconds of audio and holds the connection open; --close-after S closes it
then."""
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


def make_handler(data, titles, metaint, rate, blocks_per_title, icy_status, stall_after,
                 close_after):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def do_GET(self):
            icy = self.headers.get("Icy-MetaData", "0").strip() == "1"
            if icy_status:
                self.wfile.write(b"ICY 200 OK\r\n")
            else:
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
                    if stall_after is not None and sent >= stall_after * rate:
                        time.sleep(3600)
                    if close_after is not None and sent >= close_after * rate:
                        return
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
    parser.add_argument("--icy-status", action="store_true")
    parser.add_argument("--stall-after", type=float)
    parser.add_argument("--close-after", type=float)
    args = parser.parse_args()
    titles = []
    for t in args.title:
        if t.startswith("latin1:"):
            titles.append(t[len("latin1:"):].encode("latin-1"))
        else:
            titles.append(t.encode("utf-8"))
    with open(args.file, "rb") as f:
        data = f.read()
    serve(make_handler(data, titles, args.metaint, args.rate, args.blocks_per_title,
                       args.icy_status, args.stall_after, args.close_after))


if __name__ == "__main__":
    main()
