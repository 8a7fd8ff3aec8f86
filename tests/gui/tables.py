"""SMBIOS tables for the window tests: well-formed tables of a chosen size,
built from a fixture's table padded with OEM structures, as blob files; and
a tables folder that holds a firmware run in its read."""

import os
import shutil
import struct
import threading

LARGEST_TABLE = 0x7FFF7  # the biggest blob file that loads: 8-byte header + this
END_OF_TABLE = bytes([127, 4, 0xFE, 0xFF, 0, 0])


def _oem(size, handle):
    """One type-200 structure of `size` bytes (6..257): formatted area, no strings."""
    length = size - 2
    body = bytes((handle + i) & 0xFF for i in range(length - 4))
    return struct.pack("<BBH", 200, length, handle & 0xFFFF) + body + b"\0\0"


def _structures_without_end(table):
    """The table's structures up to (not including) its end-of-table structure."""
    at = 0
    while at + 4 <= len(table):
        kind, length = table[at], table[at + 1]
        end = table.find(b"\0\0", at + length)
        if end < 0 or kind == 127:
            break
        at = end + 2
    return table[:at]


def table_of_size(fixture_dmi, size):
    """The fixture's structures, then OEM structures, then the end of table,
    `size` bytes in all."""
    with open(fixture_dmi, "rb") as f:
        start = _structures_without_end(f.read())
    left = size - len(start) - len(END_OF_TABLE)
    if left < 7:
        raise ValueError("table too small for the fixture")
    parts, handle = [start], 0x1000
    while left > 263:
        parts.append(_oem(257, handle))
        left -= 257
        handle += 1
    if left > 257:
        parts.append(_oem(251, handle))
        left -= 251
        handle += 1
    parts.append(_oem(left, handle))
    parts.append(END_OF_TABLE)
    table = b"".join(parts)
    assert len(table) == size
    return table


def write_blob(path, fixture_dir, size):
    """A blob file: RawSMBIOSData header (version 2.8) and a `size`-byte table."""
    table = table_of_size(os.path.join(fixture_dir, "DMI"), size)
    with open(path, "wb") as f:
        f.write(struct.pack("<BBBBI", 0, 2, 8, 0, len(table)) + table)
    return path


class HeldTables:
    """A tables folder from a fixture whose table is a FIFO: a firmware run
    waits in its read until release() writes the table, so the run is
    surely busy meanwhile."""

    def __init__(self, folder, fixture_dir):
        self.folder = folder
        shutil.copyfile(os.path.join(fixture_dir, "smbios_entry_point"),
                        os.path.join(folder, "smbios_entry_point"))
        with open(os.path.join(fixture_dir, "DMI"), "rb") as f:
            self.table = f.read()
        self.fifo = os.path.join(folder, "DMI")
        os.mkfifo(self.fifo)

    def release(self):
        """Writes the table once the run reads it; later reads find a plain file."""
        def feed():
            with open(self.fifo, "wb") as pipe:  # waits for the reader
                plain = self.fifo + ".plain"
                with open(plain, "wb") as f:
                    f.write(self.table)
                os.replace(plain, self.fifo)
                pipe.write(self.table)
        threading.Thread(target=feed, daemon=True).start()
