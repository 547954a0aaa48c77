#!/usr/bin/env bash
# The road test with the real Orca screen reader: Orca, speech-dispatcher and espeak-ng (sound
# to libao's null driver) on an X server, session bus and accessibility bus of their own, then
# the program, driven by keys from orca_road.py, which checks what Orca speaks and how soon.
# Everything started here is stopped by its process id when the road ends.
# usage: run-orca-road.sh PROGRAM        (exit 77: Orca or its helpers cannot run here)
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"

skip() { echo "SKIPPED: $*" >&2; exit 77; }

for tool in orca speech-dispatcher xdotool Xvfb dbus-run-session openbox script gsettings pgrep timeout; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing; install the packages with ./quillory test"
done
launcher="$(find /usr/libexec /usr/lib -maxdepth 3 -name at-spi-bus-launcher -type f 2>/dev/null | head -n1 || true)"
[ -n "$launcher" ] || skip "at-spi-bus-launcher (package at-spi2-core) is missing"
/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1 || skip "Orca's Python bindings (python3-pyatspi) are missing"
# Orca runs once per user: wait a little for another one to end, never stop it.
for _ in $(seq 60); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 1; done
pgrep -u "$(id -u)" -x orca >/dev/null && skip "another Orca of this user is running"

work="$(mktemp -d "${TMPDIR:-/tmp}/orca-road.XXXXXX")"
mkdir -p "$work"/{home/.config/speech-dispatcher,run,qhome,speechd-log}
chmod 700 "$work/run"
printf 'LogLevel 2\nLogDir "%s/speechd-log"\nAudioOutputMethod "libao"\nDefaultModule espeak-ng\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultLanguage "en"\n' \
  "$work" > "$work/home/.config/speech-dispatcher/speechd.conf"
echo "default_driver=null" > "$work/home/.libao"
# Orca's settings: no echo of the keys pressed, so what it says is what the program told.
mkdir -p "$work/orca-prefs"
cat > "$work/orca-prefs/user-settings.conf" <<'JSON'
{"general": {"enableKeyEcho": false, "enableEchoByCharacter": false, "enableEchoByWord": false},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}}}
JSON

# An X server on the first free display; it writes the number it took.
exec 5> "$work/display"
Xvfb -displayfd 5 -screen 0 1400x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { kill "$xvfb" 2>/dev/null; rm -rf "$work"; skip "Xvfb did not start"; }
display=":$(head -n1 "$work/display")"

stop_all() {
  for f in "$work"/*.pid; do [ -s "$f" ] && kill "$(cat "$f")" 2>/dev/null; done
  # What the private bus started on demand carries the private HOME: only ours, by process id.
  for round in 1 2 3; do
    pids=()
    for p in /proc/[0-9]*; do
      p=${p#/proc/}
      [ "$p" = "$$" ] && continue
      { tr '\0' '\n' < "/proc/$p/environ" | grep -qxF "HOME=$work/home"; } 2>/dev/null && pids+=("$p")
    done
    [ ${#pids[@]} -eq 0 ] && break
    if [ $round -lt 3 ]; then kill "${pids[@]}" 2>/dev/null; sleep 1; else kill -9 "${pids[@]}" 2>/dev/null; fi
  done
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  if [ -n "${QUILLORY_KEEP_ORCA_LOG:-}" ]; then cp "$work/orca-debug.txt" "$QUILLORY_KEEP_ORCA_LOG" 2>/dev/null; fi
  rm -rf "$work"
}
trap stop_all EXIT

cat > "$work/inner.sh" <<'EOF'
"$LAUNCHER" --launch-immediately > "$WORK/atspi.log" 2>&1 & echo $! > "$WORK/atspi.pid"
sleep 1
openbox > "$WORK/openbox.log" 2>&1 & echo $! > "$WORK/openbox.pid"
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
gsettings set org.gnome.desktop.interface toolkit-accessibility true
speech-dispatcher -d -t 0 > "$WORK/speechd.out" 2>&1
# Orca's debug file is line-buffered only on a terminal: Orca runs on the terminal of script(1),
# which copies it to the log as it is written, so each utterance is seen as it is spoken.
script -q -f -c "orca -u '$WORK/orca-prefs' --debug-file=/dev/tty" "$WORK/orca-debug.txt" \
  > "$WORK/orca.out" 2>&1 < /dev/null & echo $! > "$WORK/orca.pid"
/usr/bin/python3 "$HERE/orca_road.py" "$WORK" "$PROGRAM"
EOF

(
  export WORK="$work" HERE="$here" PROGRAM="$program" LAUNCHER="$launcher" DISPLAY="$display" \
         HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
         XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" NO_AT_BRIDGE=0 LANG=C.UTF-8
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
  # Never longer than the suite allows: past it the session is ended and everything stopped.
  exec timeout --kill-after=5 "${QUILLORY_ORCA_TIMEOUT:-560}" dbus-run-session -- bash "$work/inner.sh"
) &
session=$!
echo "$session" > "$work/session.pid"
wait "$session"
status=$?
[ $status -eq 124 ] && echo "the road with Orca ran out of time and was stopped" >&2
exit $status
