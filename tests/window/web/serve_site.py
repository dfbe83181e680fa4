#!/usr/bin/python3
"""Serves a built site on 127.0.0.1, on a free port, for the browser tests.

    serve_site.py SITE

Prints the site's address first, then a line for each request it answers:
its method, path and status. Serves until it is ended.
"""

import functools
import http.server
import sys


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}

    def log_request(self, code="-", size="-"):
        print(self.command, self.path, getattr(code, "value", code), flush=True)

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=sys.argv[1]))
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
server.serve_forever()
