// Two decoded tables compared structure by structure. Structures pair up by
// type and handle; where handles were renumbered, by type and their
// locator or designation strings; what is left of a type without such
// strings pairs up in table order. A pair is compared field by field on the
// decoded values, then byte by byte (byte_diff.h): every byte that differs
// is shown, by the field that reads it or by its offset, and a pair is
// equal only when all its bytes and strings are. A handle field is compared
// by the structure it names: one that names the same structure under its
// new handle is a change marked `renumbered`; one that keeps its number but
// names another structure shows what its old target is numbered now, or
// that it went; one whose target is of another type, or none, on one side
// gives both sides' types. Fields that read the same bytes are one change.
//
// The pairing needs only each structure's index entry (structure_index.h);
// a pair is decoded when a walk compares it, and each structure's diff is
// handed on as it is made, so that a writer need not hold the whole diff.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "decode/decoded.h"
#include "diff/structure_index.h"

// Another field that reads the same bytes as a change's field, with its
// values: the UUID's stored bytes beside the UUID.
struct FieldForm {
    std::string name;
    std::optional<std::string> old_value;
    std::optional<std::string> new_value;
    std::optional<DecodedField> old_field = std::nullopt;
    std::optional<DecodedField> new_field = std::nullopt;
};

struct FieldChange {
    std::string name;
    std::optional<std::string> old_value;  // absent: the field is not in A
    std::optional<std::string> new_value;  // absent: the field is not in B
    // A list on both sides (bit names, items): the names only one side has.
    std::vector<std::string> added;
    std::vector<std::string> removed;
    bool renumbered = false;  // a handle naming the same structure under its new handle
    std::vector<FieldForm> forms{};  // the other fields that read the same bytes
    // The values as decoded, for their JSON value; absent with the side. A
    // change the diff makes (a length, a string, a byte) has one built.
    std::optional<DecodedField> old_field = std::nullopt;
    std::optional<DecodedField> new_field = std::nullopt;
};

// The values the diff builds for its own changes: a number (in hex with
// `hex_digits`), a string.
DecodedField number_field(uint64_t n, uint8_t hex_digits = 0);
DecodedField text_field(const std::string& text);
std::optional<DecodedField> text_field(const std::optional<std::string>& text);

enum class StructureChange { changed, added, removed };

struct StructureDiff {
    StructureChange change = StructureChange::changed;
    uint8_t type = 0;
    std::string name;        // the type's name
    int old_handle = -1;     // -1: added
    int new_handle = -1;     // -1: removed
    std::string label;       // locator or designation, when the type has one
    std::vector<FieldChange> fields;  // changed only
};

struct TableDiff {
    std::vector<FieldChange> header;  // the SMBIOS version
    std::vector<StructureDiff> structures;
    bool equal() const { return header.empty() && structures.empty(); }
};

TableDiff diff_tables(const DecodedTable& a, const DecodedTable& b);

// The pieces diff_tables is made of, for a diff written as it goes.
std::vector<FieldChange> header_changes(const DiffTable& a, const DiffTable& b);

// Which structure of each side pairs with which, and what a handle field
// can name: each side's first structure of each handle, and each paired
// structure of A's handle in B.
struct DiffPairs {
    std::vector<int> in_b;  // per structure of A, its pair's index in B; -1: removed
    std::vector<int> in_a;  // per structure of B, its pair's index in A; -1: added
    std::map<uint16_t, const DiffEntry*> by_handle_a, by_handle_b;
    std::map<uint16_t, uint16_t> renumbered;
};
DiffPairs pair_structures(const DiffTable& a, const DiffTable& b);

// The kinds of structure diff a walk hands on; only a walk that wants the
// changed ones decodes and compares pairs.
struct DiffKinds {
    bool changed = true;
    bool added = true;
    bool removed = true;
};

// Hands `each` the diff of every structure of `kinds` that differs, in
// TableDiff's order: A's structures (removed or changed) in order, then B's
// added ones. Each walk has its own kRedecodeBudget.
void walk_diff(const DiffTable& a, const DiffTable& b, const DiffPairs& pairs, DiffKinds kinds,
               const std::function<void(const StructureDiff&)>& each);

// The locator or designation of a structure ("CPU 0", "DIMM 0 / BANK 0"),
// empty when its type has none or its strings are unset.
std::string structure_label(const DecodedStructure& s);
