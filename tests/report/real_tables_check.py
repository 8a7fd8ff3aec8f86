#!/usr/bin/env python3
"""Runs biosdump-cli on every real-machine table and checks its report
against an independent decoder's text of the same table (dmidecode 3.4):
the hex dump against the table bytes, and every field of the BIOS, System
and Board sections against one decoded structure of that type.
Usage: real_tables_check.py BIOSDUMP_CLI REAL_TABLES_DIR
Exits 77 (skipped) when the folder is absent."""
import os
import re
import struct
import subprocess
import sys
import tempfile

SKIP = 77


def decoded_records(text):
    """{type: [{key: value}]} of the decoder's top-level fields."""
    records = {}
    current = None
    for line in text.splitlines():
        m = re.match(r"Handle (0x[0-9A-F]+), DMI type (\d+), (\d+) bytes", line)
        if m:
            current = {"_handle": int(m.group(1), 16), "_length": int(m.group(3))}
            records.setdefault(int(m.group(2)), []).append(current)
        elif current is not None and line.startswith("\t") and not line.startswith("\t\t"):
            key, _, value = line[1:].partition(": ")
            current[key] = value
        elif not line.strip():
            current = None
    return records


def report_sections(text):
    """{heading: {label: value}} of our three sections."""
    sections = {}
    current = None
    for line in text.split("\n"):
        m = re.match(r"== (BIOS|System|Board) information section ==$", line)
        if m:
            current = sections.setdefault(m.group(1), {})
        elif line.startswith("-> ") or line.startswith("== "):
            current = None
        elif current is not None and ": " in line:
            label, _, value = line.partition(": ")
            current[label.rstrip()] = value
    return sections


def formatted_areas(table):
    """{handle: formatted area} of the table's structures."""
    areas = {}
    pos = 0
    while pos + 4 <= len(table) and table[pos + 1] >= 4:
        length = table[pos + 1]
        handle = struct.unpack_from("<H", table, pos + 2)[0]
        areas.setdefault(handle, table[pos:pos + length])
        end = table.find(b"\0\0", pos + length)
        if end < 0:
            break
        pos = end + 2
    return areas


def expected_string(area, offset, capacity, copied, theirs):
    """What the report prints for the string whose index stands at `offset`,
    under the engine's rules: an index byte that the version gate left
    uncopied reads 0, index 0 is "(none)", an index beyond the strings
    collected is absent; otherwise the decoder's text."""
    index = area[offset] if copied and offset < len(area) else 0
    if index == 0:
        return "(none)"
    if index > capacity or theirs is None or len(theirs) >= 254 or theirs == "<BAD INDEX>":
        return "(null)"
    return theirs


def string_matches(ours, expected):
    if ours in ("(none)", "(null)") or expected in ("(none)", "(null)"):
        return ours == expected
    mine = "".join(c if " " <= c < "\x7f" else "." for c in ours)
    return mine.rstrip() == expected.rstrip()


def decoder_uuid(ours, version):
    """Our stored-order UUID text in the decoder's spelling."""
    b = bytes.fromhex(ours.replace("-", ""))
    if b == b"\xff" * 16:
        return "Not Present"
    if b == bytes(16):
        return "Not Settable"
    if version >= (2, 6) and version != (2, 31):  # the decoder reads 2.31 as 2.3
        b = b[3::-1] + b[5:3:-1] + b[7:5:-1] + b[8:]
    h = b.hex()
    return "-".join([h[0:8], h[8:12], h[12:16], h[16:20], h[20:32]])


def strings_mismatches(ours, rec, area, fields, capacity, copied_below):
    bad = []
    for label, key, offset in fields:
        if label not in ours:
            continue
        expected = expected_string(area, offset, capacity, offset < copied_below, rec.get(key))
        if not string_matches(ours[label], expected):
            bad.append(f"{label}: {ours[label]!r} vs {expected!r}")
    return bad


def bios_mismatches(ours, rec, area, version):
    fields = (("Vendor", "Vendor", 0x04), ("Version", "Version", 0x05),
              ("Release Date", "Release Date", 0x08))
    bad = strings_mismatches(ours, rec, area, fields, 3, 0x100)
    segment = int(ours["BIOS Starting Segment"], 16)
    address = rec.get("Address")
    if (address is None and segment != 0) or (address is not None and int(address, 16) != segment * 16):
        bad.append(f"segment 0x{segment:X} vs address {address}")
    kb = int(ours["Image Size"].rstrip("K"))
    size = rec.get("ROM Size", "")
    m = re.match(r"(\d+) (kB|MB)$", size)
    if kb != 16384 and m and int(m.group(1)) * (1024 if m.group(2) == "MB" else 1) != kb:
        bad.append(f"image size {kb}K vs ROM size {size}")
    for label, key in (("System BIOS version", "BIOS Revision"), ("EC Firmware version", "Firmware Revision")):
        mine = ours.get(label)
        if (mine is not None) != (len(area) > 20):
            bad.append(f"{label} against the structure length")
        if mine is not None and not mine.startswith("255.") and rec.get(key) != mine:
            bad.append(f"{label}: {mine} vs {rec.get(key)}")
    return bad


def system_mismatches(ours, rec, area, version):
    fields = (("Manufacturer", "Manufacturer", 0x04), ("Product Name", "Product Name", 0x05),
              ("Version", "Version", 0x06), ("Serial Number", "Serial Number", 0x07),
              ("SKU Number", "SKU Number", 0x19), ("Family", "Family", 0x1A))
    gate = 0x1B if version >= (2, 5) else 0x19 if version >= (2, 2) else 0x08 if version >= (2, 1) else 0
    bad = strings_mismatches(ours, rec, area, fields, 6 if version >= (2, 5) else 4, gate)
    if "UUID" in ours:
        expected = decoder_uuid(ours["UUID"], version) if version >= (2, 2) else "Not Settable"
        if expected != rec.get("UUID", "Not Settable"):
            bad.append(f"UUID {ours['UUID']} vs {rec.get('UUID')}")
    if ("UUID" in ours) != (len(area) > 8) or ("Family" in ours) != (len(area) > 25):
        bad.append("UUID or SKU lines against the structure length")
    return bad


def board_mismatches(ours, rec, area, version):
    fields = (("Manufacturer", "Manufacturer", 0x04), ("Product Name", "Product Name", 0x05),
              ("Version", "Version", 0x06), ("SKU", "Serial Number", 0x07))
    return strings_mismatches(ours, rec, area, fields, 6, 0x100)


def check(cli, blob_path, decoded_path):
    blob = open(blob_path, "rb").read()
    version = (blob[1], blob[2])
    length = struct.unpack_from("<I", blob, 4)[0]
    with tempfile.TemporaryDirectory() as work:
        run = subprocess.run([cli, os.path.abspath(blob_path)], cwd=work, capture_output=True)
        if os.listdir(work):
            return ["files written by a file run"]
    if run.returncode != 0:
        return [f"exit status {run.returncode}: {run.stderr!r}"]
    text = run.stdout.decode("latin-1")
    problems = []

    dump = [l for l in text.split("\n") if re.match(r"([0-9A-F]{2} |   ){16}", l)]
    entries = bytes.fromhex("".join(l[:48] for l in dump))
    if entries != blob[8:8 + length]:
        problems.append("hex dump differs from the table bytes")
    if any(l[48:] != "".join(chr(b) if 0x20 <= b <= 0x7F else "." for b in bytes.fromhex(l[:48]))
           for l in dump):
        problems.append("character column differs")

    sections = report_sections(text)
    records = decoded_records(open(decoded_path, encoding="latin-1").read())
    areas = formatted_areas(blob[8:8 + length])
    checks = (("BIOS", 0, bios_mismatches), ("System", 1, system_mismatches),
              ("Board", 2, board_mismatches))
    for heading, type_, mismatches in checks:
        ours = sections.get(heading, {})
        candidates = records.get(type_, [])
        if not candidates:
            strings = [v for k, v in ours.items() if k in ("Vendor", "Manufacturer", "Product Name")]
            if any(v != "(null)" for v in strings):
                problems.append(f"{heading}: printed without a type {type_} structure")
            continue
        results = [mismatches(ours, rec, areas.get(rec["_handle"], b""), version)
                   for rec in candidates]
        if all(results):
            problems.append(f"{heading}: " + "; ".join(min(results, key=len)))
    return problems


def main():
    cli, folder = sys.argv[1], sys.argv[2]
    if not os.path.isdir(folder):
        print(f"skipped: no folder {folder}")
        return SKIP
    names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".bin"))
    failed = 0
    for name in names:
        problems = check(cli, os.path.join(folder, name + ".bin"),
                         os.path.join(folder, name + ".dmidecode.txt"))
        print(f"{'FAIL' if problems else 'ok  '} {name}")
        for p in problems:
            print(f"     {p}")
        failed += bool(problems)
    print(f"{len(names) - failed} of {len(names)} tables match")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
