#!/usr/bin/python3
"""An XDND drag source: a separate X client that drags files or text.

Runs as its own process and takes commands on stdin, one per line, answering
each with one line on stdout:

  move X Y   move the pointer to root X, Y; enter/position the XDND-aware
             window found there -> "status accepted" | "status refused" | "none"
  drop       drop on the current target, serve the data and wait for the
             target's XdndFinished -> "finished" | "unfinished" | "refused" | "none"
  drop nowait  the same without waiting -> "dropped"; the data is served
             while the tool waits for its next command
  leave      leave the current target -> "left"
  files PATH<TAB>PATH...  drag these files from now on -> "ok"
  text TEXT  drag this text from now on -> "ok"
  quit       end -> "bye"

Usage: xdnd_drag.py [--no-grab] --files PATH... | --text TEXT

A real drag holds the pointer, so the target sees no pointer motion meanwhile;
with --no-grab it does, as when a drag is driven by moving the pointer alone.
"""

import os
import select
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

VERSION = 5
REPLY_TIMEOUT = 15.0


def uri_list(paths):
    lines = ["file://" + urllib.parse.quote(p, safe="/") for p in paths]
    return "".join(line + "\r\n" for line in lines).encode()


class DragSource:
    def __init__(self, payload, grab):
        self.use_grab = grab
        self.d = display.Display()
        self.root = self.d.screen().root
        self.payload = payload
        self.atom = lambda name: self.d.intern_atom(name)
        self.types = [self.atom("text/uri-list"), self.atom("text/plain")]
        screen = self.d.screen()
        # Parked in the bottom-right corner, away from the target.
        self.win = self.root.create_window(
            screen.width_in_pixels - 4, screen.height_in_pixels - 4, 4, 4, 0,
            screen.root_depth, override_redirect=True,
            event_mask=X.PropertyChangeMask)
        self.win.map()
        self.time = self.server_time()
        self.win.set_selection_owner(self.atom("XdndSelection"), self.time)
        self.target = None
        self.accepted = False
        self.grabbed = False
        self.d.sync()

    def server_time(self):
        self.win.change_property(self.atom("_XDND_DRAG_TIME"), Xatom.STRING, 8, b"")
        ev = self.wait(lambda e: e.type == X.PropertyNotify, 10.0)
        return ev.time if ev else X.CurrentTime

    def wait(self, pred, timeout):
        """Handles events until one matches `pred`; SelectionRequests are
        answered on the way. Returns the event, or None on timeout."""
        end = time.monotonic() + timeout
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == X.SelectionRequest:
                    self.answer(ev)
                if pred(ev):
                    return ev
            left = end - time.monotonic()
            if left <= 0:
                return None
            select.select([self.d.fileno()], [], [], left)

    def answer(self, req):
        prop = req.property or req.target
        if req.target == self.atom("TARGETS"):
            req.requestor.change_property(prop, Xatom.ATOM, 32, self.types)
        elif req.target in self.types or req.target in (
                Xatom.STRING, self.atom("UTF8_STRING")):
            req.requestor.change_property(prop, req.target, 8, self.payload)
        else:
            prop = X.NONE
        reply = event.SelectionNotify(
            time=req.time, requestor=req.requestor, selection=req.selection,
            target=req.target, property=prop)
        req.requestor.send_event(reply)
        self.d.flush()

    def send(self, name, data):
        win, proxy = self.target
        msg = event.ClientMessage(window=win, client_type=self.atom(name),
                                  data=(32, (data + [0] * 5)[:5]))
        proxy.send_event(msg, event_mask=0, propagate=False)
        self.d.flush()

    def aware_window(self, x, y):
        """The XDND-aware window at root x, y and where to send to (its
        XdndProxy, if any), walking down from the top level under the point."""
        win = self.root
        while True:
            child = win.translate_coords(self.root, x, y).child
            if not child or child == X.NONE:
                return None
            prop = child.get_full_property(self.atom("XdndAware"), Xatom.ATOM)
            if prop and prop.value:
                self.version = min(VERSION, int(prop.value[0]))
                proxy = child.get_full_property(self.atom("XdndProxy"), Xatom.WINDOW)
                if proxy and proxy.value:
                    return child, self.d.create_resource_object("window", int(proxy.value[0]))
                return child, child
            win = child

    def grab(self):
        if self.grabbed or not self.use_grab:
            return
        status = self.win.grab_pointer(
            False, X.ButtonReleaseMask | X.PointerMotionMask,
            X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime)
        self.grabbed = status == X.GrabSuccess

    def move(self, x, y):
        self.grab()
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()
        found = self.aware_window(x, y)
        if self.target and (not found or found[0] != self.target[0]):
            self.leave()
        if not found:
            return "none"
        if not self.target:
            self.target = found
            self.send("XdndEnter", [self.win.id, self.version << 24] + self.types)
        # Without the grab the target also handles the pointer's motion,
        # which the toolkit does after the position that came with it; a
        # second position follows that.
        for _ in range(1 if self.grabbed else 2):
            self.send("XdndPosition", [self.win.id, 0, (x << 16) | y, self.time,
                                       self.atom("XdndActionCopy")])
            status = self.wait(lambda e: self.is_message(e, "XdndStatus"), REPLY_TIMEOUT)
        self.accepted = bool(status and status.data[1][1] & 1)
        return "status accepted" if self.accepted else "status refused"

    def is_message(self, ev, name):
        return ev.type == X.ClientMessage and ev.client_type == self.atom(name)

    def leave(self):
        if self.target:
            self.send("XdndLeave", [self.win.id])
        self.target = None
        self.accepted = False
        return "left"

    def drop(self, wait):
        if not self.target:
            return "none"
        if not self.accepted:
            self.leave()
            return "refused"
        self.send("XdndDrop", [self.win.id, 0, self.time])
        # The drag ends as the button is let go.
        self.ungrab()
        self.target = None
        if not wait:
            return "dropped"
        done = self.wait(lambda e: self.is_message(e, "XdndFinished"), REPLY_TIMEOUT)
        return "finished" if done else "unfinished"

    def ungrab(self):
        if self.grabbed:
            self.d.ungrab_pointer(X.CurrentTime)
            self.d.flush()
            self.grabbed = False

    def serve(self):
        """Answers what the target asks while no command runs."""
        self.wait(lambda e: False, 0)

    def close(self):
        self.ungrab()
        self.d.close()


def parse_payload(kind, values):
    if kind == "text" and values:
        return " ".join(values).encode("latin-1")
    if kind == "files" and values:
        return uri_list(values)
    return None


def run_command(source, line):
    name, _, rest = line.partition(" ")
    if name == "move":
        x, y = rest.split()
        return source.move(int(x), int(y))
    if name == "drop":
        return source.drop(rest != "nowait")
    if name == "leave":
        return source.leave()
    if name in ("files", "text"):
        payload = parse_payload(name, rest.split("\t") if name == "files" else [rest])
        source.payload = payload or source.payload
        return "ok" if payload else "bad payload"
    return "unknown command"


def handle_line(source, line):
    """Runs one command line; false once told to quit."""
    if line == "quit":
        return False
    if line:
        try:
            reply = run_command(source, line)
        except error.XError as e:
            reply = "xerror " + str(e).replace("\n", " ")
        print(reply, flush=True)
    return True


def main():
    args = sys.argv[1:]
    grab = "--no-grab" not in args
    args = [a for a in args if a != "--no-grab"]
    payload = parse_payload(args[0].lstrip("-"), args[1:]) if args else None
    if payload is None:
        sys.exit(__doc__)
    source = DragSource(payload, grab)
    print("ready", flush=True)
    pending = b""
    while True:
        source.serve()
        ready, _, _ = select.select([sys.stdin.fileno(), source.d.fileno()], [], [])
        if sys.stdin.fileno() not in ready:
            continue
        chunk = os.read(sys.stdin.fileno(), 4096)
        if not chunk:
            break
        pending += chunk
        *lines, pending = pending.split(b"\n")
        if not all(handle_line(source, line.decode()) for line in lines):
            break
    source.close()
    print("bye", flush=True)


if __name__ == "__main__":
    main()
