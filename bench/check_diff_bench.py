#!/usr/bin/env python3
"""biosdump-cli --check and --diff on the largest real table and the largest
loadable blob.

Usage: check_diff_bench.py [BIOSDUMP_CLI [REAL_TABLES]]
  BIOSDUMP_CLI  default: build/biosdump-cli of the source tree
  REAL_TABLES   default: ../shared/real-tables next to the source tree

The tables are decode_bench.py's: the largest NAME.bin of REAL_TABLES (left
out when the folder is absent) and a well-formed blob of 0x7FFFF bytes. For
--diff each is compared with itself and with a copy changed in a few places:
one letter of a string flipped in case at a quarter, half and three
quarters of the table. hyperfine runs a table's four commands side by side,
RUNS times each (environment, default 15) after 3 warm-up runs, their output
thrown away; the figures are its mean and least wall time (mean/least, in
ms).
"""
import os
import shutil
import sys
import tempfile

from decode_bench import SOURCE, bench_tables, timed


def changed_copy(blob):
    out = bytearray(blob)
    for part in (1, 2, 3):
        at = 8 + (len(blob) - 8) * part // 4
        while not chr(out[at]).isalpha():
            at += 1
        out[at] ^= 0x20
    return bytes(out)


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build", "biosdump-cli")
    real = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "..", "shared", "real-tables")
    runs = int(os.environ.get("RUNS", "15"))
    if not os.access(cli, os.X_OK):
        sys.exit("no biosdump-cli at %s; build it first" % cli)
    if not shutil.which("hyperfine"):
        sys.exit("no hyperfine; install it with scripts/deps.sh bench")
    work = tempfile.mkdtemp()
    try:
        tables = bench_tables(real, work)
        print("%-24s %8s %14s %14s %14s %14s" % ("table", "bytes", "--check", "--check JSON",
                                                 "--diff same", "--diff changed"))
        for path in tables:
            with open(path, "rb") as f:
                blob = f.read()
            changed = os.path.join(work, "changed-" + os.path.basename(path))
            with open(changed, "wb") as f:
                f.write(changed_copy(blob))
            figures = timed(["%s --check %s" % (cli, path), "%s --check --json %s" % (cli, path),
                             "%s --diff %s %s" % (cli, path, path),
                             "%s --diff %s %s" % (cli, path, changed)], runs, work)
            print("%-24s %8d" % (os.path.basename(path), len(blob)) +
                  "".join(" %6.1f/%6.1f" % (mean * 1e3, least * 1e3) for mean, least in figures))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
