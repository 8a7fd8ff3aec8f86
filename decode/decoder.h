// The table decoder: every structure of a table, from its StructureView to
// its decoded fields.
//
// Adding a type: write `void decode_<name>(FieldWriter& w)` in the types
// file of its range (types_00_04.cpp, ...), declare it in decode/types.h and
// put {type, decode_<name>} into kDecoders in decode/registry.cpp. Read each
// field through FieldWriter with the field's name from
// smbios/definitions.h; the writer leaves out whatever the
// structure's length does not hold, so a decoder needs no length checks of
// its own except for counted lists (FieldWriter::view.holds()).
#pragma once

#include <functional>
#include <vector>

#include "decode/decoded.h"
#include "smbios/definitions.h"
#include "engine/smbios_dump.h"
#include "smbios/structure_view.h"

// Decodes the table that `d` holds (header and every structure up to the
// end or to the first break); `types`, when not empty, keeps only the
// structures of those types. False when the record holds no table.
bool decode_table(const SmbiosDump& d, const std::vector<int>& types, DecodedTable* out);

// The same, handing each decoded structure to `each` as it goes instead of
// keeping it (the structure is valid during the call only); *table gets the
// header and the errors, and no structures.
bool decode_each(const SmbiosDump& d, const std::vector<int>& types, DecodedTable* table,
                 const std::function<void(const DecodedStructure&)>& each);

// The same for a blob in the RawSMBIOSData layout of `size` bytes: its
// header, then as much table as its Length says and the blob holds. False
// when the blob is shorter than its header.
bool decode_blob(const uint8_t* blob, size_t size, const std::vector<int>& types,
                 DecodedTable* table, const std::function<void(const DecodedStructure&)>& each);

// One structure of a table of `version`.
DecodedStructure decode_structure(const StructureView& s, smbios::Version version);
// The same into *out, whose buffers it reuses.
void decode_structure_into(const StructureView& s, smbios::Version version, DecodedStructure* out);
// Only its fields, into *fields from its start: the slots already there
// are overwritten, their memory reused.
void decode_fields(const StructureView& s, smbios::Version version,
                   std::vector<DecodedField>* fields);
// Whether `type` has no decoder of its own: its fields are only its bytes
// ("Header and Data") and its strings ("Strings"), whatever they hold.
bool decodes_bytes_only(uint8_t type);
