#!/usr/bin/env python3
"""Cold start of the program beside a bare Qt window, under a virtual X display.

For each task count, a home is seeded with a store of that many tasks (bench_startup --bench-seed),
then the program (with QUILLORY_WINDOW_REPORT set) and bare_qt_list (a QListWidget of every task's
name, read from the same file) start in turn, ROUNDS times interleaved. Each is timed from its
start to its "window painted" line, its resident memory read at that moment, and then it is
killed: only the way up is measured. With --callgrind, each also runs once under callgrind and the
main thread's instructions from main to the painted line are counted.

Between two starts the display is left alone for --settle seconds: the X server is still taking
down the window of the program just killed, and a start right after it waits tens of
milliseconds for its first replies, the same for both programs. With --session-bus both run on a
session bus of their own, as on a desktop; without it, the first to ask for the bus starts one.

    bench/coldstart.py [--build build/bench] [--rounds 7] [--settle 0.25] [--session-bus] [--callgrind] [COUNT...]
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


def start_display():
    """A virtual X display of its own; returns (process, display name)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b''
    while not number.endswith(b'\n'):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError('Xvfb did not start')
        number += chunk
    os.close(read_end)
    return xvfb, ':' + number.decode().strip()


def start_session_bus():
    """A session bus daemon of its own; returns (process, address)."""
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    if not address:
        raise RuntimeError('dbus-daemon did not start')
    return bus, address


def stop_autolaunched_buses(display):
    """Without a session bus each start launches one for the display; they outlive the runs."""
    for pid in os.listdir('/proc'):
        if not pid.isdigit():
            continue
        try:
            with open('/proc/%s/cmdline' % pid, 'rb') as cmdline:
                if not cmdline.read().startswith(b'/usr/bin/dbus-daemon'):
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
    return home, stores[0]


def resident_mb(pid):
    try:
        with open('/proc/%d/status' % pid) as status:
            for line in status:
                if line.startswith('VmRSS:'):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return 0.0


def run_once(command, env, prefix=None, on_painted=None, timeout=120, settle=0.0):
    """Starts `command`, waits for its painted line; returns (ms, MB). Waits `settle` seconds after."""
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
        time.sleep(settle)


def main_thread_instructions(command, env):
    """Instructions of the main thread from main to the painted line, counted by callgrind."""
    out_dir = tempfile.mkdtemp(prefix='coldstart-callgrind-')
    out_file = os.path.join(out_dir, 'callgrind.out')
    prefix = ['valgrind', '--tool=callgrind', '--toggle-collect=main', '--separate-threads=yes',
              '--callgrind-out-file=' + out_file + '.%p']

    def dump(pid):
        # The process under valgrind is the child of the session's leader: the same pid.
        subprocess.run(['callgrind_control', '-d', str(pid)], capture_output=True, timeout=120)

    run_once(command, env, prefix=prefix, on_painted=dump, timeout=600)
    total = 0
    # The dump taken at the painted line is the file numbered .1 of the main thread (-01).
    for name in glob.glob(out_file + '.*.1-01'):
        with open(name) as data:
            for line in data:
                if line.startswith('summary:') or line.startswith('totals:'):
                    total = max(total, int(line.split()[1]))
    shutil.rmtree(out_dir, ignore_errors=True)
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', default='build/bench')
    parser.add_argument('--rounds', type=int, default=7)
    parser.add_argument('--settle', type=float, default=0.25)
    parser.add_argument('--session-bus', action='store_true')
    parser.add_argument('--callgrind', action='store_true')
    parser.add_argument('counts', nargs='*', type=int, default=[10000, 100000])
    args = parser.parse_args()

    program = os.path.join(args.build, 'app', 'quillory')
    bare = os.path.join(args.build, 'bench', 'bare_qt_list')
    xvfb, display = start_display()
    bus, bus_address = start_session_bus() if args.session_bus else (None, None)
    try:
        print('| tasks | program ms (median) | bare Qt ms (median) | ratio | program MB | bare Qt MB |'
              + (' program M instr. | bare Qt M instr. | ratio |' if args.callgrind else ''))
        print('|---|---|---|---|---|---|' + ('---|---|---|' if args.callgrind else ''))
        for count in args.counts:
            home, store = seed(args.build, count)
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb', QUILLORY_HOME=home,
                       QUILLORY_WINDOW_REPORT='1')
            env.pop('WAYLAND_DISPLAY', None)
            env.pop('DBUS_SESSION_BUS_ADDRESS', None)
            if bus_address:
                env['DBUS_SESSION_BUS_ADDRESS'] = bus_address
            ours, theirs = [], []
            for _ in range(args.rounds):
                ours.append(run_once([program], env, settle=args.settle))
                theirs.append(run_once([bare, store], env, settle=args.settle))
            p_ms = statistics.median(t for t, _ in ours)
            b_ms = statistics.median(t for t, _ in theirs)
            p_mb = statistics.median(m for _, m in ours)
            b_mb = statistics.median(m for _, m in theirs)
            row = '| %d | %.0f | %.0f | %.2f | %.0f | %.0f |' % (count, p_ms, b_ms, p_ms / b_ms, p_mb, b_mb)
            if args.callgrind:
                p_i = main_thread_instructions([program], env)
                b_i = main_thread_instructions([bare, store], env)
                row += ' %.0f | %.0f | %.2f |' % (p_i / 1e6, b_i / 1e6, p_i / b_i if b_i else 0)
            print(row, flush=True)
            shutil.rmtree(home, ignore_errors=True)
    finally:
        if bus:
            bus.terminate()
            bus.wait()
        stop_autolaunched_buses(display)
        xvfb.terminate()
        xvfb.wait()


if __name__ == '__main__':
    sys.exit(main())
