#!/usr/bin/python3
# A blind user's road through the program with the real Orca: keys only, and after each key
# what Orca speaks, checked against what the user must hear and how soon (0.5 s).
# Run by run-orca-road.sh, which brings up Orca and its buses: orca_road.py WORKDIR PROGRAM
import os
import re
import subprocess
import sys
import time

WORK, PROGRAM = sys.argv[1], sys.argv[2]
LOG = os.path.join(WORK, "orca-debug.txt")
# Seconds from the key to the words that tell its result; a slower machine may allow more.
WITHIN = float(os.environ.get("QUILLORY_ORCA_WITHIN", "0.5"))
PATIENCE = 6.0      # how long a step waits for words that do not come

# Each utterance: SPEECH OUTPUT: 'words'{voice settings}
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{.*)?$")


class Speech:
    """What Orca says, line by line, with the time each line reached its log."""

    def __init__(self):
        self.offset = 0
        self.heard = []            # (time, text)

    def poll(self):
        try:
            with open(LOG, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n")
        if end < 0:
            return
        now = time.monotonic()
        self.offset += end + 1
        for line in data[:end].decode("utf-8", "replace").splitlines():
            m = SPEECH.search(line.replace("\r", ""))
            if m:
                self.heard.append((now, m.group(1)))

    def since(self, t0):
        self.poll()
        return [text for t, text in self.heard if t >= t0]


speech = Speech()
failures = []
transcript = []


def wait_for_log(needle, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            with open(LOG, "rb") as f:
                if needle in f.read():
                    return True
        except FileNotFoundError:
            pass
        time.sleep(0.2)
    return False


def xdo(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def send(key):
    if key.startswith("type:"):
        xdo("type", "--delay", "40", "--", key[5:])
    else:
        xdo("key", "--", key)


def settle(quiet=0.6, longest=4.0):
    """Lets Orca finish speaking: until it has said nothing for `quiet` seconds."""
    end = time.monotonic() + longest
    last = len(speech.heard)
    still = time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.05)
        speech.poll()
        if len(speech.heard) != last:
            last, still = len(speech.heard), time.monotonic()
        elif time.monotonic() - still >= quiet:
            return


def step(label, keys, expect=None, within=WITHIN, kit=False, absent=None):
    """Presses `keys` (the last one is the one timed) and checks that Orca says something that
    matches `expect` within `within` seconds of it. `kit`: the words come from the view kit's
    side of the work. `absent`: words that must not be said."""
    keys = keys if isinstance(keys, list) else [keys]
    for k in keys[:-1]:
        send(k)
        time.sleep(0.35)
    settle(0.3, 2.0)
    speech.poll()
    t0 = time.monotonic()
    send(keys[-1])
    pattern = re.compile(expect, re.I) if expect else None
    said_at = None
    end = t0 + (PATIENCE if pattern else 1.2)
    while time.monotonic() < end:
        speech.poll()
        for t, text in speech.heard:
            if t >= t0 and pattern and pattern.search(text) and said_at is None:
                said_at = t
        if said_at is not None:
            break
        time.sleep(0.02)
    settle()
    words = speech.since(t0)
    verdict = "ok"
    if pattern and said_at is None:
        verdict = "NOT SAID"
    elif pattern and said_at - t0 > within:
        verdict = "LATE %.2f s" % (said_at - t0)
    if absent and any(re.search(absent, w, re.I) for w in words):
        verdict = "SAID WHAT IT MUST NOT (%s)" % absent
    delay = "" if said_at is None else " %.2f s" % (said_at - t0)
    line = "%-44s %-18s %s%s | %s" % (label, "+".join(keys), verdict, delay, " / ".join(words))
    if kit:
        line += "   [kit]"
    transcript.append(line)
    print(line, flush=True)
    if verdict != "ok":
        failures.append((label, verdict, expect, kit))
    return words


def start_program():
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QUILLORY_HOME=os.path.join(WORK, "qhome"))
    for k in ("ASAN_OPTIONS",):
        env.setdefault(k, "detect_leaks=0")
    out = open(os.path.join(WORK, "app.out"), "w")
    proc = subprocess.Popen([PROGRAM], env=env, stdout=out, stderr=subprocess.STDOUT)
    with open(os.path.join(WORK, "app.pid"), "w") as f:
        f.write(str(proc.pid))
    return proc


def main():
    if not wait_for_log(b"ORCA: Starting registry", 40):
        print("SKIPPED: Orca did not start", file=sys.stderr)
        return 77
    time.sleep(2)
    app = start_program()
    # The program's window is up and Orca has read the home list, where the keyboard starts.
    if not wait_for_log(b"List with", 60):
        print("the program's window never reached Orca", file=sys.stderr)
        app.kill()
        return 1
    settle(1.0, 8.0)
    speech.poll()

    import road
    road.walk(step, send, settle)

    app.terminate()
    try:
        app.wait(10)
    except subprocess.TimeoutExpired:
        app.kill()
    print()
    if failures:
        print("%d step(s) failed:" % len(failures))
        for label, verdict, expect, kit in failures:
            print("  %s: %s (expected /%s/)%s" % (label, verdict, expect, " [kit side]" if kit else ""))
        return 1
    print("every step was said as it must be")
    return 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main())
