#!/usr/bin/python3
"""Kalkuron's web page in Chromium as a blind user hears it: with Orca.

Serves SITE (build/web/site) on this machine, starts Orca as
tests/desktop/orca_test.py does for the desktop window, opens the page in
Chromium as an app window with its accessibility on, walks it with real
keys and checks what Orca says: the option group's name and the first
option's place in it, the results after OBLICZ pressed with Enter, the error
box's title and text, once each, and nothing told again once it closes. Everything
Orca says is printed.

    PYTHONPATH=scripts/lib:tests/desktop tests/window/web/own_network \\
        scripts/desktop-session --accessibility /usr/bin/python3 tests/window/web/chromium_orca_test.py SITE

The session runs in a network of its own (own_network), where the server,
Chromium, Orca and the session's display and buses meet: an abstract socket
is one network's own. Needs Debian's chromium besides what orca_test.py
needs.
"""

import os
import subprocess
import sys

from orca_session import check, expect, keys, run, say, step

CHROMIUM = "/usr/bin/chromium"
TOTAL_SECONDS = 200  # for the whole run; CTest's TIMEOUT is above this
# Orca told the old results again within 2 s of the box closing, where
# the page let it: a bound for what is listened for after that.
RETOLD_SECONDS = 10


def open_page(session, site):
    """Serves the site and opens it in Chromium: an app window, without the
    browser's toolbar, in a fresh profile, with nothing fetched for the
    browser itself. Its accessibility is on from the start: turned on only
    once Orca asked for the page, it had Orca read the whole page out into
    the steps after. No sandbox, which Chromium cannot have as root, as
    every user is in own_network; --test-type keeps the bar that warns of
    that off the window, where Orca spoke it and Tab went."""
    server = session.start(["/usr/bin/python3", "-m", "web_server", "0", site], stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    check(url.startswith("http://127.0.0.1:"), f"the server did not start: {url!r}")
    session.start([CHROMIUM, f"--app={url}", f"--user-data-dir={os.path.join(session.home, 'chromium')}",
                   "--force-renderer-accessibility", "--no-sandbox", "--test-type", "--no-first-run",
                   "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--disable-default-apps", "--password-store=basic", "--window-position=0,0",
                   "--window-size=800,640"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def visit(speech, open_it):
    def page_opens():
        open_it()
    page_opens.__doc__ = "the page opens"
    expect(speech, page_opens, ["a:"])

    expect(speech, step("Tab to the options", "Tab"), ["Kalkuron", "kwadrat", "radio button", "1 of 4"])
    expect(speech, step("Shift+Tab back to a", "shift+Tab"), ["a:"])
    expect(speech, step("2 typed into a", "2"), ["2"])
    expect(speech, step("Tab four times to OBLICZ", *["Tab"] * 4), ["OBLICZ", "button"])
    expect(speech, step("Enter on OBLICZ", "Return"), ["Pole 4, Obwód 8"])

    # Back rather than on: Tab from OBLICZ, the page's last control, leaves
    # the page for the browser's own controls.
    expect(speech, step("Shift+Tab four times back to a", *["shift+Tab"] * 4), ["a:"])
    expect(speech, step("x typed over 2", "ctrl+a", "x"), ["x"])
    expect(speech, step("Tab four times to OBLICZ again", *["Tab"] * 4), ["OBLICZ", "button"])
    # The box's title and text, each heard once, with its OK.
    expect(speech, step("Enter on OBLICZ, a is x", "Return"), ["Złe dane,wpisz ponownie dane !!!", "OK", "button"],
           once=["Blad", "Złe dane,wpisz ponownie dane !!!"], title="Blad")
    # The box closes and the page behind it comes back: the results told
    # before the box are not told again as if new. Orca says nothing of the
    # focus going back to OBLICZ, the control it was on before the box;
    # Shift+Tab from there shows it is. Escape closes it: Orca 48, having
    # read the alert in browse mode, keeps Enter for the text it read.
    speech.begin_step()
    keys("Escape")
    said = " | ".join(speech.more(RETOLD_SECONDS))
    say(f"{'Escape on the box':40} {said}")
    check("pole" not in said.lower(), f"the results before the box were told again as it closed: {said}")
    expect(speech, step("Shift+Tab from OBLICZ", "shift+Tab"), ["o autorze", "button"])

def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    site = sys.argv[1]
    return run(lambda session: visit(session.speech, lambda: open_page(session, site)), f"site: {site}",
               TOTAL_SECONDS, tools=[CHROMIUM])


if __name__ == "__main__":
    sys.exit(main())
