#!/usr/bin/python3
# A blind user's road through the program with the real Orca: keys only, and after each key
# what Orca speaks, checked against what the user must hear. How soon it is said is measured
# (from the key to the words) and printed for each step, never asserted: timing belongs to the
# benchmarks, and a loaded machine must not fail the suite.
# Run by run-orca-road.sh, which brings up Orca and its buses: orca_road.py WORKDIR PROGRAM
import os
import re
import subprocess
import sys
import time

WORK, PROGRAM = sys.argv[1], sys.argv[2]
LOG = os.path.join(WORK, "orca-debug.txt")
PATIENCE = float(os.environ.get("QUILLORY_ORCA_PATIENCE", "8"))   # seconds a step waits for its words
ROAD_BUDGET = 420.0    # the road gives up (and fails) past this, inside the suite's timeout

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
gaps = []
delays = []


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


def settle(quiet=0.5, longest=4.0):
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


class OutOfTime(Exception):
    pass


ROAD_START = [None]


def step(label, keys, expect=None, kit=False, absent=None, known=None):
    """Presses `keys` (the last one is the one timed) and checks that Orca says something that
    matches `expect` (a regular expression, or a list of them that must all be said). The delay
    from the key to the first utterance that matches (to the last of a list) is printed.
    `kit`: the words come from the view kit's side of the work. `absent`: words that must not
    be said. `known`: why the words are known not to come yet; such a step is reported as a
    known gap, printed and listed at the end, and does not fail the road."""
    if ROAD_START[0] and time.monotonic() - ROAD_START[0] > ROAD_BUDGET:
        raise OutOfTime(label)
    keys = keys if isinstance(keys, list) else [keys]
    patterns = [] if expect is None else [expect] if isinstance(expect, str) else list(expect)
    patterns = [re.compile(p, re.I) for p in patterns]
    for k in keys[:-1]:
        send(k)
        time.sleep(0.3)
    settle(0.3, 2.0)
    speech.poll()
    t0 = time.monotonic()
    send(keys[-1])
    said_at = [None] * len(patterns)
    end = t0 + (PATIENCE if patterns else 1.0)
    while time.monotonic() < end and None in said_at:
        speech.poll()
        for t, text in speech.heard:
            if t < t0:
                continue
            for i, pattern in enumerate(patterns):
                if said_at[i] is None and pattern.search(text):
                    said_at[i] = t
        time.sleep(0.02)
    settle()
    words = speech.since(t0)
    verdict = "ok"
    if None in said_at:
        missing = [patterns[i].pattern for i, t in enumerate(said_at) if t is None]
        verdict = "NOT SAID: /%s/" % "/, /".join(missing)
    if absent and any(re.search(absent, w, re.I) for w in words):
        verdict = "SAID WHAT IT MUST NOT (%s)" % absent
    heard = [t for t in said_at if t is not None]
    delay = max(heard) - t0 if heard else None
    shown = "%5.2f s" % delay if delay is not None else "   -   "
    line = "%-44s %-18s %s %s | %s" % (label, "+".join(keys), shown, verdict, " / ".join(words))
    if kit:
        line += "   [kit]"
    if known and verdict != "ok":
        line += "   KNOWN GAP: " + known
        gaps.append((label, verdict, known))
    elif known:
        line += "   (said now: the known gap is closed)"
    print(line, flush=True)
    delays.append((label, delay))
    if verdict != "ok" and not known:
        failures.append((label, verdict, kit))
    return words


def seek(label, key, expect, tries=8, kit=False):
    """Presses `key` until Orca says something that matches `expect` (at most `tries` times):
    for moves whose count is the program's layout, not what the user must hear."""
    pattern = re.compile(expect, re.I)
    for n in range(1, tries + 1):
        if ROAD_START[0] and time.monotonic() - ROAD_START[0] > ROAD_BUDGET:
            raise OutOfTime(label)
        settle(0.3, 2.0)
        speech.poll()
        t0 = time.monotonic()
        send(key)
        # A press ends with the words sought, or once Orca has said something else and gone
        # quiet, or after 4 s of silence.
        end = t0 + 4.0
        said_at = None
        while time.monotonic() < end and said_at is None:
            speech.poll()
            said_at = next((t for t, text in speech.heard if t >= t0 and pattern.search(text)), None)
            last = max((t for t, _ in speech.heard if t >= t0), default=None)
            if said_at is None and last is not None and time.monotonic() - last > 0.6:
                break
            time.sleep(0.02)
        settle(0.4, 2.0)
        words = speech.since(t0)
        if said_at is not None:
            line = "%-44s %-18s %5.2f s ok | %s" % (label, "%s x%d" % (key, n), said_at - t0, " / ".join(words))
            print(line + ("   [kit]" if kit else ""), flush=True)
            delays.append((label, said_at - t0))
            return words
        print("  (%s: %s said %s)" % (label, key, " / ".join(words) or "nothing"), flush=True)
    print("%-44s %-18s    -    NOT SAID: /%s/ after %d presses" % (label, key, expect, tries), flush=True)
    failures.append((label, "NOT SAID: /%s/ after %d presses" % (expect, tries), kit))
    return []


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
    # Orca can take long to come up on a cold machine: it is ready once it has said so.
    if not wait_for_log(b"ORCA: Starting registry", 60) or not wait_for_log(b"SPEECH OUTPUT", 30):
        print("SKIPPED: Orca did not start within 90 s (see its log with QUILLORY_KEEP_ORCA_LOG=FILE)",
              file=sys.stderr)
        return 77
    app = start_program()
    # The program's window is up and Orca has read the home list, where the keyboard starts.
    if not wait_for_log(b"List with", 90):
        print("the program's window never reached Orca (no list was read within 90 s)", file=sys.stderr)
        app.kill()
        return 1
    settle(1.0, 8.0)
    speech.poll()

    import road
    ROAD_START[0] = time.monotonic()
    try:
        road.walk(step, seek)
    except OutOfTime as stopped:
        failures.append((str(stopped), "the road took longer than %d s and stopped here" % ROAD_BUDGET, False))

    app.terminate()
    try:
        app.wait(10)
    except subprocess.TimeoutExpired:
        app.kill()
    print()
    timed = [d for _, d in delays if d is not None]
    if timed:
        timed.sort()
        print("delay from key to words: %d steps, median %.2f s, slowest %.2f s (%s); printed, not asserted"
              % (len(timed), timed[len(timed) // 2], timed[-1],
                 max((d, l) for l, d in delays if d is not None)[1]))
    print("road walked in %.0f s" % (time.monotonic() - ROAD_START[0]))
    if gaps:
        print("%d known gap(s), not failed:" % len(gaps))
        for label, verdict, why in gaps:
            print("  %s: %s (%s)" % (label, verdict, why))
    if failures:
        print("%d step(s) failed:" % len(failures))
        for label, verdict, kit in failures:
            print("  %s: %s%s" % (label, verdict, " [kit side]" if kit else ""))
        return 1
    print("every step was said as it must be")
    return 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main())
