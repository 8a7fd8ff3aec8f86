// The decoded table as text for people and as one JSON document for scripts.
//
// Text, one block per structure:
//   Handle 0x0000, DMI type 0, 24 bytes
//   BIOS Information
//   <TAB>Vendor: SeaBIOS
//   <TAB>BIOS Characteristics:
//   <TAB><TAB>PCI is supported
// a list field one name per line, every other field on its own line; a
// blank line after each block. A header line goes first. The breaks are not
// part of it: they are warnings, error_text gives each one's line.
//
// JSON, the document decode/decode.schema.json describes (its version in
// "schema_version"):
// {"schema_version": 1,
//  "header": {"calling_method", "version", "major", "minor", "dmi_revision",
//             "length"},
//  "structures": [{"type", "handle", "name", "length", "offset",
//                  "fields": [{"name", "value", "text"?, "kind"?, "unit"?,
//                              "bytes"?, "date"?, "raw"?}],
//                  "strings": [...]}],
//  "errors": [{"offset", "type", "handle", "reason", "message"}]}
// A field's value is a JSON string, number, boolean, array of strings,
// array of handles, or null: no string, a marker in place of the value
// ("Unknown", "Not Provided"), or an enumeration's value DSP0134 does not
// name; "text" then says it as the text form does, and also gives the
// shown form of a value the text form shows otherwise (a PC Card slot ID).
// A handle is its number, with "kind": "handle" ("handles" for a list); a
// number shown in hex is the string "0x...". A size has its unit and its
// "bytes"; a date in a stored form that gives one also its ISO 8601
// "date". "raw" is the stored number where the value is a name, a scaled
// size or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "decode/decoded.h"

// `text` as the text form shows a string: each control character (a
// newline among them) and each byte past ASCII as '.', so that a field
// stays one line, as the other decoder shows it.
void append_printable(std::string* out, std::string_view text);

// Each form piece by piece, appended to *out, for a table decoded as it
// goes (decode_blob): the header, each structure, the end.
void text_header(const DecodedTable& t, std::string* out);
void text_structure(const DecodedStructure& s, std::string* out);
// The block without its Handle line, as dmidecode -q shows it.
void text_body(const DecodedStructure& s, std::string* out);

// The version of decode.schema.json the JSON follows: raised with every
// change a script could trip on.
constexpr int kDecodeSchemaVersion = 1;

void json_begin(const DecodedTable& t, std::string* out);
void json_structure(const DecodedStructure& s, bool first, std::string* out);
// Closes the structures and writes the errors of `t`.
void json_end(const DecodedTable& t, std::string* out);
// A field's "value" as the document writes it, appended to *out.
void json_value(const DecodedField& f, std::string* out);
// A string as the document writes one (quoted and escaped, bytes that are
// not UTF-8 replaced), appended to *out.
void json_string(const std::string& s, std::string* out);

// What write_decoded writes: the text of --decode, its dmidecode -q form
// (no header line, no Handle lines), or --json's document; of the
// structures of `types` (all when empty) that `shown` takes (all when null).
struct DecodedForm {
    bool json = false;
    bool quiet = false;
    std::vector<int> types;
    std::function<bool(const DecodedStructure&)> shown;
};

// The whole output of `form` for a blob in the RawSMBIOSData layout of
// `size` bytes, appended to *out and handed to `flush` (which empties it)
// whenever kWriteDecodedAt bytes or more are waiting; what is left at the
// end stays in *out. *t gets the header and the breaks.
constexpr size_t kWriteDecodedAt = 1 << 16;
void write_decoded(const uint8_t* blob, size_t size, const DecodedForm& form, DecodedTable* t,
                   std::string* out, const std::function<void(std::string*)>& flush);

// "table broken at offset 0x1F0 (type 4, handle 0x0400): strings without
// their double NUL"
std::string error_text(const TableError& e);
