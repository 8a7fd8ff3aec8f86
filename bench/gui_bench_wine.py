#!/usr/bin/python3
"""Times biosdump.exe's window under Wine beside the Linux window, in the same
X session (run it under Xvfb, as gui_bench_wine.sh does): a file run of the
largest loadable table, from the drop to "-> All process done." in the log
(the probe's mirror), on each.

Usage: gui_bench_wine.py WINDOWS_BUILD LINUX_BUILD [REPEATS]
WINEPREFIX must name a prefix made ready with wineboot.
"""

import os
import statistics
import sys

if len(sys.argv) > 1:
    os.environ["BIOSDUMP_WINDOWS_BUILD"] = os.path.abspath(sys.argv[1])

import benchlib  # noqa: E402
import gui_bench  # noqa: E402
import guilib  # noqa: E402
import tables  # noqa: E402

def largest_runs(t, repeats):
    """Median seconds of `repeats` file runs of the largest table in `t`."""
    t.setUp()
    try:
        t.start()
        fixture = os.path.join(guilib.FIXTURES, "seabios-pc-default")
        blob = tables.write_blob(os.path.join(t.dir, "largest.bin"), fixture,
                                 tables.LARGEST_TABLE)
        drag = t.files(blob)
        samples = [gui_bench.drop_to_done(t, drag, blob, t.at(400, 20)) for _ in range(repeats)]
        drag.close()
        t.close_when_idle()
        return samples
    finally:
        t.doCleanups()


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    guilib.FIXTURES = os.environ["BIOSDUMP_FIXTURES"]
    print("file run of the largest table (0x7FFF7), drop to \"-> All process done.\" "
          "(includes the 1 s pause)")
    wine = largest_runs(benchlib.WineBench(), repeats)
    benchlib.report("biosdump.exe under Wine", wine)
    benchlib.use_linux_build(sys.argv[2])
    native = largest_runs(benchlib.LinuxBench(), repeats)
    benchlib.report("biosdump on Linux", native)
    print("Wine / Linux: %.2f" % (statistics.median(wine) / statistics.median(native)))


if __name__ == "__main__":
    main()
