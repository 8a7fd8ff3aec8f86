// One side of a diff as the comparison reads it: the table's version, a
// light entry per structure (what pairing and handle fields need), and each
// structure decoded only when its pair is compared. A table of 512 KiB
// decoded whole takes some 150 bytes a field; its index takes one entry a
// structure, so that a diff of two such tables holds a pair at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decode/decoded.h"

struct DiffEntry {
    uint8_t type = 0;
    uint16_t handle = 0;
    std::string name;   // the type's name
    std::string label;  // structure_label() (table_diff.h)
};

struct DiffTable {
    uint8_t major = 0;
    uint8_t minor = 0;
    std::vector<DiffEntry> entries;
    // Structure i decoded; valid until the next call. Copies of a table
    // share its buffer: a table compared with itself needs two indexes.
    std::function<const DecodedStructure&(size_t)> structure;
};

// The index of a decoded table; `t` must outlive it.
DiffTable index_decoded(const DecodedTable& t);

// The index of a blob in the RawSMBIOSData layout of `size` bytes, of the
// structures of `types` (all when empty), as decode_blob walks it; the
// blob must outlive it. *header gets the blob's header and breaks.
DiffTable index_blob(const uint8_t* blob, size_t size, const std::vector<int>& types,
                     DecodedTable* header);
