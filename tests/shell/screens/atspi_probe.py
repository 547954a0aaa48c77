#!/usr/bin/env python3
"""Reads a running program over AT-SPI, the way a screen reader does.

One JSON request a line on stdin, one JSON answer a line on stdout:
  {"cmd": "hello", "pid": N, "timeout": s}  waits until the program with that pid is on the desktop
  {"cmd": "walk", "all": false}              the showing nodes of its tree (with "all", every node),
                                             with their places on the screen (x, y, width, height
                                             in its pixels)
  {"cmd": "listen"}                          starts recording focus, selection, state, name and value events
  {"cmd": "listen", "everything": true}      records every object, window and focus event, as a
                                             screen reader that listens to all of them (Orca) is sent
  {"cmd": "wait", "type": prefix, "name": text, "timeout": s, "keep": false}
                                             the first recorded event whose type starts with prefix
                                             (and whose source's name contains text), waiting for it;
                                             the events before it are dropped unless "keep"
  {"cmd": "events"}                          every event recorded so far, then forgets them
An event's "data" is the other object it names ("role:name"), the text it carries, or with a new
value what a reader speaks for it (the source's text, else its number).
The answers never block the program: the test keeps its event loop turning while it waits.
"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# What a reader such as Orca listens to: every object, window and focus event.
EVERY_EVENT = ("object:", "window:", "focus:")

EVENTS = (
    "object:property-change:accessible-name",
    "object:property-change:accessible-value",
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:state-changed:checked",
    "object:state-changed:showing",
    "object:active-descendant-changed",
    "object:selection-changed",
    "object:announcement",
    "focus:",
    "window:activate",
)

STATES = {
    "focusable": Atspi.StateType.FOCUSABLE,
    "focused": Atspi.StateType.FOCUSED,
    "showing": Atspi.StateType.SHOWING,
    "selected": Atspi.StateType.SELECTED,
    "checked": Atspi.StateType.CHECKED,
    "checkable": Atspi.StateType.CHECKABLE,
    "selectable": Atspi.StateType.SELECTABLE,
    "active": Atspi.StateType.ACTIVE,
    "modal": Atspi.StateType.MODAL,
}


def spoken_value(node):
    try:
        text = node.get_text_iface()
        if text is not None:
            said = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
            if said:
                return said
        value = node.get_value_iface()
        return "" if value is None else "%g" % Atspi.Value.get_current_value(value)
    except (GLib.Error, AttributeError):
        return ""


class Probe:
    def __init__(self):
        self.app = None
        self.recorded = []
        self.waiting = None  # (request, timeout source id)
        self.listener = None
        self.everything = False
        self.everything_heard = False

    # Requests.

    def hello(self, req):
        pid = int(req["pid"])
        deadline = GLib.get_monotonic_time() + int(float(req.get("timeout", 60)) * 1e6)

        def look():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                try:
                    if child is not None and child.get_process_id() == pid:
                        self.app = child
                        self.answer({"ok": True, "name": child.get_name() or ""})
                        return False
                except GLib.Error:
                    continue
            if GLib.get_monotonic_time() > deadline:
                self.answer({"ok": False, "error": "the program never showed on the AT-SPI desktop"})
                return False
            return True

        if look():
            GLib.timeout_add(100, look)

    def walk(self, req):
        if self.app is None:
            return self.answer({"ok": False, "error": "no program: say hello first"})
        nodes = []
        self.everything = bool(req.get("all", False))
        self.visit(self.app, "", nodes, 0)
        self.answer({"ok": True, "nodes": nodes})

    def visit(self, node, path, nodes, depth):
        try:
            states = node.get_state_set()
            role = node.get_role_name()
            name = node.get_name() or ""
            count = node.get_child_count()
        except GLib.Error:
            return
        try:
            box = node.get_extents(Atspi.CoordType.SCREEN)
            extents = [box.x, box.y, box.width, box.height]
        except (GLib.Error, NotImplementedError, AttributeError):
            extents = []
        showing = states.contains(Atspi.StateType.SHOWING)
        # The application and its windows are walked whatever they say; below them a hidden
        # part and everything under it is not met by a screen reader.
        if depth > 1 and not showing and not self.everything:
            return
        here = f"{path}/{role}" + (f"[{name}]" if name else "")
        nodes.append({
            "path": here,
            "role": role,
            "name": name,
            "states": [k for k, v in STATES.items() if states.contains(v)],
            "children": count,
            "extents": extents,
        })
        for i in range(count):
            try:
                child = node.get_child_at_index(i)
            except GLib.Error:
                continue
            if child is not None:
                self.visit(child, here, nodes, depth + 1)

    def listen(self, req):
        if self.listener is None:
            self.listener = Atspi.EventListener.new(self.record)
            for event in EVENTS:
                self.listener.register(event)
        if req.get("everything", False) and not self.everything_heard:
            # Each event once: the wider types take the place of the narrow ones.
            self.everything_heard = True
            for event in EVENTS:
                self.listener.deregister(event)
            for event in EVERY_EVENT:
                self.listener.register(event)
        # A call into the program after the registry has told it about the listeners: once the
        # answer is back the program sends them.
        if self.app is not None:
            try:
                self.app.get_child_count()
            except GLib.Error:
                pass
        self.answer({"ok": True})

    def wait(self, req):
        found = self.take(req)
        if found is not None:
            return self.answer({"ok": True, "event": found})
        source = GLib.timeout_add(int(float(req.get("timeout", 60)) * 1000), self.expire)
        self.waiting = (req, source)

    def events(self, _req):
        recorded, self.recorded = self.recorded, []
        self.answer({"ok": True, "events": recorded})

    # Events.

    def record(self, event):
        try:
            source = event.source
            role = source.get_role_name() if source else ""
            name = (source.get_name() or "") if source else ""
            states = source.get_state_set() if source else None
        except GLib.Error:
            role, name, states = "", "", None
        other = ""
        if event.type.startswith("object:property-change:accessible-value"):
            # What a reader speaks of a new value: the source's text, else the number.
            other = spoken_value(source)
        elif isinstance(event.any_data, Atspi.Accessible):
            try:
                other = f"{event.any_data.get_role_name()}:{event.any_data.get_name() or ''}"
            except GLib.Error:
                other = ""
        elif isinstance(event.any_data, str):
            other = event.any_data
        self.recorded.append({
            "type": event.type,
            "role": role,
            "name": name,
            "detail1": event.detail1,
            "data": other,
            "states": [k for k, v in STATES.items() if states is not None and states.contains(v)],
        })
        if self.waiting is not None:
            req, source_id = self.waiting
            found = self.take(req)
            if found is not None:
                GLib.source_remove(source_id)
                self.waiting = None
                self.answer({"ok": True, "event": found})

    def take(self, req):
        prefix = req.get("type", "")
        text = req.get("name", "")
        detail = req.get("detail1")
        for i, event in enumerate(self.recorded):
            if not event["type"].startswith(prefix):
                continue
            if text and text not in event["name"] and text not in event["data"]:
                continue
            if detail is not None and event["detail1"] != detail:
                continue
            if req.get("keep", False):
                del self.recorded[i]
            else:
                del self.recorded[: i + 1]
            return event
        return None

    def expire(self):
        if self.waiting is not None:
            req, _ = self.waiting
            self.waiting = None
            self.answer({"ok": False, "timeout": True, "error": f"no {req.get('type')} event", "seen": self.recorded})
        return False

    # Plumbing.

    def answer(self, reply):
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()

    def on_line(self, channel, _condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        line = line.strip()
        if not line:
            return True
        try:
            req = json.loads(line)
            handler = COMMANDS[req["cmd"]]
        except (ValueError, KeyError, TypeError) as error:
            self.answer({"ok": False, "error": f"bad request: {error}"})
            return True
        # A request that fails still gets its answer: the test never waits on a dead question.
        try:
            handler(self, req)
        except Exception as error:  # noqa: BLE001
            self.waiting = None
            self.answer({"ok": False, "error": f"{req['cmd']} failed: {error!r}"})
        return True


COMMANDS = {"hello": Probe.hello, "walk": Probe.walk, "listen": Probe.listen, "wait": Probe.wait, "events": Probe.events}


if __name__ == "__main__":
    Atspi.init()
    probe = Probe()
    loop = GLib.MainLoop()
    channel = GLib.IOChannel.unix_new(sys.stdin.fileno())
    GLib.io_add_watch(channel, GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP, probe.on_line)
    print(json.dumps({"ok": True, "ready": True}), flush=True)
    loop.run()
