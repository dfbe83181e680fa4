#!/usr/bin/python3
"""Kalkuron as a blind user hears it: with the Orca screen reader.

Starts Orca, with speech-dispatcher writing every utterance to a file
instead of a sound card, then the program; walks the window with the
keyboard as a user would and checks what Orca says at each step: the
window and the box in focus, the option group's name and each option's
place in it, the Info group, the results after OBLICZ pressed with Enter,
the error box (also with Enter typed ahead) and both info boxes, each heard
once. Everything Orca says is printed.

    scripts/desktop-session --accessibility /usr/bin/python3 tests/desktop/orca_test.py [PROGRAM]

It needs an X display with a window manager, a D-Bus session bus and the
accessibility bus (scripts/desktop-session provides them), Orca and
speech-dispatcher. PROGRAM is build/dev/app/qt/kalkuron unless given.
Orca's settings, speech-dispatcher's and their logs live in a temporary
home of their own.
"""

import os
import sys

from orca_session import check, expect, run, step

TOTAL_SECONDS = 200  # for the whole run; CTest's TIMEOUT is above this


# Orca 43 calls a push button "push button", Orca 48 "button": either says
# "button".
def visit(speech, start_program):
    def window_opens():
        start_program()
    window_opens.__doc__ = "the window opens"
    expect(speech, window_opens, ["Kalkuron", "frame", "a:", "text"])

    expect(speech, step("Tab to the options", "Tab"), ["Kalkuron", "kwadrat", "selected", "radio button", "1 of 4"])
    expect(speech, step("Down within the options", "Down"), ["prostokąt", "selected", "2 of 4"], ["of 21"])
    expect(speech, step("Up back to kwadrat", "Up"), ["kwadrat", "1 of 4"])
    expect(speech, step("Shift+Tab back to a", "shift+Tab"), ["a:", "text"])
    expect(speech, step("2 typed into a", "2"), ["2"])
    expect(speech, step("Tab, Tab to o programie", "Tab", "Tab"), ["Info", "o programie", "button"])
    expect(speech, step("Tab, Tab to OBLICZ", "Tab", "Tab"), ["OBLICZ", "button"])
    expect(speech, step("Enter on OBLICZ", "Return"), ["Pole", "4", "Obwód", "8"])
    results = expect(speech, step("Enter on OBLICZ again", "Return"), ["Pole", "4", "Obwód", "8"])
    check(results.lower().count("pole") == 1, f"the results were spoken more than once: {results}")

    expect(speech, step("Tab to a, x typed", "Tab", "ctrl+a", "x"), ["x"])
    # Enter typed ahead, before Orca has said where Shift+Tab went, as a
    # practised user types. The box's text is said with its OK button, after
    # that Enter, and is heard however late Orca gets to the key. The title is
    # said as the box comes up; Orca, getting round late to the focus on
    # OBLICZ, may come back to the box and say it again.
    expect(speech, step("Shift+Tab to OBLICZ, Enter", "shift+Tab", "Return"),
           ["Złe dane,wpisz ponownie dane !!!", "OK", "button"], once=["Złe dane"], title="Blad")
    expect(speech, step("Enter on the error box's OK", "Return"), ["OBLICZ"])

    # Each box, opened once Orca has said where the focus is, is heard with
    # its title and its text, and neither twice. The emptied a is bad input.
    expect(speech, step("Enter on OBLICZ, a empty", "Return"),
           ["Złe dane,wpisz ponownie dane !!!", "OK", "button"], once=["Blad", "Złe dane"], title="Blad")
    expect(speech, step("Enter on the error box's OK", "Return"), ["OBLICZ"])
    expect(speech, step("Shift+Tab, Shift+Tab to o programie", "shift+Tab", "shift+Tab"), ["o programie", "button"])
    expect(speech, step("Enter on o programie", "Return"),
           ["Program wspomagający", "figur geometrycznych", "OK"], once=["o programie", "Program wspomagający"],
           title="o programie")
    expect(speech, step("Enter on the info box's OK", "Return"), ["o programie"])
    expect(speech, step("Tab to o autorze", "Tab"), ["o autorze", "button"])
    expect(speech, step("Enter on o autorze", "Return"), ["Autor: Belwarek", "OK"],
           once=["o autorze", "Autor: Belwarek"], title="o autorze")
    expect(speech, step("Enter on the other info box's OK", "Return"), ["o autorze"])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../build/dev/app/qt/kalkuron"))

    def visit_window(session):
        environment = dict(session.environment, QT_QPA_PLATFORM="xcb")
        visit(session.speech, lambda: session.start([program], env=environment))

    return run(visit_window, f"program: {program}", TOTAL_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
