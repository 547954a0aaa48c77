#!/usr/bin/env python3
"""Cold start of the program beside a bare Qt window, each on a virtual X display of its own.

For each task count, a home is seeded with a store of that many tasks (bench_startup --bench-seed).
Then, ROUNDS times, the program (with QUILLORY_WINDOW_REPORT set) and bare_qt_list (a QListWidget
of every task's name, read from the same file) start one after the other, the one that goes first
alternating from round to round. Every start gets a fresh copy of the seeded home. Each is timed
from its start to its "window painted" line, its resident memory read at that moment, and then
it is killed: only the way up is measured. A round's figure is the program's time over the bare
window's in that round; the result is the median of the rounds' figures (the machine's load moves
both starts of a round alike, and not the ratio).

Each program has its own display (--displays: one number for each program measured, then the
bare window's) and, with --bus running, its own
session bus started before the first round and left running, as on a desktop. With --bus none
neither has a bus: a bus that a start causes to be launched for its display is stopped after it,
so the next start finds none either. --bus both (the default) runs the two one after the other.
Given --program more than once, the builds are measured in the same rounds, each against the bare
window of its round.
Between two starts the display is left alone for --settle seconds: the X server is still taking
down the window of the program just killed. With --callgrind, each also runs once under callgrind
and the main thread's instructions to the painted line are counted, from the process's start and
from main.

    bench/coldstart.py [--build build/bench] [--rounds 7] [--settle 0.25] [--displays 140,141,142,143]
                       [--bus running|none|both] [--callgrind] [--program PATH] [COUNT...]
"""
import argparse
import glob
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def start_display(number):
    """The virtual X display `number`; returns (process, display name)."""
    if os.path.exists('/tmp/.X11-unix/X%d' % number) or os.path.exists('/tmp/.X%d-lock' % number):
        raise RuntimeError('display :%d is in use' % number)
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', ':%d' % number, '-displayfd', str(write_end), '-screen', '0', '1920x1080x24',
                             '-nolisten', 'tcp'],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    reply = b''
    while not reply.endswith(b'\n'):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError('Xvfb did not start on :%d' % number)
        reply += chunk
    os.close(read_end)
    return xvfb, ':%d' % number


def start_session_bus():
    """A session bus daemon of its own; returns (process, address)."""
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    if not address:
        raise RuntimeError('dbus-daemon did not start')
    return bus, address


def stop_autolaunched_buses(display):
    """Without a session bus a start may launch one for its display; it would outlive the start."""
    for pid in os.listdir('/proc'):
        if not pid.isdigit():
            continue
        try:
            with open('/proc/%s/cmdline' % pid, 'rb') as cmdline:
                name = os.path.basename(cmdline.read().split(b'\0')[0])
            if name not in (b'dbus-daemon', b'dbus-launch'):
                continue
            with open('/proc/%s/environ' % pid, 'rb') as environ:
                if ('DISPLAY=' + display).encode() not in environ.read().split(b'\0'):
                    continue
            os.kill(int(pid), signal.SIGTERM)
        except (OSError, ProcessLookupError):
            pass


def seed(build, count):
    home = tempfile.mkdtemp(prefix='coldstart-')
    out = subprocess.run([os.path.join(build, 'bench', 'bench_startup'), '--bench-seed', home, str(count)],
                         env=dict(os.environ, QT_QPA_PLATFORM='offscreen'), capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError('seeding failed: ' + out.stdout + out.stderr)
    stores = glob.glob(os.path.join(home, '**', 'Quillory.sqlite'), recursive=True)
    if not stores:
        raise RuntimeError('no store file in the seeded home')
    return home, os.path.relpath(stores[0], home)


def resident_mb(pid):
    try:
        with open('/proc/%d/status' % pid) as status:
            for line in status:
                if line.startswith('VmRSS:'):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return 0.0


def run_once(command, env, prefix=None, on_painted=None, timeout=120):
    """Starts `command`, waits for its painted line; returns (ms, MB)."""
    began = time.monotonic()
    process = subprocess.Popen((prefix or []) + command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = began + timeout
        for line in process.stdout:
            if line.strip() == b'window painted':
                elapsed = (time.monotonic() - began) * 1000.0
                memory = resident_mb(process.pid)
                if on_painted:
                    on_painted(process.pid)
                return elapsed, memory
            if time.monotonic() > deadline:
                break
        raise RuntimeError('%s did not report its first paint' % command[0])
    finally:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


class Contender:
    """One of the programs: its display, its bus and how it is started from a home."""

    def __init__(self, name, display_number, bus_mode, command_for_home):
        self.name = name
        self.xvfb, self.display = start_display(display_number)
        self.bus, bus_address = start_session_bus() if bus_mode == 'running' else (None, None)
        self.command_for_home = command_for_home
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM='xcb', QUILLORY_WINDOW_REPORT='1')
        for name in ('WAYLAND_DISPLAY', 'DBUS_SESSION_BUS_ADDRESS', 'XAUTHORITY'):
            self.env.pop(name, None)
        if bus_address:
            self.env['DBUS_SESSION_BUS_ADDRESS'] = bus_address

    def start(self, seeded_home, store, settle, prefix=None, on_painted=None, timeout=120):
        """One start from a fresh copy of the seeded home; returns (ms, MB)."""
        home = tempfile.mkdtemp(prefix='coldstart-home-')
        try:
            shutil.copytree(seeded_home, home, dirs_exist_ok=True)
            env = dict(self.env, QUILLORY_HOME=home)
            return run_once(self.command_for_home(home, os.path.join(home, store)), env, prefix=prefix,
                            on_painted=on_painted, timeout=timeout)
        finally:
            if not self.bus:
                stop_autolaunched_buses(self.display)
            shutil.rmtree(home, ignore_errors=True)
            time.sleep(settle)

    def stop(self):
        if self.bus:
            self.bus.terminate()
            self.bus.wait()
        stop_autolaunched_buses(self.display)
        self.xvfb.terminate()
        self.xvfb.wait()


def main_thread_instructions(contender, seeded_home, store, from_main):
    """Instructions of the main thread to the painted line, counted by callgrind."""
    out_dir = tempfile.mkdtemp(prefix='coldstart-callgrind-')
    out_file = os.path.join(out_dir, 'callgrind.out')
    prefix = ['valgrind', '--tool=callgrind', '--separate-threads=yes', '--callgrind-out-file=' + out_file + '.%p']
    if from_main:
        prefix.insert(2, '--toggle-collect=main')

    def dump(pid):
        # The process under valgrind is the child of the session's leader: the same pid.
        subprocess.run(['callgrind_control', '-d', str(pid)], capture_output=True, timeout=120)

    contender.start(seeded_home, store, 0.0, prefix=prefix, on_painted=dump, timeout=600)
    total = 0
    # The dump taken at the painted line is the file numbered .1 of the main thread (-01).
    for name in glob.glob(out_file + '.*.1-01'):
        with open(name) as data:
            for line in data:
                if line.startswith('summary:') or line.startswith('totals:'):
                    total = max(total, int(line.split()[1]))
    shutil.rmtree(out_dir, ignore_errors=True)
    return total


def measure(args, bus_mode, displays):
    programs = [os.path.abspath(p) for p in (args.program or [os.path.join(args.build, 'app', 'quillory')])]
    bare = os.path.abspath(os.path.join(args.build, 'bench', 'bare_qt_list'))
    contenders = []
    try:
        for number, program in enumerate(programs):
            contenders.append(Contender(program, displays[number], bus_mode, lambda home, store, p=program: [p]))
        theirs = Contender('bare Qt', displays[len(programs)], bus_mode, lambda home, store: [bare, store])
        contenders.append(theirs)
        print('\nSession bus: %s; %d rounds, median of the rounds\' ratios' % (bus_mode, args.rounds))
        print('| tasks | program | program ms | bare Qt ms | time ratio | program MB | bare Qt MB | RSS ratio |'
              + (' program M instr. (from main) | bare Qt M instr. (from main) | ratio |' if args.callgrind else ''))
        print('|---|---|---|---|---|---|---|---|' + ('---|---|---|' if args.callgrind else ''))
        for count in args.counts:
            seeded_home, store = seed(args.build, count)
            rounds = []
            for number in range(args.rounds):
                # Who goes first turns from round to round.
                shift = number % len(contenders)
                order = contenders[shift:] + contenders[:shift]
                rounds.append({c.name: c.start(seeded_home, store, args.settle) for c in order})
                if args.verbose:
                    print('  round %d: ' % (number + 1) + ', '.join(
                        '%s %.0f ms %.1f MB' % (os.path.basename(c.name), rounds[-1][c.name][0], rounds[-1][c.name][1])
                        for c in contenders), flush=True)
            b_ms = statistics.median(r[theirs.name][0] for r in rounds)
            b_mb = statistics.median(r[theirs.name][1] for r in rounds)
            bare_instructions = None
            for ours in contenders[:-1]:
                p_ms = statistics.median(r[ours.name][0] for r in rounds)
                p_mb = statistics.median(r[ours.name][1] for r in rounds)
                time_ratio = statistics.median(r[ours.name][0] / r[theirs.name][0] for r in rounds)
                rss_ratio = statistics.median(r[ours.name][1] / r[theirs.name][1] for r in rounds if r[theirs.name][1])
                row = '| %d | %s | %.0f | %.0f | %.2f | %.1f | %.1f | %.2f |' % (
                    count, os.path.relpath(ours.name), p_ms, b_ms, time_ratio, p_mb, b_mb, rss_ratio)
                if args.callgrind:
                    if bare_instructions is None:
                        bare_instructions = (main_thread_instructions(theirs, seeded_home, store, False),
                                             main_thread_instructions(theirs, seeded_home, store, True))
                    p_i = (main_thread_instructions(ours, seeded_home, store, False),
                           main_thread_instructions(ours, seeded_home, store, True))
                    b_i = bare_instructions
                    row += ' %.0f (%.0f) | %.0f (%.0f) | %.2f |' % (
                        p_i[0] / 1e6, p_i[1] / 1e6, b_i[0] / 1e6, b_i[1] / 1e6, p_i[0] / b_i[0] if b_i[0] else 0)
                print(row, flush=True)
            shutil.rmtree(seeded_home, ignore_errors=True)
    finally:
        for c in contenders:
            c.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', default='build/bench')
    parser.add_argument('--program', action='append',
                        help='a program to measure (default: BUILD/app/quillory); given more than once, all are '
                             'measured in the same rounds')
    parser.add_argument('--rounds', type=int, default=7)
    parser.add_argument('--settle', type=float, default=0.25)
    parser.add_argument('--displays', default='140,141,142,143',
                        help='X display numbers, one for each program and then the bare window\'s')
    parser.add_argument('--bus', choices=('running', 'none', 'both'), default='both')
    parser.add_argument('--callgrind', action='store_true')
    parser.add_argument('--verbose', action='store_true', help='print every round')
    parser.add_argument('counts', nargs='*', type=int, default=[10000])
    args = parser.parse_args()
    displays = [int(d) for d in args.displays.split(',')]
    if len(set(displays)) != len(displays) or len(displays) < len(args.program or [None]) + 1:
        parser.error('--displays takes a different number for each program and one for the bare window')
    for bus_mode in (['running', 'none'] if args.bus == 'both' else [args.bus]):
        measure(args, bus_mode, displays)


if __name__ == '__main__':
    sys.exit(main())
