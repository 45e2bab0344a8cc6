"""ASX playlist server: answers every GET (any path, any query, like a radio
provider's web-player page) with the bytes of --asx as video/x-ms-asf."""
import argparse
from http.server import BaseHTTPRequestHandler

from peer_common import serve


def make_handler(body):
    class Handler(BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "video/x-ms-asf")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--asx", required=True)
    args = parser.parse_args()
    with open(args.asx, "rb") as f:
        body = f.read()
    serve(make_handler(body))


if __name__ == "__main__":
    main()
