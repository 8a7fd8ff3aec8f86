/*
 * Renders the diff of two structure tables as text or as JSON. Both writers, text_of and json_of,
 * take a DiffSource, so they work alike on a finished TableDiff (wrapped by whole) and on a diff
 * computed during the walk (write_diff). Structures reach them through callbacks, and output
 * collects in one string that may be flushed after a structure. The JSON helpers share a Pretty
 * cursor, which needs each open matched by a close. Since written text may already be gone,
 * json_of settles "equal" before it writes the start of the document.
 */
#include "diff/diff_output.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "decode/output.h"

namespace {

// What the writers take: each side's name, version and count, the header
// changes, and a walk over the structures' diffs (walk_diff's, or one over
// a TableDiff made whole).
struct SideFacts {
    std::string name;
    uint8_t major = 0;
    uint8_t minor = 0;
    size_t structures = 0;
};

using EachDiff = std::function<void(const StructureDiff&)>;

// Owns neither the header list nor what walk reads: both must outlive the source. The writers
// dereference `header` unchecked, so it has to be set even when there are no header changes.
struct DiffSource {
    SideFacts a, b;
    const std::vector<FieldChange>* header = nullptr;
    // Has to be repeatable: json_of calls it four times with different kinds and relies on each
    // call seeing the same differences.
    std::function<void(DiffKinds, const EachDiff&)> walk;
};

// Where the output goes: *text, handed to `flush` when kWriteDiffAt bytes
// wait (never, without one).
struct DiffOut {
    std::string* text;
    const std::function<void(std::string*)>* flush;
};

// Called only between structures. The flush may empty the string, so no writer may keep a position
// in it across this call; Pretty holds just the pointer and its own counters.
void maybe_flush(const DiffOut& o) {
    if (o.flush && *o.flush && o.text->size() >= kWriteDiffAt) (*o.flush)(o.text);
}

std::string handle_text(int handle) {
    std::string text;
    append_hex(&text, unsigned(handle) & 0xFFFF, 4);
    return text;
}

void append_value(const std::optional<std::string>& v, std::string* out) {
    *out += v ? *v : "(absent)";
}

// "NAME: OLD -> NEW"
void append_change(const std::string& name, const std::optional<std::string>& was,
                   const std::optional<std::string>& is, std::string* out) {
    *out += name;
    *out += ": ";
    append_value(was, out);
    *out += " -> ";
    append_value(is, out);
}

const char* change_name(StructureChange c) {
    switch (c) {
    case StructureChange::changed: return "changed";
    case StructureChange::added: return "added";
    case StructureChange::removed: return "removed";
    }
    return "changed";
}

// A negative handle means that side lacks the structure. An added one thus prints its new handle
// alone, a removed one its old handle, and a pair prints "old -> new" only if the two differ.
void describe(const StructureDiff& s, std::string* out) {
    *out += change_name(s.change);
    *out += ": handle ";
    if (s.old_handle >= 0) *out += handle_text(s.old_handle);
    if (s.new_handle >= 0 && s.new_handle != s.old_handle) {
        if (s.old_handle >= 0) *out += " -> ";
        *out += handle_text(s.new_handle);
    }
    *out += ", type ";
    *out += std::to_string(s.type);
    *out += ", ";
    *out += s.name;
    if (!s.label.empty()) {
        *out += " \"";
        *out += s.label;
        *out += '"';
    }
    *out += '\n';
}

// Other fields that read the same bytes as a change's, "; "-separated.
void append_forms(const std::vector<FieldForm>& forms, std::string* out) {
    if (forms.empty()) return;
    *out += " (the same change as ";
    for (const FieldForm& f : forms) {
        // Compares addresses to find the first element, which works because f is a reference into
        // the vector; with a copy, every form would get a separator.
        if (&f != &forms.front()) *out += "; ";
        append_change(f.name, f.old_value, f.new_value, out);
    }
    *out += ')';
}

void name_lines(const char* sign, const std::vector<std::string>& names, std::string* out) {
    for (const std::string& n : names) {
        *out += sign;
        *out += n;
        *out += '\n';
    }
}

// A list field by what came and went; any other by its old and new value.
// The other readings of its bytes follow on its line.
void change_text(const FieldChange& c, std::string* out) {
    *out += '\t';
    if (c.added.empty() && c.removed.empty()) {
        append_change(c.name, c.old_value, c.new_value, out);
        if (c.renumbered) *out += " (the same structure, renumbered)";
        append_forms(c.forms, out);
        *out += '\n';
        return;
    }
    *out += c.name;
    *out += ':';
    // For a list the other forms go on the heading line, before the names that came and went.
    append_forms(c.forms, out);
    *out += '\n';
    name_lines("\t\t+ ", c.added, out);
    name_lines("\t\t- ", c.removed, out);
}

std::string side_text(const SideFacts& s) {
    return s.name + " (SMBIOS " + std::to_string(s.major) + "." + std::to_string(s.minor) + ", " +
           std::to_string(s.structures) + " structures)";
}

bool text_of(const DiffSource& d, const DiffOut& o) {
    std::string& out = *o.text;
    out += "--- " + side_text(d.a) + "\n+++ " + side_text(d.b) + "\n";
    for (const FieldChange& c : *d.header) {
        out += "header: ";
        append_change(c.name, c.old_value, c.new_value, &out);
        out += '\n';
    }
    // Indexed by the enum's value, so StructureChange must stay within 0 to 2 or this array has to
    // grow.
    size_t counts[3] = {};
    d.walk({}, [&](const StructureDiff& s) {
        ++counts[int(s.change)];
        describe(s, &out);
        for (const FieldChange& c : s.fields) change_text(c, &out);
        maybe_flush(o);
    });
    // Header changes alone make the tables unequal: the last line then reads "0 changed, 0 added,
    // 0 removed", not "no differences".
    const bool equal = d.header->empty() && counts[0] + counts[1] + counts[2] == 0;
    if (equal)
        out += "no differences\n";
    else
        out += std::to_string(counts[int(StructureChange::changed)]) + " changed, " +
               std::to_string(counts[int(StructureChange::added)]) + " added, " +
               std::to_string(counts[int(StructureChange::removed)]) + " removed\n";
    return equal;
}

// The JSON as nlohmann::json's dump(2) lays a document out: each member
// and element on its own line, indented by two spaces a level; an empty
// object or array as {} or [].
struct Pretty {
    std::string* out;
    int depth = 0;
    // One flag serves all levels without a stack: an enclosing object or array that has just
    // received a child is known not to be empty, so close can simply set it to false.
    bool empty = true;  // nothing yet in the open object or array
};

// The comma, the newline and the indent of the next member or element (the
// document nests 8 levels deep), and a member's key, in one append.
constexpr char kBreak[] = ",\n                                ";
// The 2 is the comma and newline, the 1 the terminating null. The deepest nesting is a list value
// inside "also": root, "changed", structure, "fields", change, "also", form, list, which makes 8
// levels or 16 spaces.
static_assert(sizeof kBreak == 2 + 2 * 16 + 1, "room for 16 levels");

// At depth 2 the first element skips the comma and appends 1 + 4 characters, newline and indent; a
// later one appends 2 + 4.
void item(Pretty& j) {
    const size_t from = j.empty ? 1 : 0;
    j.out->append(kBreak + from, 2 - from + size_t(2 * j.depth));
    j.empty = false;
}

// Writes the key unescaped into a fixed buffer, so k must be a short literal with nothing to
// escape. At depth 8 the break takes up to 18 of the 64 bytes and the quotes, colon and space 4,
// leaving 42 for the name. The value must be written right after, without item().
void key(Pretty& j, const char* k) {
    char line[64];
    const size_t from = j.empty ? 1 : 0, indent = 2 - from + size_t(2 * j.depth);
    const size_t n = std::strlen(k);
    std::memcpy(line, kBreak + from, indent);
    line[indent] = '"';
    std::memcpy(line + indent + 1, k, n);
    std::memcpy(line + indent + 1 + n, "\": ", 3);
    j.out->append(line, indent + n + 4);
    j.empty = false;
}

void open(Pretty& j, char bracket) {
    *j.out += bracket;
    ++j.depth;
    j.empty = true;
}

void close(Pretty& j, char bracket) {
    // The depth drops first so that the closing bracket lines up with the line that opened it; an
    // empty container skips the newline and closes as {} or [].
    --j.depth;
    if (!j.empty) {
        *j.out += '\n';
        j.out->append(size_t(2 * j.depth), ' ');
    }
    *j.out += bracket;
    j.empty = false;
}

void string_json(Pretty& j, const std::string& s) { json_string(s, j.out); }

void text_json(Pretty& j, const std::optional<std::string>& v) {
    if (v) string_json(j, *v);
    else *j.out += "null";
}

// std::to_string promotes small integer types to int, so a uint16_t handle comes out as digits.
template <typename T>
void number_json(Pretty& j, T n) {
    *j.out += std::to_string(n);
}

void strings_json(Pretty& j, const std::vector<std::string>& list) {
    open(j, '[');
    for (const std::string& s : list) {
        item(j);
        string_json(j, s);
    }
    close(j, ']');
}

// A field's value as --decode --json's "value" gives it; a list laid out
// as the rest of the document, and a reading with decimals as the library
// writes that number.
void value_json(Pretty& j, const DecodedField& f) {
    if (f.kind == ValueKind::names) return strings_json(j, f.names);
    if (f.kind == ValueKind::handles) {
        open(j, '[');
        for (const uint16_t h : f.handles) {
            item(j);
            number_json(j, h);
        }
        return close(j, ']');
    }
    if (f.kind == ValueKind::signed_number && f.decimals) {
        std::string text;
        json_value(f, &text);
        *j.out += nlohmann::json::parse(text).dump();
        return;
    }
    json_value(f, j.out);
}

// "old" and "new" as text, and beside them "old_value" and "new_value" as
// --decode --json's "value" gives them (left out with the side).
void values_json(Pretty& j, const std::string& name, const std::optional<std::string>& was,
                 const std::optional<std::string>& is, const std::optional<DecodedField>& x,
                 const std::optional<DecodedField>& y) {
    key(j, "field");
    string_json(j, name);
    key(j, "old");
    text_json(j, was);
    key(j, "new");
    text_json(j, is);
    if (x) {
        key(j, "old_value");
        value_json(j, *x);
    }
    if (y) {
        key(j, "new_value");
        value_json(j, *y);
    }
}

void changes_json(Pretty& j, const std::vector<FieldChange>& changes) {
    open(j, '[');
    for (const FieldChange& c : changes) {
        item(j);
        open(j, '{');
        values_json(j, c.name, c.old_value, c.new_value, c.old_field, c.new_field);
        // Both keys are written if either list has names, so a list that only gained entries still
        // carries "removed": [].
        if (!c.added.empty() || !c.removed.empty()) {
            key(j, "added");
            strings_json(j, c.added);
            key(j, "removed");
            strings_json(j, c.removed);
        }
        if (c.renumbered) {
            key(j, "renumbered");
            *j.out += "true";
        }
        if (!c.forms.empty()) {
            key(j, "also");
            open(j, '[');
            for (const FieldForm& f : c.forms) {
                item(j);
                open(j, '{');
                // A form is written with the same members as the change itself, but has no lists
                // of its own and no further forms.
                values_json(j, f.name, f.old_value, f.new_value, f.old_field, f.new_field);
                close(j, '}');
            }
            close(j, ']');
        }
        close(j, '}');
    }
    close(j, ']');
}

// JSON gives the handle as a decimal number, unlike the hexadecimal of the text output, and null
// for the side without the structure.
void handle_json(Pretty& j, int handle) {
    if (handle >= 0) number_json(j, handle);
    else *j.out += "null";
}

void structure_json(Pretty& j, const StructureDiff& s) {
    // Starts its own element, so callers only need to have the array open.
    item(j);
    open(j, '{');
    key(j, "type");
    number_json(j, s.type);
    key(j, "name");
    string_json(j, s.name);
    key(j, "old_handle");
    handle_json(j, s.old_handle);
    key(j, "new_handle");
    handle_json(j, s.new_handle);
    key(j, "label");
    if (s.label.empty()) *j.out += "null";
    else string_json(j, s.label);
    // Added and removed structures carry no "fields" key, rather than an empty list.
    if (s.change == StructureChange::changed) {
        key(j, "fields");
        changes_json(j, s.fields);
    }
    close(j, '}');
}

void side_json(Pretty& j, const char* name, const SideFacts& s) {
    key(j, name);
    open(j, '{');
    key(j, "source");
    string_json(j, s.name);
    key(j, "version");
    string_json(j, std::to_string(s.major) + "." + std::to_string(s.minor));
    key(j, "structures");
    number_json(j, s.structures);
    close(j, '}');
}

// "equal" comes before the lists: the document's start waits for the first
// changed structure when nothing else differs.
bool json_of(const DiffSource& d, const DiffOut& o) {
    Pretty j{o.text};
    bool differ = !d.header->empty(), started = false;
    // Looks for added and removed structures first, writing nothing. A header change or one of
    // these already decides "equal", so the start can go out before the changed structures are
    // walked.
    d.walk({false, true, true}, [&differ](const StructureDiff&) { differ = true; });
    // Leaves the "changed" array open for the structures that follow; it is closed after the
    // second walk. It must run exactly once, which `started` ensures.
    const auto start = [&](bool equal) {
        open(j, '{');
        key(j, "schema_version");
        number_json(j, kDiffSchemaVersion);
        side_json(j, "a", d.a);
        side_json(j, "b", d.b);
        key(j, "equal");
        *j.out += equal ? "true" : "false";
        key(j, "header");
        changes_json(j, *d.header);
        key(j, "changed");
        open(j, '[');
        started = true;
    };
    if (differ) start(false);
    d.walk({true, false, false}, [&](const StructureDiff& s) {
        if (!started) start(false);
        differ = true;
        structure_json(j, s);
        maybe_flush(o);
    });
    // Reached unstarted only if there was no header change and neither walk found a structure, so
    // the tables are equal.
    if (!started) start(true);
    close(j, ']');
    // Two separate walks, added first, because each list must be complete before the next key is
    // written.
    for (const bool added : {true, false}) {
        key(j, added ? "added" : "removed");
        open(j, '[');
        d.walk({false, added, !added}, [&](const StructureDiff& s) {
            structure_json(j, s);
            maybe_flush(o);
        });
        close(j, ']');
    }
    close(j, '}');
    *j.out += '\n';
    return !differ;
}

SideFacts facts(const DiffSide& s) {
    // Dereferences the side's table, so a DiffSide must have it set even though it defaults to
    // null.
    return {s.name, s.table->major, s.table->minor, s.table->structures.size()};
}

// The source keeps a pointer to d.header and a reference to d, so it must not outlive d.
DiffSource whole(const DiffSide& a, const DiffSide& b, const TableDiff& d) {
    DiffSource source{facts(a), facts(b), &d.header, {}};
    source.walk = [&d](DiffKinds kinds, const EachDiff& each) {
        // Indexed by StructureChange's value: the order here has to match the enum's.
        const bool wanted[] = {kinds.changed, kinds.added, kinds.removed};
        for (const StructureDiff& s : d.structures)
            if (wanted[int(s.change)]) each(s);
    };
    return source;
}

}  // namespace

std::string diff_text(const DiffSide& a, const DiffSide& b, const TableDiff& d) {
    std::string out;
    // With no flush the whole text gathers in `out`; the equal result is dropped.
    text_of(whole(a, b, d), {&out, nullptr});
    return out;
}

std::string diff_json(const DiffSide& a, const DiffSide& b, const TableDiff& d) {
    std::string out;
    json_of(whole(a, b, d), {&out, nullptr});
    return out;
}

bool write_diff(const std::string& name_a, const DiffTable& a, const std::string& name_b,
                const DiffTable& b, bool json, std::string* out,
                const std::function<void(std::string*)>& flush) {
    const std::vector<FieldChange> header = header_changes(a, b);
    // The pairing is made once and shared by every walk; the lambda below refers to it and to the
    // tables, all of which live until the writer returns.
    const DiffPairs pairs = pair_structures(a, b);
    DiffSource s{{name_a, a.major, a.minor, a.entries.size()},
                 {name_b, b.major, b.minor, b.entries.size()},
                 &header,
                 [&](DiffKinds kinds, const EachDiff& each) { walk_diff(a, b, pairs, kinds, each); }};
    const DiffOut o{out, &flush};
    return json ? json_of(s, o) : text_of(s, o);
}
