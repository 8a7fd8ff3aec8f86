#!/usr/bin/env python3
"""Every command of biosdump-cli on the inputs that cost it most: tables of
the largest loadable size built to make one step's work grow fastest. Each
line gives the wall time and the peak memory of one run, and flags what
passes the bound of 1 s or 200 MB.

Usage: worst_inputs.py [BIOSDUMP_CLI]
  BIOSDUMP_CLI  default: build/biosdump-cli of the source tree

The tables (each as large as a blob may be, ended by type 127):
  tiny      4-byte structures of an OEM type: the most structures
  dups      the same, one handle for all: a duplicate handle each
  dimms     memory devices naming a missing array and error handle
  serials   System Information, a different serial number each
  uuids     System Information, a different UUID each
  strings   OEM Strings of 255 strings each
  long      one serial number of 200,000 letters and a string holding it
  cpus      processors; for --diff against the same with every byte changed
  slots     system slots, the same (the most changes, and JSON's largest)
--diff compares each with a copy whose handles are renumbered (cpus and
slots: whose bytes all differ; strings: whose strings all differ).
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLI = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build", "biosdump-cli")
TABLE = 0x80000 - 16  # the table bytes of the largest loadable blob, less its end


def blob(table):
    return bytes([0, 3, 5, 0]) + struct.pack("<I", len(table)) + table


def structure(kind, length, handle, body=b"", strings=()):
    formatted = (bytes([kind, length]) + struct.pack("<H", handle & 0xFFFF) + body).ljust(length, b"\0")
    return formatted + (b"".join(s + b"\0" for s in strings) + b"\0" if strings else b"\0\0")


def filled(make):
    out, i = bytearray(), 0
    while True:
        s = make(i)
        if len(out) + len(s) + 6 > TABLE:
            return bytes(out) + structure(127, 4, 0xFFFF)
        out += s
        i += 1


def renumbered(make):
    def again(i):
        s = bytearray(make(i))
        s[2:4] = struct.pack("<H", (i * 7 + 3) & 0xFFFF)
        return bytes(s)
    return again


def system(i, uuid=b"", serial=None):
    strings = [b"Maker", b"Model", b"1.0"] + ([serial] if serial else [])
    return structure(1, 0x1B, i, bytes([1, 2, 3, 4 if serial else 0]) + uuid, strings)


SHAPES = {
    "tiny": lambda i: structure(200, 4, i),
    "dups": lambda i: structure(200, 4, 7),
    "dimms": lambda i: structure(17, 0x28, i, struct.pack("<HH", 0x9999, 0x9999) + bytes(8) + bytes([1, 2]),
                                 [b"DIMM%d" % i, b"BANK%d" % i]),
    "serials": lambda i: system(i, bytes(16), b"S%07d" % i),
    "uuids": lambda i: system(i, struct.pack("<IIII", i * 2654435761 & 0xFFFFFFFF, i, ~i & 0xFFFFFFFF, 77)),
    "strings": lambda i: structure(11, 5, i, bytes([255]), [b"x%d" % k for k in range(255)]),
    "cpus": lambda i: structure(4, 0x30, i, bytes(range(4, 0x30)), [b"CPU"]),
    "slots": lambda i: structure(9, 0x11, i, bytes(range(4, 0x11)), [b"SLOT"]),
}


# The copies --diff compares with where renumbering is not the worst.
OTHERS = {
    "cpus": lambda i: structure(4, 0x30, i, bytes(255 - x for x in range(4, 0x30)), [b"CPU"]),
    "slots": lambda i: structure(9, 0x11, i, bytes(255 - x for x in range(4, 0x11)), [b"SLOT"]),
    "strings": lambda i: structure(11, 5, i, bytes([255]), [b"y%d" % k for k in range(255)]),
}


def tables(work):
    out = []
    for name, make in SHAPES.items():
        out.append((name, filled(make), filled(OTHERS.get(name, renumbered(make)))))
    long = b"Q" * 200000
    table = system(1, bytes(16), long) + structure(11, 5, 2, bytes([1]), [long + b"!"]) + structure(127, 4, 3)
    out.append(("long", table, table))
    paths = []
    for name, a, b in out:
        pa, pb = os.path.join(work, name + ".bin"), os.path.join(work, name + "-b.bin")
        open(pa, "wb").write(blob(a))
        open(pb, "wb").write(blob(b))
        paths.append((name, pa, pb))
    return paths


def run(args, work):
    """Exit status, wall time and peak memory (KB) of one run."""
    start = time.monotonic()
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen([CLI, *args], stdout=null, stderr=null, cwd=work)
        _, status, usage = os.wait4(child.pid, 0)
    return os.waitstatus_to_exitcode(status), time.monotonic() - start, usage.ru_maxrss


def main():
    work = tempfile.mkdtemp()
    worst = 0
    for name, a, b in tables(work):
        for args in (["--decode", a], ["--json", a], ["--check", a], ["--check", "--json", a],
                     ["-s", "system-serial-number", a], ["--hwids", a], [a],
                     ["--dump-bin", os.path.join(work, "out.dmp"), a],
                     ["--anonymize", os.path.join(work, "out.anon"), "--salt", "s", a],
                     ["--diff", a, b], ["--diff", "--json", a, b]):
            status, wall, peak = run(args, work)
            shown = " ".join(os.path.basename(x) for x in args)
            mb = "%d MB" % (peak // 1024)
            over = wall > 1 or peak > 200 * 1024
            worst = max(worst, wall)
            print("%-7s %6.2f s %8s  exit %d  %s%s" % (name, wall, mb, status, shown, "  OVER" if over else ""))
    print("slowest: %.2f s" % worst)


main()
