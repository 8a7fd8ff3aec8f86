#!/usr/bin/env python3
"""biosdump-cli --json and --decode against dmidecode --from-dump, in one
paired hyperfine run per table and form.

Usage: decode_bench.py [BIOSDUMP_CLI [REAL_TABLES]]
  BIOSDUMP_CLI  default: build/biosdump-cli of the source tree
  REAL_TABLES   default: ../shared/real-tables next to the source tree

Two tables: the largest NAME.bin of REAL_TABLES (left out when the folder is
absent) and the largest blob biosdump-cli loads, built here: a well-formed
table of 0x7FFF7 bytes (memory devices, processors, caches, slots, ports and
OEM structures) after the 8-byte header, 0x7FFFF bytes in all. dmidecode reads
the same table from a dump-bin file: a 32-byte area holding the _SM3_ entry
point, whose table address is 0x20, followed by the table.

For each table and form, hyperfine runs our command and dmidecode's side by
side (RUNS runs each, environment, default 30, after 3 warm-up runs), their
output thrown away. The figures are hyperfine's mean wall time and the least
one; ratio = biosdump / dmidecode, the goal 0.25 or less. On a table of a few
kB both programs' start-up (loading, mapping) is most of the time.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
TABLE_SIZE = 0x7FFF7


def structure(type_, handle, formatted, strings):
    body = bytes([type_, 4 + len(formatted)]) + struct.pack("<H", handle) + formatted
    text = b"".join(s + b"\0" for s in strings) or b"\0"
    return body + text + b"\0"


def memory_device(handle, n):
    f = struct.pack("<HHHHHBB", 0x1000, 0xFFFE, 72, 64, 0x7FFF, 0x09, 0)
    f += bytes([1, 2, 0x1A]) + struct.pack("<HH", 0x2080, 3200)
    f += bytes([3, 4, 5, 6, 0x02]) + struct.pack("<IH", 65536, 3200)
    f += struct.pack("<HHH", 1200, 1200, 1200) + bytes([3]) + struct.pack("<H", 0x0008)
    f += bytes([7]) + struct.pack("<HHHH", 0x2C80, 0x1234, 0, 0)
    f += struct.pack("<QQQQ", 0, 64 << 30, 0, 0) + struct.pack("<II", 0, 0)
    return structure(17, handle, f, [b"DIMM %d" % n, b"P0 CHANNEL %d" % (n % 8), b"Samsung",
                                     b"%08X" % n, b"Asset-%d" % n, b"M393A8G40AB2-CWE",
                                     b"FW 1.0"])


def processor(handle, n):
    f = bytes([1, 3, 0xB3, 2]) + bytes.fromhex("A906030000FBEBBF") + bytes([3, 0x8C])
    f += struct.pack("<HHH", 100, 4000, 3000) + bytes([0x41, 0x3E])
    f += struct.pack("<HHH", 0x0700, 0x0701, 0x0702) + bytes([4, 5, 6, 32, 32, 64])
    f += struct.pack("<HHHHHH", 0x00FC, 0xB3, 32, 32, 64, 64)
    return structure(4, handle, f, [b"CPU%d" % n, b"Intel(R) Corporation",
                                    b"Intel(R) Xeon(R) Gold 6338 CPU @ 2.00GHz",
                                    b"SN-%d" % n, b"Asset-%d" % n, b"PN-%d" % n])


def cache(handle, n):
    f = bytes([1]) + struct.pack("<HHHHH", 0x0181, 0x8040, 0x8040, 0x0020, 0x0020)
    f += bytes([0, 5, 5, 7]) + struct.pack("<II", 0x80000040, 0x80000040)
    return structure(7, handle, f, [b"L%d Cache" % (n % 3 + 1)])


def slot(handle, n):
    f = bytes([1, 0xB6, 0x0D, 4, 4]) + struct.pack("<H", n) + bytes([0x04, 0x03])
    f += struct.pack("<H", 0) + bytes([n % 256, 0, 16, 0])
    return structure(9, handle, f, [b"PCIE%d" % n])


def port(handle, n):
    return structure(8, handle, bytes([1, 0, 2, 0x12, 0x10]), [b"J%d" % n, b"USB%d" % n])


def oem(handle, strings):
    return structure(0x85, handle, bytes([1, 2, 3, 4]), strings)


def large_table():
    table = bytearray()
    table += structure(0, 0, bytes([1, 2, 0x00, 0xE8, 3, 0xFF]) + struct.pack("<Q", 0x1BC9E890)
                       + bytes([0x03, 0x0D, 5, 17, 255, 255]) + struct.pack("<H", 32),
                       [b"Bench BIOS Vendor", b"B1.00", b"01/01/2024"])
    table += structure(1, 1, bytes([1, 2, 3, 4]) + bytes(range(16)) + bytes([6, 5, 6]),
                       [b"Bench Maker", b"Bench Product", b"1.0", b"SN-1", b"SKU-1", b"Family"])
    makers = [memory_device, processor, cache, slot, port]
    handle, n = 2, 0
    end = structure(127, 0xFFFE, b"", [])
    while True:
        s = makers[n % len(makers)](handle, n)
        if len(table) + len(s) + 600 + len(end) > TABLE_SIZE:
            break
        table += s
        handle, n = handle + 1, n + 1
    # One OEM structure fills the rest exactly: 4 header bytes + 4 bytes +
    # its strings and the closing NUL.
    left = TABLE_SIZE - len(table) - len(end) - 8 - 1
    strings = []
    while left > 201:
        strings.append(b"x" * 100)
        left -= 101
    strings.append(b"y" * (left - 1))
    table += oem(handle, strings) + end
    assert len(table) == TABLE_SIZE, len(table)
    return bytes(table)


def blob_of(major, minor, table):
    return bytes([0, major, minor, 0]) + struct.pack("<I", len(table)) + table


def dump_bin_of(blob):
    major, minor, docrev = blob[1], blob[2], blob[3]
    table = blob[8:8 + struct.unpack("<I", blob[4:8])[0]]
    ep = bytearray(b"_SM3_" + bytes([0, 0x18, major, minor, docrev, 1, 0]))
    ep += struct.pack("<IQ", len(table), 0x20)
    ep[5] = (-sum(ep)) & 0xFF
    return bytes(ep) + bytes(0x20 - len(ep)) + table


def timed(commands, runs, work):
    """hyperfine's (mean, least) wall time of each command, in seconds, the
    commands run side by side."""
    export = os.path.join(work, "hyperfine.json")
    subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", "3", "--runs", str(runs),
                    "-i", "--export-json", export, *commands],
                   check=True, stdout=subprocess.DEVNULL)
    with open(export) as f:
        results = json.load(f)["results"]
    return [(r["mean"], r["min"]) for r in results]


def bench_tables(real, work):
    """The largest NAME.bin of `real` (when there is one) and a well-formed
    blob of 0x7FFFF bytes written into `work`."""
    tables = []
    if os.path.isdir(real):
        bins = [os.path.join(real, f) for f in os.listdir(real) if f.endswith(".bin")]
        if bins:
            tables.append(max(bins, key=os.path.getsize))
    largest = os.path.join(work, "largest.bin")
    with open(largest, "wb") as f:
        f.write(blob_of(3, 3, large_table()))
    tables.append(largest)
    return tables


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build", "biosdump-cli")
    real = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "..", "shared", "real-tables")
    runs = int(os.environ.get("RUNS", "30"))
    dmidecode = shutil.which("dmidecode") or "/usr/sbin/dmidecode"
    if not os.access(cli, os.X_OK):
        sys.exit("no biosdump-cli at %s; build it first" % cli)
    if not os.access(dmidecode, os.X_OK) or not shutil.which("hyperfine"):
        sys.exit("no dmidecode or hyperfine; install them with scripts/deps.sh bench")
    work = tempfile.mkdtemp()
    try:
        print("%-22s %7s %-8s %10s %10s %10s %10s %6s %6s" % (
            "table", "bytes", "form", "mean", "least", "dmidecode", "least", "mean/d", "least/d"))
        for blob_path in bench_tables(real, work):
            with open(blob_path, "rb") as f:
                blob = f.read()
            dump = os.path.join(work, os.path.basename(blob_path) + ".dump")
            with open(dump, "wb") as f:
                f.write(dump_bin_of(blob))
            for form in ("--json", "--decode"):
                (mean, least), (ref_mean, ref_least) = timed(
                    ["%s %s %s" % (cli, form, blob_path), "%s --from-dump %s" % (dmidecode, dump)],
                    runs, work)
                print("%-22s %7d %-8s %8.2fms %8.2fms %8.2fms %8.2fms %6.2f %6.2f" % (
                    os.path.basename(blob_path), len(blob), form, mean * 1e3, least * 1e3,
                    ref_mean * 1e3, ref_least * 1e3, mean / ref_mean, least / ref_least))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
