#!/usr/bin/python3
"""Serves a built site on 127.0.0.1, on a free port, for the browser tests.

    serve_site.py SITE [HOLD]

Prints the site's address first, then a line for each request it answers:
its method, path and status. Serves until it is ended. While the file HOLD
exists, the program (kalkuron.wasm) is held back, as a slow network would:
the page is there and the program not yet.
"""

import functools
import http.server
import os
import sys
import threading
import time

HOLD = sys.argv[2] if len(sys.argv) > 2 else None
# Requests are answered side by side; each line is told whole.
telling = threading.Lock()


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}

    def do_GET(self):
        if HOLD and self.path.endswith(".wasm"):
            while os.path.exists(HOLD):
                time.sleep(0.05)
        super().do_GET()

    def log_request(self, code="-", size="-"):
        with telling:
            print(self.command, self.path, getattr(code, "value", code), flush=True)

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=sys.argv[1]))
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
server.serve_forever()
