// The table as a whole: its length, its walk, its handles, its end and the
// structures the standard requires.
#include "check/table_check.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "check/check_rules.h"

namespace {

using smbios::Version;

std::string version_text(Version v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

Finding table_finding(Severity severity, const char* kind, const std::string& text) {
    Finding f;
    f.severity = severity;
    f.kind = kind;
    f.text = text;
    return f;
}

const char* break_kind(TableBreak why) {
    switch (why) {
    case TableBreak::none: break;
    case TableBreak::header_cut: return "header-cut";
    case TableBreak::length_under_4: return "length-under-4";
    case TableBreak::formatted_past_end: return "formatted-past-end";
    case TableBreak::strings_unterminated: return "strings-unterminated";
    }
    return "break";
}

// Walks from the cursor to the end or a break, adding what it reads to
// *structures and the break, if any, to *out.
void walk(TableCursor* cursor, std::vector<StructureView>* structures, Findings* out) {
    StructureView s;
    while (next_structure(cursor, &s)) structures->push_back(s);
    if (cursor->broken == TableBreak::none) return;
    Finding f;
    f.severity = Severity::error;
    f.kind = break_kind(cursor->broken);
    f.offset = long(cursor->offset);
    f.type = cursor->break_type;
    f.handle = cursor->break_handle;
    f.text = std::string(table_break_text(cursor->broken)) + "; the table cannot be read past it";
    out->push_back(std::move(f));
}

bool all_bytes(const uint8_t* p, size_t n, uint8_t value) {
    return std::all_of(p, p + n, [value](uint8_t b) { return b == value; });
}

// After the end-of-table structure: nothing, padding, or structures that no
// reader sees, since the table ends there. Either is a note, and what
// follows is not checked: it is no part of the table.
void check_after_end(const CheckedTable& t, const TableCursor& ended, Findings* out) {
    const size_t left = ended.size - ended.offset;
    if (left == 0) return;
    const uint8_t* rest = ended.table + ended.offset;
    if (all_bytes(rest, left, 0) || all_bytes(rest, left, 0xFF)) {
        if (!t.declared_is_maximum) {
            Finding f = table_finding(Severity::note, "padding-after-end",
                                      std::to_string(left) + " bytes of padding follow the "
                                      "end-of-table structure within the declared length");
            f.offset = long(ended.offset);
            out->push_back(std::move(f));
        }
        return;
    }
    TableCursor cursor = table_cursor(rest, left);
    cursor.past_end = true;
    StructureView s, first;
    size_t count = 0;
    while (next_structure(&cursor, &s))
        if (count++ == 0) first = s;
    Finding f = table_finding(Severity::note, "after-end-of-table",
                              count == 0 ? std::to_string(left) + " bytes follow the end-of-table "
                                                                  "structure; no reader sees them"
                                         : std::to_string(count) + " structure(s) follow the "
                                           "end-of-table structure; no reader sees them");
    f.offset = long(ended.offset);
    if (count > 0) {
        f.type = first.type;
        f.handle = first.handle;
    }
    out->push_back(std::move(f));
}

void check_handles(const std::vector<StructureView>& all, const HandleIndex& index,
                   Findings* out) {
    for (const StructureView& s : all) {
        const StructureView* first = find_handle(index, s.handle);
        if (first == &s) continue;
        out->push_back(finding_at(s, Severity::error, "duplicate-handle",
                                  join({"handle ", hex(s.handle, 4),
                                        " is also the handle of the structure at ",
                                        hex(first->offset, 4)})));
    }
}

// DSP0134 requires these in every table from 2.3 on. Cache Information and
// System Slots are left out: one is required per external cache and per
// upgradeable slot, so a system without either rightly has none.
bool required_here(uint8_t type) {
    const smbios::TypeInfo* info = smbios::type_info(type);
    return info && info->required && type != smbios::cache::kType &&
           type != smbios::system_slots::kType;
}

void check_required(const CheckedTable& t, const std::vector<StructureView>& all,
                    Findings* out) {
    if (t.version < Version{2, 3}) return;
    bool present[256] = {};
    for (const StructureView& s : all) present[s.type] = true;
    for (int type = 0; type < 127; ++type) {
        if (present[type] || !required_here(uint8_t(type))) continue;
        Finding f = table_finding(Severity::warning, "required-type-missing",
                                  std::string("no ") + smbios::type_info(uint8_t(type))->name +
                                  " structure, which SMBIOS " + version_text(t.version) +
                                  " requires");
        f.type = type;
        out->push_back(std::move(f));
    }
    // One and only one of each of these.
    for (const uint8_t type : {smbios::bios::kType, smbios::system::kType,
                               smbios::system_boot::kType}) {
        const long n = std::count_if(all.begin(), all.end(),
                                     [type](const StructureView& s) { return s.type == type; });
        if (n < 2) continue;
        Finding f = table_finding(Severity::warning, "more-than-one",
                                  std::to_string(n) + " " + smbios::type_info(type)->name +
                                  " structures, where the standard allows one");
        f.type = type;
        out->push_back(std::move(f));
    }
}

// The 32-bit entry point's count and largest size against the table read up
// to its end.
void check_entry_point_counts(const CheckedTable& t, const std::vector<StructureView>& all,
                              Findings* out) {
    if (t.declared_count >= 0 && size_t(t.declared_count) != all.size())
        out->push_back(table_finding(Severity::warning, "entry-point-count",
                                     "the entry point counts " + std::to_string(t.declared_count) +
                                     " structures, the table holds " +
                                     std::to_string(all.size())));
    if (t.declared_largest < 0) return;
    size_t largest = 0;
    for (const StructureView& s : all) largest = std::max(largest, s.size());
    if (size_t(t.declared_largest) == largest) return;
    // A reader that sizes its buffer by the entry point overflows it when
    // the value is too small; too large a value only wastes room.
    const bool smaller = size_t(t.declared_largest) < largest;
    out->push_back(table_finding(smaller ? Severity::warning : Severity::note,
                                 "entry-point-largest",
                                 "the entry point gives " + std::to_string(t.declared_largest) +
                                 " bytes as the largest structure's size, the largest "
                                 "structure takes " + std::to_string(largest)));
}

// The version the rules go by (smbios::table_version), with a note when it
// is not the stored one.
Version effective_version(Version v, Findings* out) {
    const Version read = smbios::table_version(v.major, v.minor);
    if (read.major == v.major && read.minor == v.minor) return v;
    out->push_back(table_finding(Severity::note, "version-fixup",
                                 "version " + version_text(v) + " is no SMBIOS version; read as " +
                                 version_text(read)));
    return read;
}

}  // namespace

HandleIndex handle_index(const std::vector<StructureView>& all) {
    HandleIndex index;
    index.reserve(all.size());
    for (const StructureView& s : all) index.push_back(&s);
    std::sort(index.begin(), index.end(), [](const StructureView* a, const StructureView* b) {
        return a->handle != b->handle ? a->handle < b->handle : a->offset < b->offset;
    });
    index.erase(std::unique(index.begin(), index.end(),
                            [](const StructureView* a, const StructureView* b) {
                                return a->handle == b->handle;
                            }),
                index.end());
    return index;
}

const StructureView* find_handle(const HandleIndex& index, uint16_t handle) {
    const auto at = std::lower_bound(index.begin(), index.end(), handle,
                                     [](const StructureView* s, uint16_t h) { return s->handle < h; });
    return at != index.end() && (*at)->handle == handle ? *at : nullptr;
}

std::string hex(unsigned long value, int digits) {
    std::string text;
    append_hex(&text, value, digits);
    return text;
}

Findings check_table(const CheckedTable& given) {
    Findings out;
    CheckedTable t = given;
    t.version = effective_version(given.version, &out);
    const uint8_t* table = t.table;
    size_t size = t.table ? t.present : 0;
    if (!t.declared_is_maximum && t.declared > size)
        out.push_back(table_finding(Severity::error, "table-length",
                                    "the declared table length of " + std::to_string(t.declared) +
                                    " bytes goes beyond the " + std::to_string(size) +
                                    " bytes present"));
    else if (!t.declared_is_maximum)
        size = t.declared;
    TableCursor cursor = table_cursor(table, size);
    std::vector<StructureView> all;
    walk(&cursor, &all, &out);
    if (cursor.ended) check_after_end(t, cursor, &out);
    else if (cursor.broken == TableBreak::none)
        out.push_back(table_finding(Severity::error, "end-of-table-missing",
                                    "the table has no end-of-table structure (type 127)"));
    // The decoder's room, one per type: a type's fields are nearly the same
    // from one structure to the next, so that their memory serves again.
    // Not kept past the check: memory that stays would make the fuzzer take
    // every input that adds to it for a leak, and run it again.
    std::vector<std::vector<DecodedField>> fields(256);
    for (const StructureView& s : all) check_structure(s, t.version, &fields[s.type], &out);
    const HandleIndex index = handle_index(all);
    check_handles(all, index, &out);
    check_references(all, index, &out);
    check_consistency(all, index, t.version, &out);
    if (cursor.broken == TableBreak::none) check_required(t, all, &out);
    if (cursor.ended) check_entry_point_counts(t, all, &out);
    // Table order: findings with a place by their offset, the rest after.
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        const unsigned long ka = a.offset < 0 ? ~0ul : static_cast<unsigned long>(a.offset);
        const unsigned long kb = b.offset < 0 ? ~0ul : static_cast<unsigned long>(b.offset);
        return ka < kb;
    });
    return out;
}
