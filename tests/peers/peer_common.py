"""Shared start-up of the test peers: bind 127.0.0.1 on a free port, print
"PORT <n>" and serve until killed or until standard input closes; and the
self-signed certificate of the peers that speak TLS."""
import os
import subprocess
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


def make_certificate(folder):
    """A self-signed certificate for 127.0.0.1 (cert.pem, key.pem in the folder),
    made by openssl unless it is there already. Returns both paths."""
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    if not (os.path.exists(cert) and os.path.exists(key)):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec",
                        "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                        "-keyout", key, "-out", cert, "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    return cert, key
