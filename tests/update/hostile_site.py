#!/usr/bin/env python3
"""A web site that misbehaves, for the update tests.

    hostile_site.py ROOT REQUEST_LOG

Serves ROOT like a plain web site on 127.0.0.1 at a free port and prints
"LORVANE_SITE_ROOT=http://127.0.0.1:PORT" first. Every request path is
appended to REQUEST_LOG. These paths answer badly on purpose:

  /base/missing.html          404 with an HTML body
  /base/error.html            500 with an HTML body
  /base/loop.html             302 to itself, for ever
  /base/short.html            200, Content-Length 1000, 100 bytes, then the connection closes
  /base/trickle.html          200, Content-Length 1000, a few bytes, then silence
  /base/huge.html             200 without a length, 200 MB streamed until the client leaves
  /base/huge_announced.html   200 announcing 200 MB
  /hop/N                      N redirects, then 200 "arrived"
"""

import functools
import http.server
import sys
import threading
import time

HTML_ERROR = b"<html><body><h1>%d</h1><p>This page is an error, not an article.</p></body></html>\r\n"
HUGE = 200 * 1024 * 1024


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_lock = threading.Lock()

    def log_message(self, fmt, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream(self, total, announce):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        if announce:
            self.send_header("Content-Length", str(total))
        self.send_header("Connection", "close")
        self.end_headers()
        chunk = b"x" * 65536
        sent = 0
        try:
            while sent < total:
                self.wfile.write(chunk)
                sent += len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True

    def do_GET(self):
        with Handler.log_lock, open(self.server.request_log, "a", encoding="latin-1") as log:
            log.write(self.path + "\n")
        path = self.path.split("?")[0]
        if path == "/base/missing.html":
            return self.answer(404, HTML_ERROR % 404)
        if path == "/base/error.html":
            return self.answer(500, HTML_ERROR % 500)
        if path == "/base/loop.html":
            return self.answer(302, b"<html>moved</html>", [("Location", "/base/loop.html")])
        if path == "/base/short.html":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"<html>" + b"s" * 94)
            self.wfile.flush()
            self.close_connection = True
            return
        if path == "/base/trickle.html":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(3):
                    self.wfile.write(b"drip")
                    self.wfile.flush()
                    time.sleep(0.2)
                # Silence until the client gives up (or a minute passes).
                self.connection.settimeout(60)
                self.connection.recv(1)
            except OSError:
                pass
            self.close_connection = True
            return
        if path.startswith("/hop/") and path[5:].isdigit():
            left = int(path[5:])
            if left > 0:
                return self.answer(302, b"<html>moved</html>", [("Location", "/hop/%d" % (left - 1))])
            return self.answer(200, b"arrived")
        if path == "/base/huge.html":
            return self.stream(HUGE, announce=False)
        if path == "/base/huge_announced.html":
            return self.stream(HUGE, announce=True)
        return super().do_GET()


def main():
    root, request_log = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
    server.daemon_threads = True
    server.request_log = request_log
    print("LORVANE_SITE_ROOT=http://127.0.0.1:%d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
