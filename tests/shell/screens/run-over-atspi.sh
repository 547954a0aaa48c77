#!/usr/bin/env bash
# Runs the screen-reader tests of a test program the way a screen reader meets the program:
# under an X server of its own, on a private session bus with the accessibility bus and
# registry of at-spi2-core, with Qt's bridge always on. Everything started here stops with it.
# usage: run-over-atspi.sh TEST_PROGRAM [gtest options...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
shift

skip() { echo "SKIPPED: $*; install them with ./quillory test" >&2; exit 77; }

command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session (package dbus-bin) is missing"
command -v xvfb-run >/dev/null 2>&1 || skip "xvfb-run (package xvfb) is missing"
# The bus launcher and registry live outside PATH; the session bus starts them on demand.
launcher="$(find /usr/libexec /usr/lib -maxdepth 3 -name at-spi-bus-launcher -type f 2>/dev/null | head -n1 || true)"
[ -n "$launcher" ] || skip "at-spi-bus-launcher (package at-spi2-core) is missing"

# The Python that has Debian's GObject bindings and the Atspi typelib.
python=""
while read -r candidate; do
  if "$candidate" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' >/dev/null 2>&1; then
    python="$candidate"
    break
  fi
done < <(type -ap python3; ls /usr/bin/python3 2>/dev/null)
[ -n "$python" ] || skip "Python's Atspi bindings (packages python3-gi, gir1.2-atspi-2.0) are missing"

export QUILLORY_ATSPI_PROBE="$here/atspi_probe.py"
export QUILLORY_ATSPI_PYTHON="$python"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# dbus-run-session stops the bus, and with it the accessibility bus and registry it started,
# when the program ends; xvfb-run stops its X server.
xvfb-run -a -s '-screen 0 1400x900x24 -nolisten tcp' dbus-run-session -- "$program" "$@"

# Then the places on the screen once more, drawn at twice the scale on a screen twice the size:
# the reader must get the screen's own pixels. Runs unless the tests asked for leave it out.
filter="$(printf '%s\n' "$@" | sed -n 's/^--gtest_filter=//p' | tail -n1)"
case "${filter:-*}" in
  *Extents*|\*|AtspiWalk.\*|AtspiWalk.\*:*) ;;
  *) exit 0 ;;
esac
QT_SCALE_FACTOR=2 xvfb-run -a -s '-screen 0 2800x1800x24 -nolisten tcp' dbus-run-session -- \
  "$program" "$@" --gtest_filter='AtspiWalk.Extents*'
