"""What the window benchmarks share: the test harnesses of tests/gui and
tests/wine, one build's programs handed to them, and the figures' line.

A script that measures biosdump.exe sets BIOSDUMP_WINDOWS_BUILD before it
imports this module: winelib reads it once, on import.
"""

import os
import statistics
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "wine"))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
os.environ.setdefault("BIOSDUMP_FIXTURES", os.path.join(ROOT, "tests", "data", "fixtures"))

import guilib  # noqa: E402
import winelib  # noqa: E402


class LinuxBench(guilib.GuiTest):
    """The window tests' harness, run by hand, not by unittest."""

    def runTest(self):
        pass


class WineBench(winelib.WineGuiTest):
    """The same for biosdump.exe under Wine."""

    def runTest(self):
        pass


def use_linux_build(build):
    """Points the Linux harness at the programs of the build folder."""
    build = os.path.abspath(build)
    guilib.PROBE = os.path.join(build, "tests", "gui", "biosdump-probe")
    guilib.APP = os.path.join(build, "biosdump")
    guilib.CLI = os.path.join(build, "biosdump-cli")
    guilib.FIXTURES = os.environ["BIOSDUMP_FIXTURES"]


def report(label, samples, extra="", width=26, count="runs"):
    print("%-*s median %7.1f ms  min %7.1f  max %7.1f  (%d %s)%s" % (
        width, label, statistics.median(samples) * 1000, min(samples) * 1000,
        max(samples) * 1000, len(samples), count, extra), flush=True)
