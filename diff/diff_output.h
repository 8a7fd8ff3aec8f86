// The diff's two outputs. Text: "--- A (SMBIOS X.Y, N structures)" and
// "+++ B (...)", header changes, then one line per changed, added or
// removed structure with its changed fields indented below it, and the
// counts (or "no differences"). JSON: one document (diff.schema.json, its
// version in "schema_version") with both sides, whether they are equal, and
// the header changes and the changed, added and removed structures as
// lists, laid out as nlohmann::json's dump with an indent of 2 lays it out.
// Both are written a structure at a time, so that a diff of any size
// streams.
#pragma once

#include <functional>
#include <string>

#include "decode/decoded.h"
#include "diff/structure_index.h"
#include "diff/table_diff.h"

// One side of the comparison: its name (the path) and its decoded table.
struct DiffSide {
    std::string name;
    const DecodedTable* table = nullptr;
};

std::string diff_text(const DiffSide& a, const DiffSide& b, const TableDiff& d);
// The version of diff.schema.json that diff_json follows: raised with
// every change a script could trip on.
constexpr int kDiffSchemaVersion = 1;

std::string diff_json(const DiffSide& a, const DiffSide& b, const TableDiff& d);

// The text (or with `json`, the JSON) of the diff of two indexed tables
// named `name_a` and `name_b`, written as it is made: appended to *out and
// handed to `flush` (which empties it) whenever kWriteDiffAt bytes or more
// are waiting; what is left at the end stays in *out. True when the tables
// are equal.
constexpr size_t kWriteDiffAt = 1 << 16;
bool write_diff(const std::string& name_a, const DiffTable& a, const std::string& name_b,
                const DiffTable& b, bool json, std::string* out,
                const std::function<void(std::string*)>& flush);
