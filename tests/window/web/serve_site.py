#!/usr/bin/python3
"""Serves a built site on 127.0.0.1, on a free port, for the browser tests,
with the server scripts/serve-web runs.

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
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "scripts"))
import web_server  # noqa: E402

HOLD = sys.argv[2] if len(sys.argv) > 2 else None
# Requests are answered side by side; each line is told whole.
telling = threading.Lock()


class HeldSite(web_server.SiteHandler):
    def do_GET(self, body=True):
        if HOLD and self.path.endswith(".wasm"):
            while os.path.exists(HOLD):
                time.sleep(0.05)
        super().do_GET(body)


def tell(method, path, status, sent, destination):
    with telling:
        print(method, path, status, flush=True)


handler = functools.partial(HeldSite, folder=sys.argv[1], files=web_server.Files(), on_response=tell)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
server.serve_forever()
