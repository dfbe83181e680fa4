#!/usr/bin/python3
"""Lighthouse on the served site, in Chromium, as a desktop and as a phone.

    lighthouse.py SITE NODE_MODULES check   (scripts/check-web)
    lighthouse.py SITE NODE_MODULES print   (scripts/bench web)

check: accessibility, best practices and SEO must score 100 on both; prints
each score and, for one under 100, the audits that took points; exits 1 then.
print: the performance score on both, with the timings it is made of; passes
or fails nothing, as a timing on a busy machine swings.

Serves SITE with the project's server (web_server, from scripts/lib on
PYTHONPATH, which the callers set) and runs Lighthouse
from NODE_MODULES (package-lock.json pins it) on Debian's Chromium, headless,
a fresh profile each run. Run it in a network of its own (own_network).
"""

import json
import os
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

CHROMIUM = "/usr/bin/chromium"
MUST_BE_100 = ["accessibility", "best-practices", "seo"]
TIMINGS = ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
           "cumulative-layout-shift"]


def audit(node_modules, url, form_factor, categories):
    with tempfile.TemporaryDirectory(prefix="kalkuron-lighthouse-") as profile:
        command = ["node", str(node_modules / "lighthouse" / "cli" / "index.js"), url, "--quiet",
                   "--output=json", "--output-path=stdout", f"--only-categories={','.join(categories)}",
                   f"--chrome-flags=--headless --no-sandbox --user-data-dir={profile}"]
        if form_factor == "desktop":
            command.append("--preset=desktop")
        run = subprocess.run(command, capture_output=True, text=True, env={**os.environ, "CHROME_PATH": CHROMIUM},
                             timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"Lighthouse ({form_factor}) ended with {run.returncode}: {run.stderr.strip()[-2000:]}")
    return json.loads(run.stdout)


def lost_points(report, category):
    """The audits that took points off a category, with what they say."""
    lost = []
    for reference in report["categories"][category]["auditRefs"]:
        found = report["audits"][reference["id"]]
        if reference["weight"] > 0 and found["score"] is not None and found["score"] < 1:
            lost.append(f"{reference['id']} ({found['score']}): {found['title']}")
    return lost


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("check", "print"):
        print(__doc__)
        return 2
    site, node_modules, mode = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    categories = MUST_BE_100 if mode == "check" else ["performance"]
    server = subprocess.Popen(["/usr/bin/python3", "-m", "web_server", "0", site], stdout=subprocess.PIPE, text=True)
    failed = 0
    try:
        url = server.stdout.readline().strip()
        if not url.startswith("http://127.0.0.1:"):
            raise RuntimeError(f"the server did not start: {url!r}")
        # The server tells each request it answers: read, and let go.
        threading.Thread(target=server.stdout.read, daemon=True).start()
        report = {}
        for form_factor in ("desktop", "mobile"):
            report = audit(node_modules, url, form_factor, categories)
            for category in categories:
                score = report["categories"][category]["score"]
                shown = "none" if score is None else round(score * 100)
                line = f"Lighthouse {report['lighthouseVersion']}, {form_factor}: {category} {shown}"
                if mode == "print":
                    line += "; " + ", ".join(f"{name} {report['audits'][name]['displayValue']}" for name in TIMINGS)
                elif score != 1:
                    failed += 1
                    line += "\n    " + "\n    ".join(lost_points(report, category))
                print(line, flush=True)
    finally:
        server.terminate()
        server.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
