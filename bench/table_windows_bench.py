#!/usr/bin/python3
"""Times the Structures window in a real X session (run it under Xvfb, as
table_windows_bench.sh does): from Ctrl+T in the main window to the window
drawn with its tree, for the largest real table (../shared/real-tables) and
the largest loadable table, in the Linux window and, given a Windows build,
in biosdump.exe under Wine. Each opening after the first is of a closed
window, which decodes the table again. Also the memory that the program holds
(resident set) with the largest table on view, before and with the window.

Usage: table_windows_bench.py LINUX_BUILD [WINDOWS_BUILD] [REPEATS]
(WINDOWS_BUILD empty: the Linux window only)
BIOSDUMP_REAL_TABLES names the real tables' folder where it is elsewhere.
Under Wine, WINEPREFIX must name a prefix made ready with wineboot.
"""

import os
import sys
import time

WINDOWS = sys.argv[2] if len(sys.argv) > 2 else ""
if WINDOWS:
    os.environ["BIOSDUMP_WINDOWS_BUILD"] = os.path.abspath(WINDOWS)

import benchlib  # noqa: E402
import guilib  # noqa: E402
import tables  # noqa: E402
import winelib  # noqa: E402
from Xlib import X  # noqa: E402

REAL_TABLES = os.environ.get("BIOSDUMP_REAL_TABLES",
                             os.path.join(benchlib.ROOT, "..", "shared", "real-tables"))
# The tree's first rows, where the first type's label is drawn.
TREE_ROWS = (12, 42, 200, 40)


def largest_real_table():
    blobs = [os.path.join(REAL_TABLES, n) for n in os.listdir(REAL_TABLES) if n.endswith(".bin")]
    return max(blobs, key=os.path.getsize)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def drawn(screen, win):
    """The tree shows dark text on its white ground."""
    try:
        rows = screen.pixels(win, *TREE_ROWS)
    except Exception:  # not mapped yet
        return False
    return sum(1 for row in rows for p in row if p < 0x404040) > 20


def open_structures(t, title):
    """Seconds from Ctrl+T to the Structures window drawn. The main window
    is made the active one first, with a click on its strip above the
    button (Wine follows clicks)."""
    t.win.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
    t.screen.click(t.x0 + 100, t.y0 + 4)
    guilib.poll(lambda: t.screen.focused(t.win), what="the focus on the main window")
    start = time.monotonic()
    t.screen.chord(t.win, "ctrl+t")
    win = guilib.poll(lambda: (t.screen.windows(title) or [None])[0], timeout=60,
                      what=title, step=0.001)
    guilib.poll(lambda: drawn(t.screen, win), timeout=60, what="the tree drawn", step=0.001)
    return time.monotonic() - start, win


def measure(t, label, path, repeats):
    t.setUp()
    try:
        shown = t.path_for_program(path) if hasattr(t, "path_for_program") else path
        t.start(args=(shown,))
        t.runs_ended(1, timeout=120)
        title = "Structures - " + shown
        before = resident_kib(t.app.proc.pid)
        samples = []
        for _ in range(repeats):
            seconds, win = open_structures(t, title)
            samples.append(seconds)
            with_window = resident_kib(t.app.proc.pid)
            t.screen.close_request(win)
            t.screen.wait_gone(title, timeout=60)
        benchlib.report(label, samples, width=34, count="openings")
        print("%-34s resident %d KiB with the table on view, %d KiB with the window" % (
            "", before, with_window), flush=True)
        t.close_when_idle()
    finally:
        t.doCleanups()


class WinePaths(benchlib.WineBench):
    def path_for_program(self, path):
        return winelib.dos(path)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    benchlib.use_linux_build(sys.argv[1])
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), "table-windows-bench-%d" % os.getpid())
    os.mkdir(work)
    real = largest_real_table()
    largest = tables.write_blob(os.path.join(work, "largest.bin"),
                                os.path.join(guilib.FIXTURES, "seabios-pc-default"),
                                tables.LARGEST_TABLE)
    cases = [("largest real (%s, %d bytes)" % (os.path.basename(real), os.path.getsize(real)),
              real), ("largest loadable (%d bytes)" % os.path.getsize(largest), largest)]
    print("Ctrl+T to the Structures window drawn")
    for label, path in cases:
        measure(benchlib.LinuxBench(), "Linux, " + label, path, repeats)
    if WINDOWS:
        for label, path in cases:
            measure(WinePaths(), "Wine, " + label, path, repeats)
    for name in os.listdir(work):
        os.remove(os.path.join(work, name))
    os.rmdir(work)


if __name__ == "__main__":
    main()
