#!/usr/bin/python3
"""Kalkuron as a screen-reader user meets it, through AT-SPI.

Starts the program, finds its window and controls in the accessibility tree
by name and role, checks the window's X11 class against the desktop entry's
StartupWMClass, picks figures with the keyboard, enters sizes, presses
OBLICZ, reads the results, meets the error box and both info boxes, and
closes the window with Alt+F4. Everything it sees is printed.

    scripts/desktop-session --accessibility /usr/bin/python3 tests/desktop/accessibility_test.py [PROGRAM]

It needs an X display with a window manager, a D-Bus session bus and the
accessibility bus, which scripts/desktop-session provides; and Debian's Python,
which has pyatspi. PROGRAM is build/dev/app/qt/kalkuron unless given.
"""

import faulthandler
import os
import signal
import subprocess
import sys
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test
WAIT_SECONDS = 10  # for any one thing to show up
TOTAL_SECONDS = 100  # for the whole run; CTest's TIMEOUT is above this

try:
    import gi

    gi.require_version("Atspi", "2.0")
    import pyatspi
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    print(f"pyatspi is missing ({error}); run me with /usr/bin/python3 with python3-pyatspi installed")
    sys.exit(1 if os.environ.get("CI") == "true" else SKIP)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def say(text=""):
    print(text, flush=True)


# --- The accessibility tree ------------------------------------------------


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible):
    found = []
    for child in children(accessible):
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def role(accessible):
    return accessible.getRoleName()


def has(accessible, state):
    return accessible.getState().contains(state)


def states(accessible):
    return sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())


def usable(accessible):
    """Whether a user can operate the control: enabled and sensitive."""
    return has(accessible, pyatspi.STATE_ENABLED) and has(accessible, pyatspi.STATE_SENSITIVE)


def labelled_by(accessible):
    return [relation.getTarget(i).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(relation.getNTargets())]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible, name="Press"):
    """The control's own action (Press, or an option's Toggle), as a screen reader's "activate" does."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, f"{accessible.name!r} has no {name} action, only {names}")
    action.doAction(names.index(name))


def wait_for(what, probe, describe=lambda: "", timeout=WAIT_SECONDS):
    """Polls probe() until it returns something true, at most timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except GLib.Error:  # an object that went away while it was read
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            seen = describe()
            raise Failure(f"waited {timeout} s for {what}" + (f"; saw {seen}" if seen else ""))
        time.sleep(0.05)


# --- The keyboard ----------------------------------------------------------


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True, timeout=WAIT_SECONDS)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True, timeout=WAIT_SECONDS)


# --- The program -----------------------------------------------------------


def startup_wm_class():
    """The X11 window class that the desktop entry gives the program's windows."""
    entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../resources/org.kalkuron.Kalkuron.desktop")
    with open(entry, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("StartupWMClass="):
                return line.strip().split("=", 1)[1]
    raise Failure(f"{entry} names no StartupWMClass")


class Kalkuron:
    TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
    INPUTS = ("a", "b", "h", "r")
    RESULTS = ("Pole", "Obwód")
    FIGURES = ("kwadrat", "prostokąt", "trójkąt", "koło")
    BUTTONS = ("o programie", "o autorze", "OBLICZ")
    FIGURE_INPUTS = {"kwadrat": {"a"}, "prostokąt": {"a", "b"}, "trójkąt": {"a", "h"}, "koło": {"r"}}

    def __init__(self, program):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                           LC_ALL="C.UTF-8")  # a point for the decimal separator
        self.process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL)
        self.app = None
        self.window = None
        self.controls = {}

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=WAIT_SECONDS)

    def find_window(self, desktop):
        pid = self.process.pid

        def own_application():
            check(self.process.poll() is None, f"the program ended early, with {self.process.returncode}")
            return next((a for a in children(desktop) if a is not None and a.get_process_id() == pid), None)

        self.app = wait_for("the program in the desktop's application list", own_application)
        say(f"application: {self.app.name!r}, role {role(self.app)}")
        check(self.app.name.lower() == "kalkuron", f"the application is named {self.app.name!r}")

        def main_window():
            windows = [w for w in children(self.app) if w.name == "Kalkuron" and has(w, pyatspi.STATE_SHOWING)]
            return windows[0] if windows and children(windows[0]) else None

        self.window = wait_for("a showing window named 'Kalkuron'", main_window,
                               lambda: [(w.name, role(w)) for w in children(self.app)])
        say(f"window: {self.window.name!r}, role {role(self.window)}, states {states(self.window)}")
        check(self.window.getRole() == pyatspi.ROLE_FRAME, f"the window's role is {role(self.window)}")

        # Docks match the window to its launcher by the X11 class.
        wm_class = startup_wm_class()
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                                "--class", f"^{wm_class}$"], capture_output=True, text=True,
                               timeout=WAIT_SECONDS).stdout.split()
        say(f"windows of X11 class {wm_class!r}: {len(found)}")
        check(found, f"no window of the program has the X11 class {wm_class!r}, the desktop entry's StartupWMClass")

    def find_controls(self):
        everything = descendants(self.window)
        wanted = ([(name, self.TEXT_ROLES) for name in self.INPUTS + self.RESULTS]
                  + [(name, (pyatspi.ROLE_RADIO_BUTTON,)) for name in self.FIGURES]
                  + [(name, (pyatspi.ROLE_PUSH_BUTTON,)) for name in self.BUTTONS])
        say("controls (name, role, states):")
        for name, roles in wanted:
            matches = [c for c in everything if c.name == name and c.getRole() in roles]
            others = [role(c) for c in everything if c.name == name and c.getRole() not in roles]
            wanted_roles = " or ".join(Atspi.role_get_name(r) for r in roles)
            check(len(matches) == 1, f"{len(matches)} controls named {name!r} with role {wanted_roles}; "
                                     f"other roles under that name: {others}")
            self.controls[name] = matches[0]
            label = f" (labelled by {labelled_by(matches[0])})" if matches[0].getRole() in self.TEXT_ROLES else ""
            say(f"  {name!r:14} {role(matches[0]):13} {', '.join(states(matches[0]))}{label}")

    def check_groups(self):
        """The options are a group named by their frame, the info buttons another: the frames hold them."""
        for group, members in (("Kalkuron", self.FIGURES), ("Info", ("o programie", "o autorze"))):
            frame = self[members[0]].parent
            check(frame.name == group and frame.getRole() == pyatspi.ROLE_PANEL,
                  f"{members[0]!r} stands in {frame.name!r} ({role(frame)}), not in the frame {group!r}")
            inside = [child.name for child in children(frame)]
            check(inside == list(members), f"the frame {group!r} holds {inside}, not {list(members)}")
            for name in members:
                check(self[name].parent == frame, f"{name!r} is not in the frame {group!r}")
                check(labelled_by(self[name]) == [group], f"{name!r} is labelled by {labelled_by(self[name])}")
            say(f"group {group!r} ({role(frame)}) holds {inside}, each labelled by it")

    def __getitem__(self, name):
        return self.controls[name]

    def focused(self):
        return next((name for name, control in self.controls.items() if has(control, pyatspi.STATE_FOCUSED)), None)

    def wait_focus(self, name):
        wait_for(f"the focus on {name!r}", lambda: self.focused() == name, lambda: f"focus on {self.focused()!r}")

    def wait_active(self):
        wait_for("the window to be active", lambda: has(self.window, pyatspi.STATE_ACTIVE),
                 lambda: states(self.window))

    def usable_inputs(self):
        return {name for name in self.INPUTS if usable(self[name])}

    def checked_figures(self):
        return [figure for figure in self.FIGURES if has(self[figure], pyatspi.STATE_CHECKED)]

    def wait_figure(self, figure):
        """The figure's option, and it alone, is checked, and only its boxes take input."""
        wanted = self.FIGURE_INPUTS[figure]
        wait_for(f"{figure!r} checked with boxes {sorted(wanted)} usable",
                 lambda: self.checked_figures() == [figure] and self.usable_inputs() == wanted,
                 lambda: f"checked {self.checked_figures()}, usable {sorted(self.usable_inputs())}")
        say(f"figure {figure!r}: checked; usable boxes {sorted(wanted)}; "
            f"boxes {[(n, text_of(self[n])) for n in self.INPUTS]}")

    def set_text(self, name, text):
        check(self[name].queryEditableText().setTextContents(text), f"{name!r} refused the text {text!r}")
        wait_for(f"{name!r} to read {text!r}", lambda: text_of(self[name]) == text, lambda: repr(text_of(self[name])))

    def results(self):
        return tuple(text_of(self[name]) for name in self.RESULTS)

    def compute(self, expected, what):
        """Presses OBLICZ through its action and waits for the expected results."""
        check(self.results() != expected, f"the results read {expected} already, before {what}")
        press(self["OBLICZ"])
        self.expect_results(expected, what)

    def expect_results(self, expected, what):
        wait_for(f"Pole and Obwód to read {expected} for {what}", lambda: self.results() == expected,
                 lambda: repr(self.results()))
        say(f"{what}: Pole {expected[0]!r}, Obwód {expected[1]!r}")

    def message_box(self, title):
        def box():
            boxes = [w for w in children(self.app) if w.name == title
                     and w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and has(w, pyatspi.STATE_SHOWING)]
            return boxes[0] if boxes else None

        found = wait_for(f"a message box titled {title!r}", box,
                         lambda: [(w.name, role(w)) for w in children(self.app)])
        inside = descendants(found)
        texts = [c.name for c in inside if c.getRole() == pyatspi.ROLE_LABEL and c.name]
        buttons = [c for c in inside if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        say(f"message box {found.name!r}, role {role(found)}: texts {texts}, buttons {[b.name for b in buttons]}")
        check([b.name for b in buttons] == ["OK"], f"the box's buttons are {[b.name for b in buttons]}")
        # Screen readers say the text with the button in focus, as the name of
        # the row that holds it.
        row = buttons[0].parent
        check(labelled_by(row) == texts, f"the row of the box's buttons is labelled by {labelled_by(row)}")
        wait_for("the focus on the box's OK button", lambda: has(buttons[0], pyatspi.STATE_FOCUSED),
                 lambda: states(buttons[0]))
        return texts, buttons[0]

    def wait_closed(self, title):
        wait_for(f"the box {title!r} to close",
                 lambda: all(w.name != title for w in children(self.app) if w is not None))
        self.wait_active()


# --- The visit --------------------------------------------------------------


ERROR_TITLE = "Blad"
ERROR_TEXT = "Złe dane,wpisz ponownie dane !!!"


def visit(kalkuron):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.setCacheMask(Atspi.Cache.NONE)  # read every state afresh, not from events
    kalkuron.find_window(desktop)
    kalkuron.find_controls()
    kalkuron.check_groups()
    kalkuron.wait_active()

    say("\n-- at start: square, the focus in 'a', results not operable")
    kalkuron.wait_focus("a")
    kalkuron.wait_figure("kwadrat")
    for name in kalkuron.RESULTS:
        check(not has(kalkuron[name], pyatspi.STATE_SENSITIVE), f"the result box {name!r} takes input")
        check(has(kalkuron[name], pyatspi.STATE_READ_ONLY), f"the result box {name!r} is not read only")
        check(has(kalkuron[name], pyatspi.STATE_SHOWING), f"the result box {name!r} is not showing")

    say("\n-- square a=2 typed, OBLICZ reached with Tab and pressed with Space")
    type_text("2")
    wait_for("'a' to read '2'", lambda: text_of(kalkuron["a"]) == "2", lambda: repr(text_of(kalkuron["a"])))
    walk = ("kwadrat", "o programie", "o autorze", "OBLICZ")
    for stop in walk:
        keys("Tab")
        kalkuron.wait_focus(stop)
    say(f"Tab from 'a' visits {list(walk)}")
    keys("space")
    kalkuron.expect_results(("4", "8"), "kwadrat a=2")

    say("\n-- Enter presses the button in focus, and nothing from a box")
    kalkuron.set_text("a", "3")
    keys("Return")
    kalkuron.expect_results(("9", "12"), "kwadrat a=3, Enter on OBLICZ")
    keys("Tab")
    kalkuron.wait_focus("a")
    kalkuron.set_text("a", "5")
    keys("Return", "KP_Enter", "shift+Tab")
    kalkuron.wait_focus("OBLICZ")  # the keys before are handled by now
    check(kalkuron.results() == ("9", "12"), f"Enter in 'a' changed the results to {kalkuron.results()}")
    keys("KP_Enter")
    kalkuron.expect_results(("25", "20"), "kwadrat a=5, keypad Enter on OBLICZ")

    say("\n-- a result too long for its box: shown shortened, read whole")
    kalkuron.set_text("a", "1.23456789012345e150")
    kalkuron.compute(("1.52415787532387E+300", "4.9382715604938E+150"), "kwadrat a=1.23456789012345e150")

    say("\n-- the options by arrow keys, each a new figure with emptied boxes")
    keys("Tab")
    kalkuron.wait_focus("a")
    keys("Tab")
    kalkuron.wait_focus("kwadrat")
    cases = [("prostokąt", {"a": "2", "b": "3"}, ("6", "10")),
             ("trójkąt", {"a": "3", "h": "4"}, ("6", "9")),
             ("koło", {"r": "2"}, ("12.57", "12.57"))]
    for figure, sizes, expected in cases:
        keys("Down")
        kalkuron.wait_figure(figure)
        kalkuron.wait_focus(figure)
        check(all(text_of(kalkuron[n]) == "" for n in kalkuron.INPUTS),
              f"boxes not emptied on {figure!r}: {[(n, text_of(kalkuron[n])) for n in kalkuron.INPUTS]}")
        for name, text in sizes.items():
            kalkuron.set_text(name, text)
        kalkuron.compute(expected, f"{figure} {sizes}")

    say("\n-- the circle with r=-1: the error box, dismissed with Return")
    kalkuron.set_text("r", "-1")
    press(kalkuron["OBLICZ"])
    texts, ok = kalkuron.message_box(ERROR_TITLE)
    check(texts == [ERROR_TEXT], f"the error box says {texts}")
    check(text_of(kalkuron["r"]) == "-1", f"'r' reads {text_of(kalkuron['r'])!r} while the box is up")
    keys("Return")
    kalkuron.wait_closed(ERROR_TITLE)
    wait_for("'r' to be emptied", lambda: text_of(kalkuron["r"]) == "", lambda: repr(text_of(kalkuron["r"])))
    say(f"after OK: r {text_of(kalkuron['r'])!r}")

    say("\n-- the rectangle with a='x', b=3: the error box, dismissed by its OK button")
    kalkuron.wait_focus("koło")
    keys("Up", "Up")
    kalkuron.wait_figure("prostokąt")
    kalkuron.set_text("a", "x")
    kalkuron.set_text("b", "3")
    press(kalkuron["OBLICZ"])
    texts, ok = kalkuron.message_box(ERROR_TITLE)
    check(texts == [ERROR_TEXT], f"the error box says {texts}")
    press(ok)
    kalkuron.wait_closed(ERROR_TITLE)
    wait_for("'a' and 'b' to be emptied", lambda: text_of(kalkuron["a"]) == text_of(kalkuron["b"]) == "",
             lambda: repr((text_of(kalkuron["a"]), text_of(kalkuron["b"]))))
    say(f"after OK: a {text_of(kalkuron['a'])!r}, b {text_of(kalkuron['b'])!r}")

    say("\n-- the info boxes")
    press(kalkuron["o programie"])
    texts, ok = kalkuron.message_box("o programie")
    check(texts == ["Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych"],
          f"'o programie' says {texts}")
    keys("Return")
    kalkuron.wait_closed("o programie")
    press(kalkuron["o autorze"])
    texts, ok = kalkuron.message_box("o autorze")
    check(texts == ["Autor: Belwarek"], f"'o autorze' says {texts}")
    press(ok)
    kalkuron.wait_closed("o autorze")

    say("\n-- a 40 000-digit a: the error box; behind it, through the accessibility interface,"
        " a=2 computed and koło picked; then Alt+F4 closes the box, and no other comes")
    press(kalkuron["kwadrat"], "Toggle")
    kalkuron.wait_figure("kwadrat")
    kalkuron.set_text("a", "1" * 40000)
    press(kalkuron["OBLICZ"])
    kalkuron.message_box(ERROR_TITLE)
    kalkuron.set_text("a", "2")
    press(kalkuron["OBLICZ"])
    kalkuron.expect_results(("4", "8"), "kwadrat a=2, behind the error box")
    press(kalkuron["koło"], "Toggle")
    kalkuron.wait_figure("koło")
    keys("alt+F4")
    kalkuron.wait_closed(ERROR_TITLE)

    say("\n-- Alt+F4")
    keys("alt+F4")
    try:
        status = kalkuron.process.wait(timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program still runs {WAIT_SECONDS} s after Alt+F4") from None
    say(f"the program ended with {status}")
    check(status == 0, f"the program ended with {status}")


def main():
    if sys.stdout.encoding.lower() != "utf-8":
        sys.stdout.reconfigure(encoding="utf-8")
    here = os.path.dirname(os.path.abspath(__file__))
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../build/dev/app/qt/kalkuron"))
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no X display or session bus: run me under scripts/desktop-session")
        return 1 if os.environ.get("CI") == "true" else SKIP

    # Never hang: a Python-level alarm first, then a hard exit even from
    # inside a blocking D-Bus call.
    def out_of_time(*_):
        raise Failure(f"the whole run took over {TOTAL_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TOTAL_SECONDS)
    faulthandler.dump_traceback_later(TOTAL_SECONDS + 10, exit=True)

    started = time.monotonic()
    say(f"program: {program}")
    kalkuron = Kalkuron(program)
    try:
        visit(kalkuron)
    except Failure as failure:
        say(f"\nFAILED: {failure}")
        return 1
    finally:
        signal.alarm(0)
        kalkuron.stop()
    say(f"\npassed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
