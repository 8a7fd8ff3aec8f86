#include "diff/structure_index.h"

#include <memory>

#include "decode/decoder.h"
#include "diff/table_diff.h"

namespace {

DiffEntry entry_of(const DecodedStructure& s) { return {s.type, s.handle, s.name, structure_label(s)}; }

}  // namespace

DiffTable index_decoded(const DecodedTable& t) {
    DiffTable out;
    out.major = t.major;
    out.minor = t.minor;
    out.entries.reserve(t.structures.size());
    for (const DecodedStructure& s : t.structures) out.entries.push_back(entry_of(s));
    out.structure = [&t](size_t i) -> const DecodedStructure& { return t.structures[i]; };
    return out;
}

// Each structure is decoded once here for its label and again when it is
// compared: the time of the second decoding is small beside the memory of
// every structure held decoded.
DiffTable index_blob(const uint8_t* blob, size_t size, const std::vector<int>& types,
                     DecodedTable* header) {
    DiffTable out;
    std::vector<size_t> offsets;
    decode_blob(blob, size, types, header, [&](const DecodedStructure& s) {
        out.entries.push_back(entry_of(s));
        offsets.push_back(s.offset);
    });
    out.major = header->major;
    out.minor = header->minor;
    const size_t table_size = header->table_size;
    const smbios::Version version = smbios::table_version(header->major, header->minor);
    auto decoded = std::make_shared<DecodedStructure>();
    out.structure = [=](size_t i) -> const DecodedStructure& {
        TableCursor c = table_cursor(blob + kBlobHeaderSize, table_size);
        c.offset = offsets[i];
        StructureView view;
        next_structure(&c, &view);
        decode_structure_into(view, version, decoded.get());
        return *decoded;
    };
    return out;
}
