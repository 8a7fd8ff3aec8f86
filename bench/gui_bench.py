#!/usr/bin/python3
"""Times the window program in a real X session (run it under Xvfb, as
gui_bench.sh does): file runs of a 4 KiB, a 64 KiB and the largest loadable
table, from the drop to "-> All process done." in the log, and the time from a
close request during a large run to the "WARNING !" box.

Usage: gui_bench.py BUILD_DIR [REPEATS]
"""

import os
import select
import statistics
import sys
import time

import benchlib
import guilib
import tables
from Xlib import X, Xatom

DONE = b"-> All process done.\n"
PAUSE = 1.0
SIZES = [("4 KiB", 0x1000), ("64 KiB", 0x10000), ("largest (0x7FFF7)", tables.LARGEST_TABLE)]


def ends_with(path, tail):
    """Whether the file ends with `tail`, reading only its end."""
    try:
        with open(path, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            f.seek(max(0, size - len(tail)))
            return f.read() == tail
    except FileNotFoundError:
        return False


def wait_until(check, timeout=120.0):
    end = time.monotonic() + timeout
    while not check():
        if time.monotonic() > end:
            raise SystemExit("gave up waiting")
        time.sleep(0.001)
    return time.monotonic()


def run_done(t, runs):
    """The run numbered `runs` has ended and its last line is in the log."""
    return lambda: t.states().count("idle") == runs and ends_with(t.mirror.path, DONE)


def drop_to_done(t, drag, blob, at):
    runs = t.run_count() + 1
    drag.do("files " + blob, "ok")
    drag.do("move " + at, "status accepted")
    start = time.monotonic()
    drag.do("drop nowait", "dropped")
    return wait_until(run_done(t, runs)) - start


def close_to_box(t, drag, blob, at):
    """Drops the blob, asks to close once the hex dump is under way and times
    the box; answers No and lets the run end."""
    screen = t.screen
    runs = t.run_count() + 1
    # A name of its own, so that the log of this run is told from the last.
    path = "%s.%d" % (blob, runs)
    os.link(blob, path)
    screen.root.change_attributes(event_mask=X.SubstructureNotifyMask)
    drag.do("files " + path, "ok")
    drag.do("move " + at, "status accepted")
    drag.do("drop nowait", "dropped")
    t.mirror.wait_for(path + "\n\n== BIOS (RSMB) dumped ==\n\n00 ", timeout=60)
    while screen.d.pending_events():
        screen.d.next_event()
    start = time.monotonic()
    screen.close_request(t.win)
    while True:
        if not screen.d.pending_events():
            if not select.select([screen.d.fileno()], [], [], 60)[0]:
                raise SystemExit("no box")
            continue
        ev = screen.d.next_event()
        if ev.type != X.MapNotify:
            continue
        name = ev.window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if name and name.value == b"WARNING !":
            shown = time.monotonic() - start
            break
    still_running = t.states().count("idle") < runs
    report_done = "== Board information section ==" in t.mirror.text()
    t.answer("WARNING !", guilib.NO, "yellow")
    wait_until(run_done(t, runs))
    return shown, still_running, report_done


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    benchlib.use_linux_build(sys.argv[1])
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    t = benchlib.LinuxBench()
    t.setUp()
    try:
        t.start()
        fixture = os.path.join(guilib.FIXTURES, "seabios-pc-default")
        drag = t.files(os.path.join(fixture, "blob.bin"))
        at = t.at(400, 20)
        print("window file runs, drop to \"-> All process done.\" (includes the %.0f s pause)"
              % PAUSE)
        for label, size in SIZES:
            blob = tables.write_blob(os.path.join(t.dir, "%d.bin" % size), fixture, size)
            samples = [drop_to_done(t, drag, blob, at) for _ in range(repeats)]
            benchlib.report(label, samples, "  beyond the pause: median %.0f ms" % (
                (statistics.median(samples) - PAUSE) * 1000))
        largest = os.path.join(t.dir, "%d.bin" % tables.LARGEST_TABLE)
        answers = [close_to_box(t, drag, largest, at) for _ in range(repeats)]
        benchlib.report("close request to box", [a[0] for a in answers],
               "" if all(a[1] for a in answers) else "  (some runs had ended)")
        print("  the report was complete when the box appeared in %d of %d runs"
              % (sum(a[2] for a in answers), len(answers)))
        drag.close()
        t.close_when_idle()
    finally:
        t.doCleanups()


if __name__ == "__main__":
    main()
