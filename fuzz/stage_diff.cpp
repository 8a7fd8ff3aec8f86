// The diff over arbitrary bytes taken as a blob: against a copy with one
// byte changed it pairs what it can, both ways; and a table against itself
// is equal. Each input runs two of the three diffs (the way back for an odd
// size, the table against itself for an even one), so that each costs less.
//
// The changed byte is one that a pair's byte placement reads: a byte of a
// structure's formatted area past its header, or its length. It is the one
// in the middle of the input where that is such a byte, else one of the
// structure there; the blob header's first byte, which the diff does not
// read, is the change's bits (a single bit where it is 0), so that the
// fuzzer chooses them too.
#include <vector>

#include "decode/decoder.h"
#include "diff/table_diff.h"
#include "fuzz/stages.h"
#include "smbios/blob_header.h"
#include "smbios/structure_view.h"

namespace {

// The blob's table as decode_blob reads it (the diff needs no more than
// its version and structures), each structure decoded in its place rather
// than copied from decode_blob's reused one.
bool decoded(const uint8_t* data, size_t size, DecodedTable* t) {
    if (size < kBlobHeaderSize) return false;
    const RawSMBIOSData& h = *reinterpret_cast<const RawSMBIOSData*>(data);
    t->major = h.SMBIOSMajorVersion;
    t->minor = h.SMBIOSMinorVersion;
    const smbios::Version version = smbios::table_version(t->major, t->minor);
    TableCursor cursor = table_cursor(data + kBlobHeaderSize, blob_table_size(h, size));
    StructureView s;
    while (next_structure(&cursor, &s)) {
        DecodedStructure& d = t->structures.emplace_back();
        // Room for most structures' fields (real tables' mostly hold 24 or
        // fewer): the list is made once, not at every doubling, each a copy
        // under the sanitizers' allocator.
        d.fields.reserve(24);
        decode_structure_into(s, version, &d);
    }
    return true;
}

// Where in the input to change a byte of t: see above.
size_t changed_at(const DecodedTable& t, size_t size) {
    const size_t middle = size / 2, header = smbios::header::kSize;
    const DecodedStructure* in = nullptr;
    for (const DecodedStructure& s : t.structures) {
        if (s.length <= header) continue;
        if (in && kBlobHeaderSize + s.offset > middle) break;
        in = &s;
    }
    if (!in) return middle;
    const size_t start = kBlobHeaderSize + in->offset;
    if (middle < start) return start + header;
    const size_t at = middle - start;
    if (at == 1 || (at >= header && at < in->length)) return middle;
    return start + header + at % (in->length - header);
}

}  // namespace

void fuzz_stage(const uint8_t* data, size_t size) {
    DecodedTable a, b;
    if (!decoded(data, size, &a)) return;
    if (size % 2 == 0) fuzz_require(diff_tables(a, a).equal());
    std::vector<uint8_t> changed(data, data + size);
    changed[changed_at(a, size)] ^= data[0] ? data[0] : 1;
    if (!decoded(changed.data(), changed.size(), &b)) return;
    const TableDiff d = diff_tables(a, b);
    for (const StructureDiff& s : d.structures)
        fuzz_require(s.old_handle >= 0 || s.new_handle >= 0);
    if (size % 2 == 1) diff_tables(b, a);
}
