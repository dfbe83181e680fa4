"""The web page's start in Chromium against its floor, and what a first visit
transfers; run by scripts/bench web.

    PYTHONPATH=scripts/lib python3 bench/web/web_rounds.py SITE ROUNDS WARMUP [OTHER_SITE]

OTHER_SITE, another build of the site (one without some change, say), is
timed in the same rounds as "other", so that the change's effect is not lost
in the spread of a busy machine from one run to the next.

The floor is the built page with its scripts, and the preload of the wasm
they run, taken out (the same controls, the same stylesheet, no program): written from SITE on each run, so that it
cannot drift from the page. Both are served by scripts/lib/web_server.py, as
scripts/serve-web serves the site, each on a port of its own.

A round times each page in turn (the order turning round between rounds), each
in a browser of its own with a fresh profile: a first visit (empty caches, no
service worker), then, once the page's worker is active, a reload. A page is
visited once its browser has done starting, as a user's browser has. Chromium
is driven through its DevTools protocol on a pipe.

What is timed, from the navigation's start (the page's own clock,
performance.now()), is what a user meets:
  typing  the first text box takes a typed key: keys are sent to the page
          without a pause from the moment the navigation starts, as a user
          would type into it, and this is when the first of them reached the
          box (its input event);
  pressed right after that, OBLICZ is clicked through the protocol (press and
          release sent together as soon as the bench learns of the key),
          the floor's too, and this is when the click reached the page: on
          the floor, never busy, the time from typing to here is the
          bench's own round trip; on the page, that and the page's own
          time while it is busy;
  result  and this is when the area of the square shows in "Pole :". The
          floor computes nothing: its typing time is what the page's typing
          and result are set against.
The goals are judged on result: the form accepts input when it also answers
it. The result is also set against the floor's press, where a page that
answered in no time would show its result: the goals' measure counts the
bench's round trip against the page alone, this one against both. A script
the bench adds to every page (the floor's too) only watches. Beside the
wall-clock times, the CPU time the page's main thread took up to its last
time (its result; the floor's press), which a busy machine stretches less.

Transfers are counted by the server: every byte it sent (headers and gzipped
bodies) for a visit, including what the page's service worker fetched when
it was installed, until the server has been quiet for a second.
"""

import fcntl
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import web_server

# Keeps the times at which the first key reached Text1, the first click reached
# the page and the result showed in Text5.
PROBE = """
(() => {
  const probe = window.kalkuronProbe = { typed: null, pressed: null, result: null, stale: false };
  document.addEventListener('click', () => { probe.pressed ??= performance.now(); }, true);
  let shown;
  probe.resultShown = new Promise((resolve) => { shown = resolve; });
  document.addEventListener('input', (event) => {
    if (probe.typed !== null || event.target.id !== 'Text1') return;
    probe.typed = performance.now();
    const area = document.querySelector('#Text5 .shown');
    if (!area) return;
    new MutationObserver((changes, observer) => {
      if (!area.textContent) return;
      probe.result = performance.now();
      observer.disconnect();
      shown(probe.result);
    }).observe(area, { childList: true, characterData: true, subtree: true });
  }, true);
})();
"""

# When the first key reached Text1 of the page now loaded (null before it has),
# and where OBLICZ is, for the press that follows.
TYPED = """
(() => {
  const probe = window.kalkuronProbe;
  if (!probe || probe.stale || probe.typed === null) return null;
  const oblicz = document.getElementById('Command4');
  const box = oblicz ? oblicz.getBoundingClientRect() : { x: 0, y: 0, width: 0, height: 0 };
  return { typed: probe.typed, oblicz: [box.x + box.width / 2, box.y + box.height / 2] };
})()
"""

CPU = "CPU"  # the page's main thread, its own CPU time (thread ticks) up to its time
TIMEOUT = 30.0  # for one step of a visit; a step takes well under a second


class Browser:
    """Chromium, headless, with a profile of its own, driven on a pipe."""

    def __init__(self, profile):
        to_browser, self._commands = os.pipe()
        self._events, from_browser = os.pipe()
        # Above 4, so that placing them at 3 and 4 in the browser closes neither.
        kept_ends = (to_browser, from_browser)
        to_browser, from_browser = (fcntl.fcntl(end, fcntl.F_DUPFD_CLOEXEC, 10) for end in (to_browser, from_browser))
        flags = ["--headless", "--remote-debugging-pipe", f"--user-data-dir={profile}", "--no-first-run",
                 "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-default-apps", "--disable-extensions", "--mute-audio",
                 "--window-size=1024,768", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        # The browser reads its commands on descriptor 3 and answers on 4.
        self.process = subprocess.Popen(
            ["bash", "-c", f'exec "$0" "$@" 3<&{to_browser} 4>&{from_browser} {to_browser}<&- {from_browser}>&-',
             "chromium", *flags],
            pass_fds=(to_browser, from_browser), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        for end in (to_browser, from_browser, *kept_ends):
            os.close(end)
        self._next_id = 0
        self._answers = {}
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        page = next(target for target in self.call("Target.getTargets")["targetInfos"] if target["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]

    def cpu_seconds(self):
        """The CPU time that the browser and all its processes have taken."""
        parents, times = {}, {}
        for name in os.listdir("/proc"):
            if not name.isdigit():
                continue
            try:
                with open(f"/proc/{name}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            parents[int(name)] = int(fields[1])
            times[int(name)] = int(fields[11]) + int(fields[12])
        tree, grown = {self.process.pid}, True
        while grown:
            children = {pid for pid, parent in parents.items() if parent in tree} - tree
            tree |= children
            grown = bool(children)
        return sum(times.get(pid, 0) for pid in tree) / os.sysconf("SC_CLK_TCK")

    def settle(self, step=0.2, quiet=0.02, longest=15.0):
        """Waits until the browser has done starting: a fresh browser keeps
        both of this machine's CPUs busy for a second or two after it answers
        (its own pages and services), which a user's browser, long open when
        they visit a page, has behind it."""
        deadline = time.monotonic() + longest
        before, calm = self.cpu_seconds(), 0
        while calm < 2 and time.monotonic() < deadline:
            time.sleep(step)
            now = self.cpu_seconds()
            calm = calm + 1 if now - before <= quiet else 0
            before = now

    def _read(self):
        buffer = b""
        while True:
            data = os.read(self._events, 65536)
            if not data:
                break
            buffer += data
            *messages, buffer = buffer.split(b"\0")
            for message in messages:
                answer = json.loads(message)
                if "id" in answer:
                    with self._lock:
                        self._answers[answer["id"]] = answer
                        self._lock.notify_all()
        os.close(self._events)
        with self._lock:
            self._answers[None] = {"error": {"message": "the browser closed"}}
            self._lock.notify_all()

    def send(self, method, session=None, **params):
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {"id": number, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        return number

    def wait(self, number, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        with self._lock:
            while number not in self._answers and None not in self._answers:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no answer to command {number}")
                self._lock.wait(left)
            answer = self._answers.pop(number, None) or self._answers[None]
        if "error" in answer:
            raise RuntimeError(answer["error"].get("message", answer["error"]))
        return answer["result"]

    def call(self, method, session=None, timeout=TIMEOUT, **params):
        return self.wait(self.send(method, session, **params), timeout)

    def page(self, method, timeout=TIMEOUT, **params):
        return self.call(method, self.session, timeout, **params)

    def evaluate(self, expression, timeout=TIMEOUT, awaiting=False):
        answer = self.page("Runtime.evaluate", timeout, expression=expression, returnByValue=True,
                           awaitPromise=awaiting)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            raise RuntimeError(details.get("exception", {}).get("description") or details.get("text", "an exception"))
        return answer["result"].get("value")

    def close(self):
        try:
            self.send("Browser.close")
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        os.close(self._commands)


class Tally:
    """What one server sent, request by request."""

    def __init__(self):
        self.lock = threading.Lock()
        self.requests = []
        self.last = time.monotonic()

    def __call__(self, method, path, status, sent, destination):
        with self.lock:
            self.requests.append((method, path, status, sent, destination))
            self.last = time.monotonic()

    def take_when_quiet(self, quiet=1.0):
        """The requests so far, once none has come for `quiet` seconds."""
        while True:
            with self.lock:
                idle = time.monotonic() - self.last
                if idle >= quiet:
                    taken, self.requests = self.requests, []
                    return taken
            time.sleep(quiet - idle)


def type_key(browser):
    """Types a 7, and returns whether the first box of the page now loaded
    has taken one, and when, with the middle of OBLICZ on the screen."""
    key = {"key": "7", "code": "Digit7", "windowsVirtualKeyCode": 55}
    sent = [browser.send("Input.dispatchKeyEvent", browser.session, type="keyDown", text="7", **key),
            browser.send("Input.dispatchKeyEvent", browser.session, type="keyUp", **key),
            browser.send("Runtime.evaluate", browser.session, returnByValue=True, expression=TYPED)]
    answers = [browser.wait(number) for number in sent]
    return answers[-1]["result"].get("value")


def visit(browser, start, computes):
    """Starts a navigation (start sends its command) and types into the page
    until the first box takes a key; then presses OBLICZ as soon as the
    bench knows of the key: the press and release go out together, so that
    the protocol's round trips between the typing and the press, which no
    user pays, are as few as the bench can make them. Where the page
    computes, waits for its result. Returns {typing: ms, pressed: ms,
    result: ms (where it computes), cpu: ms}."""
    pending = start()
    typed = None
    deadline = time.monotonic() + TIMEOUT
    while typed is None:
        if time.monotonic() > deadline:
            raise TimeoutError("the first box took no key")
        try:
            typed = type_key(browser)
        except RuntimeError:  # between two documents
            pass
    times = {"typing": typed["typed"]}
    x, y = typed["oblicz"]
    clicks = [browser.send("Input.dispatchMouseEvent", browser.session, type=kind, x=x, y=y, button="left",
                           clickCount=1) for kind in ("mousePressed", "mouseReleased")]
    for number in clicks:
        browser.wait(number)
    if computes:
        try:
            times["result"] = browser.evaluate("window.kalkuronProbe.resultShown", awaiting=True)
        except TimeoutError:
            raise TimeoutError(f"no result in {TIMEOUT:.0f} s after the press of OBLICZ") from None
    # The release is answered once the page has handled it, its click with it.
    times["pressed"] = browser.evaluate("window.kalkuronProbe.pressed")
    if times["pressed"] is None:
        raise RuntimeError("the press of OBLICZ did not reach the page")
    browser.wait(pending)
    metrics = browser.page("Performance.getMetrics")["metrics"]
    times["cpu"] = next(metric["value"] for metric in metrics if metric["name"] == "TaskDuration") * 1000
    return times


def transferred(requests):
    return sum(sent for _method, _path, _status, sent, _destination in requests)


def time_page(address, tally, computes, keeps_offline):
    """A first visit and a reload of the page in a fresh profile."""
    profile = tempfile.mkdtemp(prefix="kalkuron-web-bench-")
    browser = None
    try:
        browser = Browser(profile)
        browser.page("Page.enable")
        browser.page("Performance.enable", timeDomain="threadTicks")
        browser.page("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        browser.settle()
        tally.take_when_quiet(0)
        first = visit(browser, lambda: browser.send("Page.navigate", browser.session, url=address), computes)
        if keeps_offline:
            try:
                browser.evaluate("navigator.serviceWorker.ready.then((r) => r.active.state)", awaiting=True)
            except TimeoutError:
                raise TimeoutError(f"the page's worker was not active in {TIMEOUT:.0f} s") from None
        first["requests"] = tally.take_when_quiet()
        browser.evaluate("window.kalkuronProbe.stale = true")
        reload = visit(browser, lambda: browser.send("Page.reload", browser.session), computes)
        reload["requests"] = tally.take_when_quiet()
        return first, reload
    finally:
        if browser:
            browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def write_floor(site, floor):
    """The floor: the page without its scripts and what it preloads for them
    (the program's wasm), beside the same stylesheet, icons and manifest."""
    os.makedirs(floor, exist_ok=True)
    with open(os.path.join(site, "index.html"), encoding="utf-8") as page:
        html = page.read()
    html, scripts = re.subn(r"<script\b[^>]*>.*?</script>\s*", "", html, flags=re.S | re.I)
    html = re.sub(r"<link\b[^>]*\brel=\"?(?:preload|modulepreload)\b[^>]*>\s*", "", html, flags=re.I)
    controls = len(re.findall(r'\bid="(?:Label|Text|Frame|Option|Command)\d"', html))
    if scripts == 0 or re.search(r"<script|\.wasm|\.js\b", html, flags=re.I) or controls == 0:
        sys.exit(f"web bench: the page's scripts ({scripts}) or its controls ({controls}) are not as expected")
    with open(os.path.join(floor, "index.html"), "w", encoding="utf-8") as page:
        page.write(html)
    for name in os.listdir(site):
        if name.endswith((".css", ".svg", ".png", ".webmanifest")):
            shutil.copy(os.path.join(site, name), floor)


def load():
    with open("/proc/loadavg") as averages:
        return float(averages.read().split()[0])


def main():
    site, rounds, warmup = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    other = sys.argv[4] if len(sys.argv) > 4 else None
    work = tempfile.mkdtemp(prefix="kalkuron-web-floor-")
    try:
        floor = os.path.join(work, "floor")
        write_floor(site, floor)
        pages = {}
        timed = [("Kalkuron", site, True), ("floor", floor, False)] + ([("other", other, True)] if other else [])
        for label, folder, computes in timed:
            tally = Tally()
            server = web_server.server(0, folder, tally)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            pages[label] = (f"http://127.0.0.1:{server.server_address[1]}/", tally, computes)

        results = {label: [] for label in pages}
        loads = []
        failures = []
        for number in range(warmup + rounds):
            order = list(pages)[number % len(pages):] + list(pages)[:number % len(pages)]
            for label in order:
                address, tally, computes = pages[label]
                loads.append(load())
                try:
                    first, reload = time_page(address, tally, computes, keeps_offline=computes)
                except (RuntimeError, TimeoutError, OSError) as error:
                    failures.append(f"{label}, round {number + 1}: {error}")
                    continue
                if number >= warmup:
                    results[label].append((first, reload))
        report(results, rounds, warmup, loads, failures)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def spread(values):
    if not values:
        return "     -        -        -"
    return f"{min(values):8.1f} {statistics.median(values):8.1f} {max(values):8.1f}"


def report(results, rounds, warmup, loads, failures):
    print(f"Chromium, headless: {rounds} rounds, the page and its floor (and the other build) in turn, "
          f"each in a fresh profile "
          f"(after {warmup} untimed rounds).")
    print(f"Load average (1 min) at the start of each visit pair: min {min(loads):.2f}, "
          f"median {statistics.median(loads):.2f}, max {max(loads):.2f}")
    print()
    print(f"{'ms from navigation':36} {'runs':>4}  {'min':>8} {'median':>8} {'max':>8}")
    medians = {}
    for label in results:
        for index, visit_name in enumerate(("first visit", "reload")):
            for key in ("typing", "pressed", "result", "cpu"):
                values = [pair[index][key] for pair in results[label] if key in pair[index]]
                if not values:
                    continue
                medians[label, visit_name, key] = statistics.median(values)
                title = f"{label} {visit_name}, {CPU if key == 'cpu' else key}"
                print(f"{title:36} {len(values):4d}  {spread(values)}")
    print()
    for visit_name in ("first visit", "reload"):
        floor = medians.get(("floor", visit_name, "typing"))
        if not floor:
            continue
        index = 0 if visit_name == "first visit" else 1
        round_trips = [pair[index]["pressed"] - pair[index]["typing"] for pair in results["floor"]]
        print(f"{visit_name}, the bench's round trip (the floor's press after its typing): "
              f"{statistics.median(round_trips):.1f} ms; the floor's press / its typing: "
              f"{medians[('floor', visit_name, 'pressed')] / floor:.2f}")
        for label in ("Kalkuron", "other"):
            for key in ("result", "typing"):
                mine = medians.get((label, visit_name, key))
                if mine is None:
                    continue
                limit = 1.20 if visit_name == "first visit" else 1.10
                judged = key == "result" and label == "Kalkuron"
                goal = f"   (goal <= {limit:.2f}: {'met' if mine / floor <= limit else 'NOT met'})" if judged else ""
                print(f"{visit_name}, {label}'s {key} / the floor's typing: {mine / floor:.2f}{goal}")
            mine = medians.get((label, visit_name, "result"))
            if mine:
                print(f"{visit_name}, {label}'s result / the floor's press: "
                      f"{mine / medians[('floor', visit_name, 'pressed')]:.2f}   (for reference)")
            mine, floor_cpu = medians.get((label, visit_name, "cpu")), medians.get(("floor", visit_name, "cpu"))
            if mine and floor_cpu:
                print(f"{visit_name}, {label}'s main-thread CPU / the floor's: {mine / floor_cpu:.2f}   (for reference)")
    print()
    for label in results:
        if not results[label]:
            continue
        firsts = [transferred(pair[0]["requests"]) for pair in results[label]]
        reloads = [transferred(pair[1]["requests"]) for pair in results[label]]
        goal = ""
        if label == "Kalkuron":
            goal = f"   (goal <= 100 KB: {'met' if statistics.median(firsts) <= 100 * 1024 else 'NOT met'})"
        print(f"{label}: a first visit transfers {statistics.median(firsts) / 1024:.1f} KiB (median), "
              f"a reload {statistics.median(reloads) / 1024:.1f} KiB{goal}")
    if results.get("Kalkuron"):
        print()
        print("What the last first visit of the page fetched (the server's bytes, headers included):")
        for method, path, status, sent, destination in results["Kalkuron"][-1][0]["requests"]:
            print(f"  {method} {path:24} {status} {sent:8d}  {destination}")
        print("... and its reload:")
        for method, path, status, sent, destination in results["Kalkuron"][-1][1]["requests"]:
            print(f"  {method} {path:24} {status} {sent:8d}  {destination}")
    if failures:
        print()
        print(f"{len(failures)} visit pairs failed and are left out:")
        for failure in failures:
            print(f"  {failure}")


if __name__ == "__main__":
    main()
