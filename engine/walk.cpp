// The structure walk: one pass over the table, each structure handed to its
// parser or passed over.
#include "engine/parsers.h"
#include "engine/raw_read.h"
#include "engine/smbios_dump.h"

namespace {

constexpr size_t kTableStart = 8;

void dispatch(SmbiosDump& d, uint8_t type) {
    switch (type) {
    case 0: parse_bios(d); break;
    case 1: parse_system(d); break;
    case 2: parse_board(d); break;
    case 3: parse_chassis(d); break;
    case 4: parse_processor(d); break;
    case 5: parse_memory_controller(d); break;
    case 6: parse_memory_module(d); break;
    case 7: parse_cache(d); break;
    case 16: parse_memory_array(d); break;
    case 23: parse_system_reset(d); break;
    default: d.skip_structure(); break;
    }
}

}  // namespace

bool SmbiosDump::walk() {
    if (!header) return false;
    const uint64_t end = kTableStart + uint64_t(header->Length);
    cursor = raw + kTableStart;
    table_end = raw + (end < kRawSize ? end : kRawSize);
    int previous = -1;
    for (;;) {
        uint8_t* const before = cursor;
        const uint8_t type = raw_byte(*this, cursor_index(*this));
        // Runs of one type (memory devices, slots, ...) are common: the first
        // of a run fills the member and the rest are passed over. Caches each
        // fill an entry of their own.
        if (type == previous && type != 7)
            skip_structure();
        else
            dispatch(*this, type);
        // A step that leaves the cursor in place (a parsed structure of length
        // 0, or the table's end) would repeat forever.
        if (cursor == before) return true;
        if (cursor - (raw + kTableStart) >= ptrdiff_t(total_length)) return true;
        previous = type;
    }
}

void SmbiosDump::skip_structure() {
    if (!cursor || !header) return;
    const size_t start = cursor_index(*this);
    const size_t end = size_t(table_end - raw);
    const size_t length = field8(*this, 1);
    // A formatted area that runs past `raw` stops at its end, where every
    // byte reads as 0.
    const size_t p = start + length < kRawSize ? start + length : kRawSize;
    cursor = raw + p;
    if (p + 1 >= end) return;
    // The set ends at the first NUL that follows a NUL; the cursor stops
    // before table_end at the latest.
    size_t i = p + 1;
    while (i < end && !(raw[i] == 0 && raw[i - 1] == 0)) ++i;
    cursor = raw + (i + 1 < end ? i + 1 : end - 1);
}
