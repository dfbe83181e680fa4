#!/usr/bin/python3
"""Kalkuron's web page in Chromium, as a user meets it, through chromedriver.

    chromium_test.py SITE OUTPUT NODE_MODULES SEPARATORS_PROBE

Serves SITE (build/web/site) on this machine, opens it in a headless
Chromium with a fresh profile, and runs the cases of cases.json on it with
the mouse and the keyboard: typing and a press before the program has come,
computations in English and in Polish (the languages the user prefers, in a
browser whose own menus are English), the decimal separators that the page
knows without Intl, set against Intl,
rejections with the error box, the info boxes, the focus order, the arrow
keys and the keys that press or do not; the places of the 21 controls at
zoom 1 and 2 against form1_pixels.tsv; axe-core on the window and on each
box; what the page asks of the network and keeps; Chromium's verdict that
the page installs, and its icons; the headers that the server sends as a
host should, and that the page shows in no frame; a reload offline, and the
first reload after a new build; and the page without JavaScript, without
its program, and opened from disk.
Screenshots of the window and of the error box at 1x and 2x go to OUTPUT.
NODE_MODULES holds axe-core (installed by npm ci from package-lock.json).
SEPARATORS_PROBE is the page's table of decimal separators built as a
script (decimal_separators_probe.js), set against Chromium's Intl.

Run it in a network of its own (own_network), with scripts/lib on PYTHONPATH
for the site's server: the server and the browser then meet no one else's.
Needs Debian's Python with selenium, and Debian's chromium and
chromium-driver.
"""

import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
from pathlib import Path

import web_server

HERE = Path(__file__).resolve().parent
SKIP = 77  # CTest's SKIP_RETURN_CODE for this test
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

try:
    from selenium import webdriver
    from selenium.common.exceptions import NoAlertPresentException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError as error:
    print(f"selenium is missing ({error}): run me with /usr/bin/python3 with python3-selenium installed")
    sys.exit(1 if os.environ.get("CI") == "true" else SKIP)

CASES = json.loads((HERE / "cases.json").read_text(encoding="utf-8"))
# The decimal separator each language of the cases writes.
SEPARATORS = {"en": ".", "pl": ","}
PROBES = (HERE / "page_probes.js").read_text(encoding="utf-8")
KEYS = {"Enter": Keys.ENTER, "Space": Keys.SPACE, "Escape": Keys.ESCAPE, "Tab": Keys.TAB,
        "ArrowDown": Keys.ARROW_DOWN, "ArrowUp": Keys.ARROW_UP, "ArrowLeft": Keys.ARROW_LEFT,
        "ArrowRight": Keys.ARROW_RIGHT}
VIEWPORT = (800, 600)
WINDOW = (350, 303)  # the window's own size in pixels at 96 dpi
WAIT_SECONDS = 20  # for any one thing to happen on the page; the first load compiles the wasm


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def expect(actual, expected, what):
    check(actual == expected, f"{what}: {actual!r}, expected {expected!r}")


def window_table():
    """The places of form1_pixels.tsv, at 96 dpi."""
    lines = [line for line in (HERE.parent / "form1_pixels.tsv").read_text(encoding="utf-8").splitlines()
             if line and not line.startswith("#")]
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:]]


class Site:
    """The site's server, and every request it answers."""

    def __init__(self, folder, hold):
        self.folder = Path(folder)
        self.process = subprocess.Popen(["/usr/bin/python3", "-m", "web_server", "--hold", str(hold), "0", folder],
                                        stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        check(self.url.startswith("http://127.0.0.1:"), f"the server did not start: {self.url!r}")
        self.requests = []
        threading.Thread(target=self._log, daemon=True).start()

    def _log(self):
        for line in self.process.stdout:
            self.requests.append(line.split())

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Page:
    """The page in Chromium, driven as a user drives it."""

    def __init__(self, site, output, text_settings=None, languages="en-US,en"):
        self.site = site
        self.output = output
        self.profile = tempfile.mkdtemp(prefix="kalkuron-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        # A fresh profile, nothing fetched for the browser itself; no sandbox,
        # which Chromium cannot have as root, as every user is in own_network.
        for argument in ["--headless", "--no-sandbox", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--no-first-run",
                         "--disable-default-apps", f"--user-data-dir={self.profile}", "--lang=en-US",
                         f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}"]:
            options.add_argument(argument)
        # Every request of the page, from the DevTools protocol's log; and
        # what the page says on its console, to show when a step fails.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        # The languages the user prefers for pages, and their own text sizes,
        # as Chromium's settings keep them.
        preferences = {"intl": {"accept_languages": languages}}
        if text_settings:
            preferences["webkit"] = {"webprefs": text_settings}
        options.add_experimental_option("prefs", preferences)
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.requested = []
        self.set_zoom(1)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    # --- Reading the page ---

    def probe(self, name, *arguments):
        return self.driver.execute_script(f"return ({PROBES}).{name}(...arguments)", *arguments)

    def state(self):
        return self.probe("state")

    def wait(self, what, condition):
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            state = self.state()
            if condition(state):
                return state
            if time.monotonic() > deadline:
                raise Failure(f"waited {WAIT_SECONDS} s for {what}; the page: {state}")
            time.sleep(0.05)

    def requests(self):
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            # The page's own requests, not the browser's for its start page.
            if message["method"] == "Network.requestWillBeSent" and \
                    message["params"].get("documentURL", "").startswith(self.site.url):
                self.requested.append(message["params"]["request"]["url"])
        return self.requested

    def accessible_texts(self, element_id):
        """The role, name and text that the accessibility tree gives for an element."""
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        backend = self.driver.execute_cdp_cmd("DOM.describeNode", {
            "objectId": self.driver.execute_cdp_cmd("Runtime.evaluate", {
                "expression": f"document.getElementById({json.dumps(element_id)})"})["result"]["objectId"]
        })["node"]["backendNodeId"]
        nodes = {node["nodeId"]: node for node in self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}
        node = next(node for node in nodes.values() if node.get("backendDOMNodeId") == backend)
        texts = []

        def gather(node_id):
            child = nodes[node_id]
            if child["role"]["value"] == "StaticText" and not child.get("ignored"):
                texts.append(child["name"]["value"])
            for grandchild in child.get("childIds", []):
                gather(grandchild)

        for child in node.get("childIds", []):
            gather(child)
        return node["role"]["value"], node["name"]["value"], "".join(texts)

    # --- Setting the browser up ---

    def open(self, url=None):
        """The page, afresh."""
        self.driver.get(url or self.site.url)
        self.probe("watch")

    def set_zoom(self, zoom):
        self.set_screen(*VIEWPORT, zoom)

    def set_screen(self, width, height, zoom=1):
        """A screen of that size in CSS px, with zoom device pixels to one."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": zoom, "mobile": False})

    def screenshot(self, name, element_id=None):
        path = self.output / f"chromium-{name}.png"
        if element_id:
            self.driver.find_element("id", element_id).screenshot(str(path))
        else:
            self.driver.save_screenshot(str(path))

    # --- The user's hands ---

    def click(self, element_id):
        self.driver.find_element("id", element_id).click()

    def press(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(KEYS[key])
        actions.perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def type_into(self, box, text):
        """Types the text into the box over what it holds."""
        self.click(box)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys(Keys.BACKSPACE).perform()
        if text:
            ActionChains(self.driver).send_keys(text).perform()

    def tab_to(self, control):
        """Moves the focus with Tab, from the first box the figure takes."""
        for _ in range(12):
            if self.state()["focus"] == control:
                return
            self.press("Tab")
        raise Failure(f"Tab never reached {control}")

    def no_alert(self):
        try:
            text = self.driver.switch_to.alert.text
        except NoAlertPresentException:
            return
        raise Failure(f"an alert came up: {text!r}")


# --- What a user does, and what they meet ---------------------------------


def choose(page, option, inputs):
    """Picks the figure and types its inputs."""
    page.click(option)
    page.wait(f"{option} selected and its boxes enabled",
              lambda s: s["selected"] == [option] and s["enabled"] == CASES["masks"][option])
    for box, text in inputs.items():
        page.type_into(box, text)


def results_after(page, press, told_before):
    """Presses, then waits for the one telling of the results."""
    press()
    return page.wait("the results told", lambda s: len(s["told"]) > told_before)


def check_results(page, state, case, told_before):
    for box, expected in (("Text5", case["area"]), ("Text6", case["perimeter"])):
        result = state[box]
        expect(result["whole"], expected, f"{box}, the whole text for screen readers")
        if result["shown"] == expected:
            expect(result["title"], None, f"{box}'s tooltip, for a result that fits")
        else:
            misreading = page.probe("misreading", result["shown"], expected, SEPARATORS[case["language"]])
            check(misreading is None, f"{box} shows {result['shown']!r} for {expected!r}: {misreading}")
            expect(result["title"], expected, f"{box}'s tooltip")
        check(result["textWidth"] <= result["room"] + 0.5,
              f"{box}'s text is {result['textWidth']} px wide in {result['room']} px")
    expect(state["told"][told_before:], [f"Pole {case['area']}, Obwód {case['perimeter']}"],
           "what the live region told, once")


def open_box(page, press, title):
    press()
    state = page.wait(f"the box {title!r}", lambda s: s["message"]["open"])
    expect(state["message"]["title"], title, "the first box to come up")
    check(state["message"]["modal"], "the box is not modal")
    return state


def close_box(page, how):
    if how == "click":
        page.click("MessageOk")
    else:
        page.press(how)
    return page.wait("the box closed", lambda s: not s["message"]["open"])


def check_before_the_program(page, hold):
    """The page shows the window as Load leaves it and takes typing and a
    press before its program has come, which then takes them in order."""
    state = page.state()
    expect((state["selected"], state["enabled"], state["focus"]), (["Option1"], ["Text1"], "Text1"),
           "the window before its program")
    try:
        page.type_into("Text1", "3")
        page.click("Command4")
        check(not any(request[1].split("?")[0].endswith(".wasm") for request in page.site.requests),
              f"the program came before its time: {page.site.requests}")
    finally:
        hold.unlink()
    state = page.wait("the results of the press before the program came", lambda s: len(s["told"]) == 1)
    check_results(page, state, {"area": "9", "perimeter": "12"}, 0)


def check_computations(page, language):
    cases = [case for case in CASES["computations"] if case["language"] == language]
    told_at_start = len(page.state()["told"])
    for case in cases:
        choose(page, case["option"], case["inputs"])
        told = len(page.state()["told"])
        state = results_after(page, lambda: page.click("Command4"), told)
        try:
            check_results(page, state, case, told)
            expect(page.accessible_texts("Text5"), ("status", "Pole :", case["area"]), "Text5 in the accessibility tree")
        except Failure as failure:
            raise Failure(f"{case['name']}: {failure}") from None
    expect(len(page.state()["told"]) - told_at_start, len(cases), "tellings of the results, one for each press")


def check_rejections(page, language):
    error = CASES["error"]
    for case in (case for case in CASES["rejections"] if case["language"] == language):
        choose(page, case["option"], case["inputs"])
        before = page.state()
        state = open_box(page, lambda: page.click("Command4"), error["title"])
        name = case["name"]
        expect(state["message"]["text"], error["text"], f"{name}: the error's text")
        expect(page.accessible_texts("Message")[:2], (error["role"], error["title"]),
               f"{name}: the error box in the accessibility tree")
        expect(state["message"]["icon"], "error", f"{name}: the error box's icon")
        expect(state["values"], before["values"], f"{name}: the inputs while the box is up")
        expect(state["images"], 0, f"{name}: img elements on the page")
        page.no_alert()
        state = close_box(page, case["close"])
        expect(state["focus"], "Command4", f"{name}: the focus after the box")
        state = page.wait(f"{name}: the figure's inputs emptied",
                          lambda s: all(s["values"][box] == "" for box in case["inputs"]))
        expect((state["Text5"], state["Text6"], state["told"]), (before["Text5"], before["Text6"], before["told"]),
               f"{name}: the results and what was told")
        expect(state["images"], 0, f"{name}: img elements after the box")
        page.no_alert()


def check_inert_behind_box(page):
    """While the error box is up, nothing behind it takes the mouse, the keys or the focus."""
    choose(page, "Option1", {"Text1": "x"})
    open_box(page, lambda: page.click("Command4"), CASES["error"]["title"])
    form = page.driver.find_element("id", "Command2")
    ActionChains(page.driver).move_to_element(form).click().perform()
    for _ in range(3):
        page.press("Tab")
        state = page.state()
        check(state["focus"] in ("MessageOk", "Message", None), f"Tab reached {state['focus']} behind the box")
    ActionChains(page.driver).send_keys("9").perform()
    expect(page.state()["values"]["Text1"], "x", "Text1 while the box is up")
    page.click("MessageOk")
    page.wait("the box closed", lambda s: not s["message"]["open"])
    # Had the click behind reached o programie, its box would come first.
    open_box(page, lambda: page.click("Command3"), "o autorze")
    close_box(page, "Escape")


def check_info_boxes(page):
    choose(page, "Option2", {"Text1": "12", "Text2": "3,"})
    before = page.state()
    for box in CASES["info"]:
        state = open_box(page, lambda: page.click(box["button"]), box["title"])
        expect(state["message"]["text"], box["text"], f"{box['title']}: the text")
        expect(state["message"]["lines"], box["lines"], f"{box['title']}: the lines shown")
        expect(state["message"]["icon"], "information", f"{box['title']}: the icon")
        expect(page.accessible_texts("Message")[:2], ("dialog", box["title"]),
               f"{box['title']}: the box in the accessibility tree")
        state = close_box(page, "click")
        expect(state["focus"], box["button"], f"{box['title']}: the focus after the box")
        for part in ("selected", "enabled", "values", "Text5", "Text6", "told"):
            expect(state[part], before[part], f"after {box['title']}: {part}")


def walk(page, press, stops):
    """Presses the key once for each stop, and names where the focus went.
    After the last control the focus may leave the page, once, and pass
    through the browser's own controls before it comes round: the page's
    focus is then on no control (Chromium) or stays where it was (Firefox)."""
    seen = []
    left = False
    focus = page.state()["focus"]
    for _ in stops:
        before = focus
        press()
        focus = page.state()["focus"]
        if not left and focus in (None, before):
            left = True
            for _ in range(20):
                if focus not in (None, before):
                    break
                press()
                focus = page.state()["focus"]
        seen.append(focus)
    return seen


def check_tab_walks(page):
    for tab_walk in CASES["tab_walks"]:
        choose(page, tab_walk["option"], {})
        page.click(tab_walk["from"])
        expect(walk(page, lambda: page.press("Tab"), tab_walk["stops"]), tab_walk["stops"],
               f"Tab from {tab_walk['from']} with {tab_walk['option']}")
        back = list(reversed(tab_walk["stops"][:-1])) + [tab_walk["from"]]
        expect(walk(page, page.shift_tab, back), back, f"Shift+Tab with {tab_walk['option']}")


def check_arrows(page):
    choose(page, CASES["arrows"][0]["from"], {})
    page.click(CASES["masks"][CASES["arrows"][0]["from"]][0])
    page.tab_to(CASES["arrows"][0]["from"])
    for move in CASES["arrows"]:
        what = f"{move['key']} from {move['from']}"
        # Something typed into the figure's last box, to be emptied.
        page.shift_tab()
        box = CASES["masks"][move["from"]][-1]
        expect(page.state()["focus"], box, f"{what}: Shift+Tab from the option")
        ActionChains(page.driver).send_keys("5").perform()
        page.press("Tab")
        page.press(move["key"])
        state = page.wait(f"{what}: {move['to']} selected and the boxes emptied",
                          lambda s: s["selected"] == [move["to"]] and s["enabled"] == CASES["masks"][move["to"]]
                          and not any(s["values"].values()))
        expect(state["focus"], move["to"], f"{what}: the focus")


def check_key_press(page, case):
    choose(page, case["option"], case["inputs"])
    page.tab_to(case["focus"])
    if "title" in case:
        open_box(page, lambda: page.press(case["key"]), case["title"])
        state = close_box(page, case["close"])
        expect(state["focus"], case["focus"], "the focus after the box")
    else:
        told = len(page.state()["told"])
        check_results(page, results_after(page, lambda: page.press(case["key"]), told), case, told)


def check_presses_nothing(page, case):
    choose(page, case["option"], case["inputs"])
    page.click(CASES["masks"][case["option"]][0])
    page.tab_to(case["focus"])
    before = page.state()
    page.press(case["key"])
    # Events come in order: had the key pressed anything, its box or
    # results would come before o autorze's box.
    state = open_box(page, lambda: page.click("Command3"), "o autorze")
    close_box(page, "Escape")
    for part in ("selected", "enabled", "values", "Text5", "Text6", "told"):
        expect(state[part], before[part], part)


def check_key_presses(page):
    for check_case, cases in ((check_key_press, CASES["key_presses"]), (check_presses_nothing, CASES["presses_nothing"])):
        for case in cases:
            try:
                check_case(page, case)
            except Failure as failure:
                raise Failure(f"{case['name']}: {failure}") from None


def check_places(page):
    """On a screen of its own size, the window is drawn as designed."""
    table = window_table()
    for zoom in (1, 2):
        page.set_screen(*WINDOW, zoom)
        found = page.probe("places")
        expect(found["scale"], zoom, "the device pixel ratio")
        places = found["places"]
        misplaced = []
        for row in table:
            place = places[row["name"]]
            expected = {part: int(row[part]) * zoom for part in ("left", "top", "width", "height")}
            narrowest = widest = expected["width"]
            if row["kind"] == "label":
                # A label may reach as far as the box it names, to show its
                # caption whole, and end there.
                box = next(r for r in table if r["name"] == place["names"])
                room = (int(box["left"]) - int(row["left"])) * zoom
                narrowest, widest = min(narrowest, room), max(widest, room)
                if place["clipped"]:
                    misplaced.append(f"{row['name']}'s caption is cut")
            for part, value in expected.items():
                low, high = (narrowest, widest) if part == "width" else (value, value)
                if not low - 1 <= place[part] <= high + 1:
                    misplaced.append(f"{row['name']} {part} {place[part]:g}, expected {value}")
        check(not misplaced, f"zoom {zoom}: " + "; ".join(misplaced))
    page.set_zoom(1)


def check_screens(page, axe_source):
    """The window as large as each screen allows, laid out at that scale and
    never scrolled; on phones, every tap lands and axe's target-size passes."""
    choose(page, "Option2", {"Text1": "1234.56", "Text2": "1234.56"})
    results_after(page, lambda: page.click("Command4"), len(page.state()["told"]))
    page.driver.execute_script(axe_source)
    try:
        for screen in CASES["screens"]:
            width, height = screen["width"], screen["height"]
            what = f"{width} by {height}"
            page.set_screen(width, height)
            found = page.probe("screen")
            drawn = screen["window"][0] * screen["scale"], screen["window"][1] * screen["scale"]
            left, top, *size = found["window"]
            # Within a pixel, or 0.5 %: browsers round the window's unit.
            check(all(abs(a - b) <= max(1, b / 200) for a, b in zip(size, drawn)),
                  f"{what}: the window is {size}, expected {drawn}")
            expect(found["upright"], screen["window"][0] < WINDOW[0], f"{what}: the frames below the results")
            check(abs(found["obliczFont"] - 16 * screen["scale"]) <= max(0.2, 16 * screen["scale"] / 200),
                  f"{what}: OBLICZ's font is {found['obliczFont']} px, expected {16 * screen['scale']:.2f}")
            check(not found["scrolls"] and left >= -0.5 and top >= -0.5 and left + size[0] <= width + 0.5
                  and top + size[1] <= height + 0.5, f"{what}: the window does not fit: {found}")
            if screen.get("phone"):
                expect(page.probe("missedTaps"), [], f"{what}: taps that miss")
                expect(page.probe("axe", ["target-size"]), [], f"{what}: axe-core's target-size")
            if screen.get("screenshot"):
                page.screenshot(f"screen-{width}x{height}")
    finally:
        page.set_zoom(1)


def check_touch(page):
    """Taps on the results, with touch events, on a phone's screen."""
    case = CASES["touch"]
    page.set_screen(360, 740)
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def tap(x, y):
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def whole_after(what, x, y, is_open):
        tap(x, y)
        deadline = time.monotonic() + WAIT_SECONDS
        while (found := page.probe("wholeResult"))["open"] != is_open:
            check(time.monotonic() < deadline, f"{what}: the whole text is {'not ' if is_open else ''}shown")
            time.sleep(0.05)
        return found

    try:
        choose(page, case["option"], case["inputs"])
        state = results_after(page, lambda: page.click("Command4"), len(page.state()["told"]))
        check_results(page, state, case, len(state["told"]) - 1)
        box = case["shortened"]
        told = len(state["told"])
        found = whole_after("a tap on the shortened result", *page.probe("middleOf", box), True)
        expect((found["text"], found["onScreen"]), (case["area"], True), "the whole text, within the screen")
        state = page.wait("the whole text told", lambda s: len(s["told"]) > told)
        expect(state["told"][told:], [f"Pole {case['area']}"], "what the live region told")
        whole_after("a second tap", *found["middle"], False)
        whole_after("a tap again", *page.probe("middleOf", box), True)
        page.press("Escape")
        page.wait("Escape closes the whole text", lambda s: not page.probe("wholeResult")["open"])
        # New results, from the keyboard, close it too.
        whole_after("a tap once more", *page.probe("middleOf", box), True)
        told = len(page.state()["told"])
        page.driver.execute_script("document.getElementById('Command4').focus()")
        results_after(page, lambda: page.press("Enter"), told)
        page.wait("new results close the whole text", lambda s: not page.probe("wholeResult")["open"])
        told = len(page.state()["told"])
        tap(*page.probe("middleOf", case["whole"]))
        # Events come in order: had the tap shown or told anything, it would
        # come before o autorze's box.
        open_box(page, lambda: page.click("Command3"), "o autorze")
        close_box(page, "Escape")
        expect((page.probe("wholeResult")["open"], len(page.state()["told"])), (False, told),
               "a tap on a result that fits: the whole text shown, and the tellings")
    finally:
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        page.set_zoom(1)


def check_long_results_shown(page):
    """Pictures of the window with a square's long results, to look at."""
    for side in CASES["long_results_shown"]:
        choose(page, "Option1", {"Text1": side})
        results_after(page, lambda: page.click("Command4"), len(page.state()["told"]))
        page.screenshot(f"long-{side}", "Form1")


def check_reader_settings(page):
    """Every caption whole under the reader's own text settings."""
    for setting in CASES["reader_settings"]:
        sizes = {key: setting[name] for key, name in (("minimum_font_size", "minimum_font"),
                                                       ("default_font_size", "default_font")) if name in setting}
        # Sizes are the browser's settings: a browser of their own.
        reader = Page(page.site, page.output, sizes) if sizes else page
        try:
            reader.open()
            reader.set_screen(setting["width"], setting["height"], setting.get("zoom", 1))
            if setting.get("spacing"):
                reader.probe("spaceText")
            name = setting["name"]
            # A long result, shortened to what fits its box as the reader's
            # settings draw it: where their spacing leaves room for no more,
            # in the narrowest form, one digit and the exponent ("1…E+06").
            case = CASES["reader_result"]
            choose(reader, case["option"], case["inputs"])
            state = results_after(reader, lambda: reader.click("Command4"), len(reader.state()["told"]))
            result = state["Text5"]
            misreading = reader.probe("misreading", result["shown"], case["area"], ".")
            check(misreading in (None, "fewer than two digits shown") and result["textWidth"] <= result["room"] + 0.5,
                  f"{name}: Text5 shows {result['shown']!r} for {case['area']!r}, {result['textWidth']} px wide "
                  f"in {result['room']} px: {misreading}")
            found = reader.probe("screen")
            expect(reader.probe("cutCaptions"), [], f"{name}: captions cut")
            if "minimum_font" in setting:
                check(found["smallestFont"] >= setting["minimum_font"] - 0.01,
                      f"{name}: the smallest text is {found['smallestFont']} px")
            if "scale" in setting:
                check(abs(found["window"][2] - WINDOW[0] * setting["scale"]) <= 1,
                      f"{name}: the window is {found['window'][2]} px wide, expected {WINDOW[0] * setting['scale']}")
            reader.screenshot("reader-" + "-".join("".join(c for c in name if c.isalnum() or c == " ").split()))
        finally:
            if reader is page:
                page.set_zoom(1)
                page.open()
            else:
                reader.close()


def check_screenshots(page):
    for zoom in (1, 2):
        page.set_zoom(zoom)
        choose(page, "Option1", {"Text1": "2"})
        told = len(page.state()["told"])
        results_after(page, lambda: page.click("Command4"), told)
        page.screenshot(f"window-{zoom}x", "Form1")
        choose(page, "Option1", {"Text1": "2,5"})
        open_box(page, lambda: page.click("Command4"), CASES["error"]["title"])
        page.screenshot(f"error-{zoom}x")
        close_box(page, "click")
    page.set_zoom(1)


def check_axe(page, axe_source):
    page.driver.execute_script(axe_source)
    boxes = [(None, None), ("Command4", CASES["error"]["title"])] + [(b["button"], b["title"]) for b in CASES["info"]]
    choose(page, "Option1", {})
    for button, title in boxes:
        if button:
            open_box(page, lambda: page.click(button), title)
        expect(page.probe("axe"), [], f"axe-core's violations with {title or 'no box'} open")
        if button:
            close_box(page, "Escape")


def check_network_and_storage(page):
    origin = page.site.url.rstrip("/")
    requests = page.requests()
    check(requests, "no requests logged")
    strangers = [url for url in requests + page.probe("loaded") if not url.startswith(origin + "/")]
    expect(strangers, [], "requests to another host")
    expect(page.state()["breaches"], [], "breaches of the security policy")
    expect(page.driver.get_cookies(), [], "cookies")
    page.probe("keptForOffline")
    kept = page.probe("kept")
    expect({part: kept[part] for part in ("cookie", "localStorage", "sessionStorage", "databases")},
           {"cookie": "", "localStorage": 0, "sessionStorage": 0, "databases": []}, "what the page keeps")
    check(len(kept["caches"]) == 1 and next(iter(kept["caches"])).startswith("kalkuron-"),
          f"the worker's caches: {list(kept['caches'])}")
    site_files = set(CASES["kept_offline"])
    expect(set(next(iter(kept["caches"].values()))), site_files, "what the worker keeps")
    # The program's files are asked for by their build (?v=...).
    answered = {(method, path.split("?")[0], status) for method, path, status in page.site.requests}
    check({status for _, _, status in answered} <= {"200", "304"}, f"the server's answers: {sorted(answered)}")
    # The icons to install the page with, a browser may fetch besides.
    asked_for = site_files | set(CASES["install_icons"]) | {"/kalkuron-offline.js"}
    check({path for _, path, _ in answered} <= asked_for,
          f"files asked of the server: {sorted(answered)}")


def check_polish(page):
    """With Polish first among the languages the user prefers, in a browser
    whose menus are English, the page reads and writes the comma."""
    polish = Page(page.site, page.output, languages="pl,en-US")
    try:
        polish.open()
        check_computations(polish, "pl")
        check_rejections(polish, "pl")
    finally:
        polish.close()


def check_decimal_separators(page, probe_source):
    """The separators that the page knows without asking Intl are Intl's."""
    page.driver.get("about:blank")
    try:
        found = page.probe("separatorsAgainstIntl", probe_source)
    finally:
        page.open()
    check(found["polish"] == "," and found["answered"] > found["languages"] > 0,
          f"the table answered nothing as expected: {found}")
    check(not found["disagreements"], f"{len(found['disagreements'])} tags disagree with Intl: "
          f"{', '.join(found['disagreements'][:20])}")
    print(f"     {found['languages']} languages, {found['answered']} tags, as Intl has them")


def copy_of_the_site(page, leave_out=()):
    folder = Path(tempfile.mkdtemp(prefix="kalkuron-site-"))
    shutil.copytree(page.site.folder, folder, dirs_exist_ok=True, ignore=lambda _, names: set(leave_out) & set(names))
    return folder


def compute_a_square(visitor):
    """Computes the first case of cases.json, as a user does."""
    case = CASES["computations"][0]
    choose(visitor, case["option"], case["inputs"])
    told = len(visitor.state()["told"])
    check_results(visitor, results_after(visitor, lambda: visitor.click("Command4"), told), case, told)


def check_new_build(page):
    """A new build, deployed over the one a visit has kept for offline use,
    shows at the first reload, and computes."""
    folder = copy_of_the_site(page)
    site = Site(folder, folder / "hold")
    visitor = Page(site, page.output)
    try:
        visitor.open()
        visitor.probe("keptForOffline")
        deploy_changed_build(folder)
        visitor.driver.refresh()
        visitor.probe("watch")
        expect(visitor.driver.execute_script("return document.documentElement.dataset.build"), "new",
               "the build shown at the first reload after a new one")
        compute_a_square(visitor)
    finally:
        visitor.close()
        site.stop()
        shutil.rmtree(folder)


def deploy_changed_build(folder):
    """Changes the site as a new build does: a page whose program's files
    have new names, and a new offline worker."""
    index = folder / "index.html"
    page = index.read_text(encoding="utf-8")
    build = re.search(r"\?v=([0-9a-f]{16})", page).group(1)
    new = build[::-1]
    index.write_text(page.replace(build, new).replace('<html lang="pl">', '<html lang="pl" data-build="new">'),
                     encoding="utf-8")
    worker = folder / "kalkuron-offline.js"
    worker.write_text(worker.read_text(encoding="utf-8").replace(build, new), encoding="utf-8")


def uncaught_errors(visitor):
    return [entry["message"] for entry in visitor.driver.get_log("browser")
            if entry["level"] == "SEVERE" and "Uncaught" in entry["message"]]


def check_without_the_program(page):
    """Where the program cannot be fetched, the page says so, in Polish, and
    a click on the window is not taken."""
    folder = copy_of_the_site(page, leave_out=["kalkuron.wasm"])
    site = Site(folder, folder / "hold")
    visitor = Page(site, page.output)
    try:
        visitor.open()
        deadline = time.monotonic() + WAIT_SECONDS
        failure = visitor.driver.find_element("id", "Failure")
        while not failure.text and time.monotonic() < deadline:
            time.sleep(0.05)
        expect(failure.text, CASES["failure"], "what the page says without its program")
        expect(visitor.accessible_texts("Failure")[0], "alert", "the role of the failure's notice")
        check(failure.is_displayed(), "the failure's notice is hidden")
        ActionChains(visitor.driver).move_to_element(visitor.driver.find_element("id", "Command4")).click().perform()
        check(not visitor.driver.execute_script("return document.getElementById('Message').open"),
              "a click on OBLICZ opened a box without the program")
        check(visitor.driver.execute_script("return document.getElementById('Form1').inert"),
              "the window takes clicks without its program")
        visitor.screenshot("without-the-program")
    finally:
        visitor.close()
        site.stop()
        shutil.rmtree(folder)


def check_from_disk(page):
    """The page opened from disk, as a double click on the unzipped site's
    index.html opens it, computes, and throws nothing."""
    visitor = Page(page.site, page.output)
    try:
        visitor.open((page.site.folder / "index.html").resolve().as_uri())
        compute_a_square(visitor)
        expect(uncaught_errors(visitor), [], "errors thrown on the page from disk")
    finally:
        visitor.close()


def check_without_javascript(page):
    """Without JavaScript, the page says, in Polish, that it needs it."""
    page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        page.open()
        notice = page.driver.find_element("css selector", "noscript > p")
        expect(notice.text, CASES["no_javascript"], "what the page says without JavaScript")
        check(notice.is_displayed(), "the notice without JavaScript is hidden")
        page.screenshot("without-javascript")
    finally:
        page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        page.open()


def check_installable(page):
    """Once its program has come and its worker keeps it, Chromium finds the
    page installable, and its icons are as a launcher needs them."""
    page.probe("keptForOffline")
    expect(page.driver.execute_cdp_cmd("Page.getAppManifest", {})["errors"], [], "the manifest's errors")
    expect(page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [],
           "Chromium's installability errors")
    expect(page.probe("iconFaults"), [], "the icons' faults")


def check_host_headers(page, folder):
    """The project's server sends what a host of the page should, on every
    answer: the policy of the page's meta element, with frame-ancestors
    'none', which only a header can state; and Chromium then shows the page
    in no frame, not even one of its own."""
    def directives(policy):
        return {directive.strip() for directive in policy.split(";") if directive.strip()}

    policy = page.driver.execute_script(
        "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
    expected = {"Content-Security-Policy": directives(policy) | {"frame-ancestors 'none'"},
                "X-Content-Type-Options": "nosniff", "Referrer-Policy": "no-referrer",
                "Cross-Origin-Opener-Policy": "same-origin"}
    # A server of its own: its 404 is no answer of the page's.
    server = web_server.server(0, folder)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def get(path, headers):
        connection = http.client.HTTPConnection(*server.server_address)
        try:
            connection.request("GET", path, headers=headers)
            response = connection.getresponse()
            response.read()
            return response
        finally:
            connection.close()

    try:
        tag = get("/kalkuron.js", {}).getheader("ETag")
        for what, path, headers, status in (("the page", "/", {"Accept-Encoding": "gzip"}, 200),
                                            ("a script", "/kalkuron.js", {}, 200),
                                            ("a script unchanged", "/kalkuron.js", {"If-None-Match": tag}, 304),
                                            ("a file that is not there", "/kalkuron.exe", {}, 404)):
            response = get(path, headers)
            found = {name: response.getheader(name) for name in expected}
            found["Content-Security-Policy"] = directives(found["Content-Security-Policy"] or "")
            expect((response.status, found), (status, expected), f"{what}: the status and the headers")
    finally:
        server.shutdown()
        server.server_close()
    expect(page.probe("framedTitle"), None, "the title of the page in a frame of its own")


def check_offline(page):
    """After the first visit, the page loads and computes with its server gone,
    the files of its build served from the store by the browser's routes,
    without waking the worker."""
    page.probe("keptForOffline")
    page.site.stop()
    page.open()
    expect(page.driver.title, "Kalkuron", "the page's title offline")
    sources = dict(page.probe("buildFileSources"))
    expect(sources, {"/kalkuron.css": "cache", "/kalkuron.js": "cache", "/kalkuron.wasm": "cache"},
           "where the files of the build came from")
    compute_a_square(page)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    site_folder, output, node_modules, separators_probe = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
    missing = [path for path in (CHROMIUM, CHROMEDRIVER, node_modules / "axe-core" / "axe.min.js")
               if not Path(path).exists()]
    if missing:
        print(f"missing: {', '.join(map(str, missing))} (scripts/test installs them)")
        return 1 if os.environ.get("CI") == "true" else SKIP
    output.mkdir(parents=True, exist_ok=True)
    for old in output.glob("chromium-failed-*.png"):
        old.unlink()
    axe_source = (node_modules / "axe-core" / "axe.min.js").read_text(encoding="utf-8")
    probe_source = Path(separators_probe).read_text(encoding="utf-8")

    hold = Path(tempfile.mkstemp(prefix="kalkuron-hold-")[1])
    site = Site(site_folder, hold)
    started = time.monotonic()
    page = Page(site, output)
    print(f"Chromium {page.driver.capabilities.get('browserVersion')} started in {time.monotonic() - started:.1f} s",
          flush=True)
    steps = [
        ("before the program has come", lambda: check_before_the_program(page, hold)),
        ("places at zoom 1 and 2", lambda: check_places(page)),
        ("computations", lambda: check_computations(page, "en")),
        ("rejections", lambda: check_rejections(page, "en")),
        ("info boxes", lambda: check_info_boxes(page)),
        ("Tab walks", lambda: check_tab_walks(page)),
        ("arrow keys", lambda: check_arrows(page)),
        ("keys that press and keys that do not", lambda: check_key_presses(page)),
        ("axe-core", lambda: check_axe(page, axe_source)),
        ("sized to the screen", lambda: check_screens(page, axe_source)),
        ("the reader's text settings", lambda: check_reader_settings(page)),
        ("a tap on a shortened result", lambda: check_touch(page)),
        ("screenshots", lambda: check_screenshots(page)),
        ("long results on screen", lambda: check_long_results_shown(page)),
        ("Polish", lambda: check_polish(page)),
        ("decimal separators known without Intl", lambda: check_decimal_separators(page, probe_source)),
        ("without JavaScript", lambda: check_without_javascript(page)),
        ("without the program", lambda: check_without_the_program(page)),
        ("from disk", lambda: check_from_disk(page)),
        ("the page behind the box is inert", lambda: check_inert_behind_box(page)),
        ("network, cookies and storage", lambda: check_network_and_storage(page)),
        ("installable, with its icons", lambda: check_installable(page)),
        ("a host's headers, and no frame", lambda: check_host_headers(page, site_folder)),
        ("offline", lambda: check_offline(page)),
        ("a new build at the first reload", lambda: check_new_build(page)),
    ]
    passed = failed = 0
    try:
        page.open()
        for name, step in steps:
            began = time.monotonic()
            try:
                step()
                passed += 1
                print(f"ok   {name} ({time.monotonic() - began:.1f} s)", flush=True)
            except Exception as error:  # one step's fault must not hide the others'
                failed += 1
                detail = str(error) if isinstance(error, Failure) else traceback.format_exc()
                print(f"FAIL {name}: {detail}", flush=True)
                for entry in page.driver.get_log("browser"):
                    print(f"     console: {entry['level']} {entry['message']}", flush=True)
                page.driver.save_screenshot(str(output / f"chromium-failed-{passed + failed}.png"))
    finally:
        page.close()
        site.stop()
        hold.unlink(missing_ok=True)
    print(f"Chromium: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
