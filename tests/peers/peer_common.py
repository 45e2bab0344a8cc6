"""Shared start-up of the test peers: bind 127.0.0.1 on a free port, print
"PORT <n>" and serve until killed or until standard input closes."""
import os
import sys
import threading
from http.server import ThreadingHTTPServer


def serve(handler_class):
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler_class)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)

    def watch_stdin():
        # The test that started us is gone: stop.
        try:
            sys.stdin.buffer.read()
        finally:
            os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever()
