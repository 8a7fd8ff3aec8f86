// The walk of the decoder: the structure view's, stopped at the first break.
#include "decode/decoder.h"

#include "decode/registry.h"

void decode_fields(const StructureView& s, smbios::Version version,
                   std::vector<DecodedField>* fields) {
    FieldWriter w(s, version, fields);
    decoder_of(s.type)(w);
}

void decode_structure_into(const StructureView& s, smbios::Version version,
                           DecodedStructure* out) {
    out->offset = s.offset;
    out->type = s.type;
    out->length = s.length;
    out->handle = s.handle;
    out->name = type_name(s.type);
    out->formatted.assign(s.formatted, s.formatted + s.length);
    // Slots already there are overwritten, keeping their memory.
    out->strings.resize(s.string_count);
    s.each_string([out](unsigned i, const char* text) { out->strings[i - 1].assign(text); });
    decode_fields(s, version, &out->fields);
}

DecodedStructure decode_structure(const StructureView& s, smbios::Version version) {
    DecodedStructure out;
    decode_structure_into(s, version, &out);
    return out;
}

bool decode_blob(const uint8_t* blob, size_t size, const std::vector<int>& types,
                 DecodedTable* table, const std::function<void(const DecodedStructure&)>& each) {
    *table = DecodedTable{};
    if (!blob || size < sizeof(RawSMBIOSData)) return false;
    const RawSMBIOSData& h = *reinterpret_cast<const RawSMBIOSData*>(blob);
    table->calling_method = h.Used20CallingMethod;
    table->major = h.SMBIOSMajorVersion;
    table->minor = h.SMBIOSMinorVersion;
    table->dmi_revision = h.DmiRevision;
    table->length = h.Length;
    bool keep[256];
    for (bool& k : keep) k = types.empty();
    for (int t : types)
        if (t >= 0 && t < 256) keep[t] = true;
    TableCursor c = table_cursor(blob + kBlobHeaderSize, blob_table_size(h, size));
    table->table_size = c.size;
    const smbios::Version version = smbios::table_version(table->major, table->minor);
    // One structure's buffers per type serve every structure of that type,
    // so that their memory is reused.
    std::vector<DecodedStructure> by_type(256);
    StructureView s;
    while (next_structure(&c, &s)) {
        if (!keep[s.type]) continue;
        DecodedStructure& decoded = by_type[s.type];
        decode_structure_into(s, version, &decoded);
        each(decoded);
    }
    if (c.broken != TableBreak::none)
        table->errors.push_back({c.offset, c.break_type, c.break_handle,
                                 table_break_text(c.broken)});
    return true;
}

bool decode_each(const SmbiosDump& d, const std::vector<int>& types, DecodedTable* table,
                 const std::function<void(const DecodedStructure&)>& each) {
    if (!d.header) {
        *table = DecodedTable{};
        return false;
    }
    return decode_blob(d.raw, d.held_length, types, table, each);
}

bool decode_table(const SmbiosDump& d, const std::vector<int>& types, DecodedTable* out) {
    std::vector<DecodedStructure> structures;
    const bool held = decode_each(d, types, out,
                                  [&](const DecodedStructure& s) { structures.push_back(s); });
    out->structures = std::move(structures);
    return held;
}
