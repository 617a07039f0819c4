#!/usr/bin/env python3
"""Serves this folder as the Tarnwick site, the way a real web server should:

    python3 serve.py [--port 8080] [--bind 127.0.0.1] [--dir FOLDER]

A file is sent as its .br or .gz neighbour when the browser takes that encoding; names with a
content hash are kept by browsers for a year, the page and the offline worker are checked every
time. Each request is logged with the bytes sent. Port 0 takes a free port (printed).
"""
import argparse
import functools
import http.server
import os
import re

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".png": "image/png", ".webmanifest": "application/manifest+json",
         ".txt": "text/plain; charset=utf-8"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        self.sent = 0
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        name = os.path.basename(path)
        if not os.path.isfile(path) or name.endswith((".br", ".gz", ".py")):
            self.send_error(404)
            return None
        accepted = self.headers.get("Accept-Encoding", "")
        body, encoding = path, None
        for coding, suffix in ENCODINGS:
            if re.search(rf"\b{coding}\b", accepted) and os.path.isfile(path + suffix):
                body, encoding = path + suffix, coding
                break
        f = open(body, "rb")
        size = self.sent = os.fstat(f.fileno()).st_size
        self.send_response(200)
        kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_request(self, code="-", size="-"):
        self.log_message('"%s" %s %s', self.requestline, code, getattr(self, "sent", 0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--dir", default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        print(f"Serving http://{args.bind}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
