"""Orca, heard through a file, for the tests of Kalkuron as a blind user
hears it: the desktop window (orca_test.py) and the web page in Chromium
(tests/window/web/chromium_orca_test.py).

speech-dispatcher writes every utterance to a file instead of a sound card;
Orca and speech-dispatcher run with settings and logs in a temporary home of
their own, and Orca's start is checked. Speech waits for what Orca says after
each step; expect runs a step and checks what was said; run does all of it
around a visit of the window and prints everything Orca said when it fails.
It needs an X display with a window manager, a D-Bus session bus and the
accessibility bus (scripts/desktop-session --accessibility provides them),
Orca, speech-dispatcher and xdotool.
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

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
WAIT_SECONDS = 20  # for Orca to start speaking after a step
# Orca's first words took up to 5 s on an idle machine, and over 20 s in the
# sanitizers' build on a busy one: a bound, not a pause. It also bounds the
# wait for another Orca to end, beside which ours would not start.
START_SECONDS = 60
SPEECH_ATTEMPTS = 3  # starts of speech-dispatcher before the run fails
QUIET_SECONDS = 1.5  # of silence that ends what Orca says about a step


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
    """What Orca has said, line by line, as the output module wrote it; and,
    from Orca's debug log, what Orca sent to be said in the current step."""

    def __init__(self, path, debug_log):
        self.path = path
        self.heard = 0
        self.debug_log = debug_log
        self.step_starts = 0  # where in the debug log the step began

    def begin_step(self):
        self.step_starts = os.path.getsize(self.debug_log) if os.path.exists(self.debug_log) else 0

    def cut_short(self, fragment):
        """Whether Orca sent fragment to be said in this step, and then cut its
        own speech short: Orca 48, handling a key only once the box it opened is
        up, as on a busy machine, finds the box and speaks it from that key, and
        then silences what it said, as it does for any key."""
        with open(self.debug_log, "rb") as log:
            log.seek(self.step_starts)
            lines = log.read().decode("utf-8", errors="replace").splitlines()
        said = [i for i, line in enumerate(lines)
                if "SPEECH OUTPUT: '" in line and fragment.lower() in line.split("SPEECH OUTPUT: '", 1)[1].lower()]
        return bool(said) and any("Interrupting presentation" in line for line in lines[said[0]:])

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as spoken:
                return spoken.read().splitlines()
        except FileNotFoundError:
            return []

    def next(self, what, timeout=WAIT_SECONDS):
        """Waits for Orca to speak and then to go quiet; returns what it said."""
        said = self.more(timeout)
        check(said, f"Orca said nothing in {timeout} s after {what}")
        return said

    def more(self, timeout):
        """What Orca says from now until it goes quiet; nothing if it says
        nothing within timeout seconds."""
        deadline = time.monotonic() + timeout
        while len(self.lines()) == self.heard:
            if time.monotonic() > deadline:
                return []
            time.sleep(0.05)
        count, quiet_since = len(self.lines()), time.monotonic()
        while time.monotonic() - quiet_since < QUIET_SECONDS:
            time.sleep(0.05)
            if len(self.lines()) != count:
                count, quiet_since = len(self.lines()), time.monotonic()
        new = self.lines()[self.heard:]
        self.heard = len(self.lines())
        return new


# --- The steps ---------------------------------------------------------------


def expect(speech, step, fragments, absent=(), once=(), title=None):
    """Runs the step, then checks that what Orca said holds each fragment,
    none of the absent ones, and the once ones exactly once. A box's title is
    to be heard too (once, if it is among the once ones), unless Orca said it
    and then cut itself short for the key that opened the box
    (Speech.cut_short), which no program can keep it from."""
    started = time.monotonic()
    speech.begin_step()
    step()
    said = speech.next(step.__doc__)
    # On a busy machine Orca can fall silent for longer than the quiet that
    # ends a step and then go on: what is still awaited is waited for, within
    # the bound.
    while True:
        text = " | ".join(said)
        cut = title is not None and title.lower() not in text.lower() and speech.cut_short(title)
        awaited = [*fragments, *([title] if title is not None and not cut else [])]
        remaining = started + WAIT_SECONDS - time.monotonic()
        if all(fragment.lower() in text.lower() for fragment in awaited) or remaining <= 0:
            break
        later = speech.more(remaining)
        if not later:
            break
        said += later
    say(f"{step.__doc__:40} ({time.monotonic() - started:.1f} s): {text}")
    if cut:
        say(f"{'':40} Orca said {title!r}, then cut itself short for the key that opened the box")
        once = [fragment for fragment in once if fragment != title]
    elif title is not None:
        fragments = [title, *fragments]
    for fragment in fragments:
        check(fragment.lower() in text.lower(), f"after {step.__doc__}, Orca did not say {fragment!r}")
    for fragment in absent:
        check(fragment.lower() not in text.lower(), f"after {step.__doc__}, Orca said {fragment!r}")
    for fragment in once:
        count = text.lower().count(fragment.lower())
        check(count == 1, f"after {step.__doc__}, Orca said {fragment!r} {count} times")
    return text


def step(description, *names):
    def run():
        keys(*names)
    run.__doc__ = description
    return run



# --- The run -----------------------------------------------------------------


class Session:
    """The temporary home, the environment Orca and what it hears run in, and
    the processes started there, which end after Orca."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="kalkuron-orca.")
        self.speech = Speech(os.path.join(self.home, "spoken.txt"), os.path.join(self.home, "orca-debug.log"))
        # English speech, whatever the machine's language; the program reads
        # numbers with a point.
        self.environment = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                                XDG_DATA_HOME=os.path.join(self.home, "data"),
                                XDG_CACHE_HOME=os.path.join(self.home, "cache"), LC_ALL="C.UTF-8", LANGUAGE="en")
        self.processes = []

    def start(self, command, **options):
        """Starts a process, by default in the session's environment."""
        process = subprocess.Popen(command, **{"env": self.environment, "stdin": subprocess.DEVNULL, **options})
        self.processes.append(process)
        return process


def run(visit, about, total_seconds, tools=()):
    """Starts speech-dispatcher and Orca, checked, then visit(session), and
    returns the test's status: 0, 1 on a failure, or SKIP where the session
    or a tool is missing, unless CI=true, as when another Orca runs all
    along. about is printed first; tools are needed besides Orca's."""
    if sys.stdout.encoding.lower() != "utf-8":
        sys.stdout.reconfigure(encoding="utf-8")
    ci = os.environ.get("CI") == "true"
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no X display or session bus: run me under scripts/desktop-session --accessibility")
        return 1 if ci else SKIP
    missing = [tool for tool in ("orca", "speech-dispatcher", "xdotool", *tools) if shutil.which(tool) is None]
    if missing:
        print(f"missing: {', '.join(missing)} (see scripts/lib/packages.sh)")
        return 1 if ci else SKIP

    def out_of_time(*_):
        raise Failure(f"the whole run took over {total_seconds} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(total_seconds)

    started = time.monotonic()
    session = Session()
    speech = session.speech
    orca_settings = write_settings(session.home, speech.path)
    orca_log = open(os.path.join(session.home, "orca.log"), "w+", encoding="utf-8", errors="replace")
    orca = None
    status = 0
    try:
        say(about)
        start_speech_dispatcher(session.environment)
        command = ["orca", "--user-prefs", orca_settings, "--debug", "--debug-file", speech.debug_log]
        orca, first_words = start_orca(command, session.environment, orca_log, speech)
        check(first_words, f"Orca said nothing in {START_SECONDS} s after its start")
        say(f"Orca starts: {' | '.join(first_words)}")
        say(f"Orca spoke {time.monotonic() - started:.1f} s after its start")
        visit(session)
    except OtherOrca as failure:
        say(f"\n{'FAILED: ' if ci else ''}{failure}")
        status = 1 if ci else SKIP
    except Failure as failure:
        say(f"\nFAILED: {failure}")
        status = 1
    finally:
        signal.alarm(0)
        # Orca first, so that all it says is in the file before the window goes.
        if orca is not None:
            orca.terminate()
            try:
                orca.wait(timeout=10)
            except subprocess.TimeoutExpired:
                orca.kill()
                orca.wait()
        orca_log.close()
        for process in session.processes:
            process.terminate()
            process.wait(timeout=10)
        if status == 1:
            say("\nall Orca said:\n  " + "\n  ".join(speech.lines()))
        shutil.rmtree(session.home, ignore_errors=True)
    if status == 0:
        say(f"\npassed in {time.monotonic() - started:.1f} s")
    return status
