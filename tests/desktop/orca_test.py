#!/usr/bin/python3
"""Kalkuron as a blind user hears it: with the Orca screen reader.

Starts Orca, with speech-dispatcher writing every utterance to a file
instead of a sound card, then the program; walks the window with the
keyboard as a user would and checks what Orca says at each step: the
window and the box in focus, the option group's name and each option's
place in it, the Info group, the results after OBLICZ pressed with Enter,
and the error box. Everything Orca says is printed.

    scripts/desktop-session --accessibility /usr/bin/python3 tests/desktop/orca_test.py [PROGRAM]

It needs an X display with a window manager, a D-Bus session bus and the
accessibility bus (scripts/desktop-session provides them), Orca and
speech-dispatcher. PROGRAM is build/dev/app/qt/kalkuron unless given.
Orca's settings, speech-dispatcher's and their logs live in a temporary
home of their own.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The accessibility test's checks, its printing and its fake keyboard.
from accessibility_test import Failure, check, keys, say

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test
WAIT_SECONDS = 20  # for Orca to start speaking after a step
# Orca's first words took up to 5 s on an idle machine, and over 20 s in the
# sanitizers' build on a busy one: a bound, not a pause. It also bounds the
# wait for another Orca to end, beside which ours would not start.
START_SECONDS = 60
SPEECH_ATTEMPTS = 3  # starts of speech-dispatcher before the run fails
QUIET_SECONDS = 1.5  # of silence that ends what Orca says about a step
TOTAL_SECONDS = 200  # for the whole run; CTest's TIMEOUT is above this


# --- Speech into a file ------------------------------------------------------


def write_settings(home, spoken):
    """speech-dispatcher's and Orca's settings, in a home of their own."""
    config = os.path.join(home, "config")
    modules = os.path.join(config, "speech-dispatcher", "modules")
    os.makedirs(modules)
    # No sound card is needed: the output module writes each utterance as a
    # line, and the audio it would open goes to ALSA's null device.
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write('AddModule "utterances" "sd_generic" "utterances.conf"\n'
                   'DefaultModule utterances\n'
                   'AudioOutputMethod "alsa"\n'
                   'AudioALSADevice "null"\n')
    with open(os.path.join(modules, "utterances.conf"), "w", encoding="utf-8") as conf:
        # The module quotes $DATA for the shell itself.
        conf.write("GenericExecuteSynth \"printf '%%s\\\\n' \\'$DATA\\' >> %s\"\n" % spoken)
        conf.write('AddVoice "en" "MALE1" "default"\n')
        # Text in a language the module has no charset for is recoded to
        # Latin-1, which turns "ą" into "?". Orca 48 asks for the language
        # of its locale, C.UTF-8 here, which speech-dispatcher calls "c".
        # The charset is named "utf8", not "utf-8": the module then recodes
        # every utterance into a copy of its own, where for "utf-8" it keeps
        # a typed character or key only by a pointer into a buffer that
        # speech-dispatcher 0.12 frees before the character is spoken.
        for language in ("en", "en-US", "en-GB", "c"):
            conf.write(f'GenericLanguage "{language}" "en" "utf8"\n')
    orca = os.path.join(home, "orca")
    os.makedirs(orca)
    # Orca's own defaults, but for the position of an item in its group
    # ("2 of 4"), which users turn on in its preferences, and for the echo
    # of Tab, Return, Shift and the like, which users turn off there: Orca
    # speaks that echo when it gets round to the key, and a late "return"
    # cuts short what it was saying about the box the key opened. Typed
    # characters are still spoken.
    settings = {"general": {"enablePositionSpeaking": True, "enableActionKeys": False, "enableModifierKeys": False},
                "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
                "pronunciations": {}, "keybindings": {}}
    with open(os.path.join(orca, "user-settings.conf"), "w", encoding="utf-8") as conf:
        json.dump(settings, conf)
    return orca


def start_speech_dispatcher(environment):
    """Starts speech-dispatcher as Orca would (its own --spawn), but checked:
    once in a while on a busy machine it ended at its start, and Orca then ran
    mute. Tries again, and shows its log when it never starts."""
    log = os.path.join(environment.get("XDG_RUNTIME_DIR", ""), "speech-dispatcher", "log", "speech-dispatcher.log")
    for attempt in range(1, SPEECH_ATTEMPTS + 1):
        # It returns once it has forked its server, which then listens.
        started = subprocess.run(["speech-dispatcher", "--spawn"], env=environment, stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True, timeout=WAIT_SECONDS)
        if started.returncode == 0:
            return
        say(f"speech-dispatcher ended at its start ({started.returncode}), attempt {attempt}:")
        try:
            with open(log, encoding="utf-8", errors="replace") as lines:
                say("  " + "  ".join(lines.readlines()[-10:]))
        except FileNotFoundError:
            say("  " + started.stderr.strip())
    raise Failure(f"speech-dispatcher did not start in {SPEECH_ATTEMPTS} attempts")


class OtherOrca(Failure):
    """Another Orca of this user runs, and ours cannot start beside it."""


def other_orcas():
    """This user's processes named orca anywhere on the machine: Orca looks
    for them by name at its start, and ends at once if it finds one."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm", encoding="utf-8") as comm:
                if comm.read().strip() == "orca" and os.stat(f"/proc/{entry}").st_uid == os.getuid():
                    found.append(int(entry))
        except OSError:  # a process that ended meanwhile
            pass
    return found


def start_orca(command, environment, log, speech):
    """Starts Orca and returns it with its first words. Another Orca of this
    user (another test's, or the user's own screen reader) is waited for to
    end first, within the bound; so is one that came up as ours started."""
    deadline = time.monotonic() + START_SECONDS
    while True:
        others = other_orcas()
        if others:
            say(f"waiting for another Orca to end (process {', '.join(map(str, others))})")
        while other_orcas():
            if time.monotonic() > deadline:
                raise OtherOrca(f"another Orca ran for all of {START_SECONDS} s; ours does not start beside it")
            time.sleep(0.1)
        orca = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        while len(speech.lines()) == speech.heard and orca.poll() is None:
            if time.monotonic() > deadline:
                return orca, []
            time.sleep(0.05)
        if orca.poll() is None or speech.lines()[speech.heard:]:
            return orca, speech.next("Orca started")
        if not other_orcas():
            log.seek(0)
            raise Failure(f"Orca ended at its start with {orca.returncode}: {log.read().strip()[-500:]}")


class Speech:
    """What Orca has said, line by line, as the output module wrote it."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as spoken:
                return spoken.read().splitlines()
        except FileNotFoundError:
            return []

    def next(self, what, timeout=WAIT_SECONDS):
        """Waits for Orca to speak and then to go quiet; returns what it said."""
        deadline = time.monotonic() + timeout
        while len(self.lines()) == self.heard:
            if time.monotonic() > deadline:
                raise Failure(f"Orca said nothing in {timeout} s after {what}")
            time.sleep(0.05)
        count, quiet_since = len(self.lines()), time.monotonic()
        while time.monotonic() - quiet_since < QUIET_SECONDS:
            time.sleep(0.05)
            if len(self.lines()) != count:
                count, quiet_since = len(self.lines()), time.monotonic()
        new = self.lines()[self.heard:]
        self.heard = len(self.lines())
        return new


# --- The visit ---------------------------------------------------------------


def expect(speech, step, fragments, absent=()):
    """Runs the step, then checks that what Orca said holds each fragment."""
    started = time.monotonic()
    step()
    said = speech.next(step.__doc__)
    text = " | ".join(said)
    say(f"{step.__doc__:40} ({time.monotonic() - started:.1f} s): {text}")
    for fragment in fragments:
        check(fragment.lower() in text.lower(), f"after {step.__doc__}, Orca did not say {fragment!r}")
    for fragment in absent:
        check(fragment.lower() not in text.lower(), f"after {step.__doc__}, Orca said {fragment!r}")
    return text


def step(description, *names):
    def run():
        keys(*names)
    run.__doc__ = description
    return run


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
    expect(speech, step("Shift+Tab to OBLICZ, Enter", "shift+Tab", "Return"),
           ["Blad", "Złe dane", "OK", "button"])
    expect(speech, step("Enter on the error box's OK", "Return"), ["OBLICZ"])
    expect(speech, step("Shift+Tab, Shift+Tab to o programie, Enter", "shift+Tab", "shift+Tab", "Return"),
           ["o programie", "Program wspomagający", "OK"])
    expect(speech, step("Enter on the info box's OK", "Return"), ["o programie"])


def main():
    if sys.stdout.encoding.lower() != "utf-8":
        sys.stdout.reconfigure(encoding="utf-8")
    here = os.path.dirname(os.path.abspath(__file__))
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../build/dev/app/qt/kalkuron"))
    ci = os.environ.get("CI") == "true"
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no X display or session bus: run me under scripts/desktop-session --accessibility")
        return 1 if ci else SKIP
    missing = [tool for tool in ("orca", "speech-dispatcher", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"missing: {', '.join(missing)} (see scripts/packages.sh)")
        return 1 if ci else SKIP

    def out_of_time(*_):
        raise Failure(f"the whole run took over {TOTAL_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TOTAL_SECONDS)

    started = time.monotonic()
    home = tempfile.mkdtemp(prefix="kalkuron-orca.")
    spoken = os.path.join(home, "spoken.txt")
    orca_settings = write_settings(home, spoken)
    speech = Speech(spoken)
    # English speech, whatever the machine's language; the program reads
    # numbers with a point.
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                       LC_ALL="C.UTF-8", LANGUAGE="en")
    orca_log = open(os.path.join(home, "orca.log"), "w+", encoding="utf-8", errors="replace")
    orca = None
    program_process = []

    def start_program():
        program_process.append(subprocess.Popen([program], env=dict(environment, QT_QPA_PLATFORM="xcb"),
                                                stdin=subprocess.DEVNULL))

    status = 0
    try:
        say(f"program: {program}")
        start_speech_dispatcher(environment)
        orca, first_words = start_orca(["orca", "--user-prefs", orca_settings], environment, orca_log, speech)
        check(first_words, f"Orca said nothing in {START_SECONDS} s after its start")
        say(f"Orca starts: {' | '.join(first_words)}")
        say(f"Orca spoke {time.monotonic() - started:.1f} s after its start")
        visit(speech, start_program)
    except OtherOrca as failure:
        say(f"\n{'FAILED: ' if ci else ''}{failure}")
        status = 1 if ci else SKIP
    except Failure as failure:
        say(f"\nFAILED: {failure}")
        status = 1
    finally:
        signal.alarm(0)
        # Orca first, so that all it says is in the file before the program goes.
        if orca is not None:
            orca.terminate()
            try:
                orca.wait(timeout=10)
            except subprocess.TimeoutExpired:
                orca.kill()
                orca.wait()
        orca_log.close()
        for process in program_process:
            process.terminate()
            process.wait(timeout=10)
        if status == 1:
            say("\nall Orca said:\n  " + "\n  ".join(speech.lines()))
        shutil.rmtree(home, ignore_errors=True)
    if status == 0:
        say(f"\npassed in {time.monotonic() - started:.1f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
