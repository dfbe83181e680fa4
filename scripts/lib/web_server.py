"""Serves a folder on this machine alone, as a web host serves a static site:
compressed (gzip, for a browser that accepts it), each file with a tag of its
content and Cache-Control: no-cache, so that a browser asks again each time
and is told in a few bytes when nothing has changed (304), and a new build is
never hidden behind a copy it kept; and every answer with the headers that
README.md asks a host of the page to send. scripts/serve-web and the browser tests
run it; the web bench serves the page and its floor with it, and reads what
each request cost.

    python3 scripts/lib/web_server.py [--hold FILE] PORT FOLDER

PORT 0 takes any free port. Prints the site's address first, then a line for
each request it answers: its method, path and status. While the file FILE
exists, the program (the .wasm) is held back, as a slow network would: the
page is there and the program not yet.
"""

import argparse
import functools
import gzip
import hashlib
import http.server
import os
import sys
import threading
import time

TYPES = {".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript",
         ".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
         ".png": "image/png"}
# What gzip shrinks: all but the pictures already compressed.
COMPRESSED = {".html", ".css", ".js", ".wasm", ".webmanifest", ".svg"}
# What a host of the page should send with every answer (README.md): the
# page's own policy, which its meta element states too, for a host that
# sends none, with frame-ancestors, which only a header can state, so that
# no other site shows the page in a frame of its own to be clicked through;
# each file taken only as the type it is served as; no address of the page
# told to another site; and no window that opened the page, or that it
# opens, reaching into it.
HOST_HEADERS = {
    "Content-Security-Policy": "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                               "object-src 'none'; base-uri 'none'; frame-ancestors 'none'",
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    "Cross-Origin-Opener-Policy": "same-origin",
}


class _Counting:
    """The response stream, counting what goes out."""

    def __init__(self, stream):
        self.stream = stream
        self.sent = 0

    def write(self, data):
        self.sent += len(data)
        return self.stream.write(data)

    def __getattr__(self, name):
        return getattr(self.stream, name)


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *arguments, folder, files, on_response=None, hold=None, **keywords):
        self.folder = folder
        self.files = files
        self.on_response = on_response
        self.hold = hold
        super().__init__(*arguments, **keywords)

    def setup(self):
        super().setup()
        self.wfile = _Counting(self.wfile)

    def handle_one_request(self):
        before = self.wfile.sent
        self.status = None
        super().handle_one_request()
        if self.on_response and self.status is not None:
            self.on_response(self.command, self.path, self.status, self.wfile.sent - before,
                             self.headers.get("Sec-Fetch-Dest", "") if self.headers else "")

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def log_message(self, *arguments):
        pass

    def end_headers(self):
        for name, value in HOST_HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def do_HEAD(self):
        self.do_GET(body=False)

    def do_GET(self, body=True):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if self.hold and name.endswith(".wasm"):
            while os.path.exists(self.hold):
                time.sleep(0.05)
        if name.endswith("/"):
            name += "index.html"
        found = self.files.get(self.folder, name.lstrip("/"))
        if found is None:
            self.send_error(404)
            return
        content, tag, kind = found
        gzipped = kind in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            content = self.files.gzipped(content, tag)
            tag += "-gzip"
        tag = '"' + tag + '"'
        self.send_response(304 if tag in self.headers.get("If-None-Match", "") else 200)
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if self.status == 304:
            self.end_headers()
            return
        self.send_header("Content-Type", TYPES.get(kind, "application/octet-stream"))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        if body:
            self.wfile.write(content)


class Files:
    """The files served, read when asked for and kept while unchanged, with
    their gzipped forms."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}
        self.compressed = {}

    def get(self, folder, name):
        path = os.path.realpath(os.path.join(folder, name))
        if not path.startswith(os.path.realpath(folder) + os.sep) or not os.path.isfile(path):
            return None
        state = os.stat(path)
        key = (path, state.st_mtime_ns, state.st_size)
        with self.lock:
            if key not in self.kept:
                with open(path, "rb") as file:
                    content = file.read()
                self.kept[key] = (content, hashlib.sha256(content).hexdigest()[:20],
                                  os.path.splitext(path)[1])
            return self.kept[key]

    def gzipped(self, content, tag):
        with self.lock:
            if tag not in self.compressed:
                self.compressed[tag] = gzip.compress(content, compresslevel=9, mtime=0)
            return self.compressed[tag]


def server(port, folder, on_response=None, hold=None):
    """A server of the folder on 127.0.0.1:port (0: any free port); its
    on_response(method, path, status, bytes sent, Sec-Fetch-Dest) is told of
    every request it answers. While the file hold exists, the .wasm is held
    back."""
    handler = functools.partial(SiteHandler, folder=folder, files=Files(), on_response=on_response, hold=hold)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main(arguments):
    parser = argparse.ArgumentParser(description="Serves a built site on 127.0.0.1.")
    parser.add_argument("--hold", help="the program (.wasm) is held back while this file exists")
    parser.add_argument("port", type=int, help="0 for any free port")
    parser.add_argument("folder")
    options = parser.parse_args(arguments)
    # Requests are answered side by side; each line is told whole.
    telling = threading.Lock()

    def tell(method, path, status, sent, destination):
        with telling:
            print(method, path, status, flush=True)

    site = server(options.port, options.folder, tell, options.hold)
    print(f"http://127.0.0.1:{site.server_address[1]}/", flush=True)
    site.serve_forever()


if __name__ == "__main__":
    main(sys.argv[1:])
