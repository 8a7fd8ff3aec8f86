#include "diff/table_diff.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "diff/byte_diff.h"
#include "smbios/definitions.h"

namespace {

// The fields that name a structure of each type where it sits: the socket,
// slot, connector or device it describes.
struct LabelFields {
    uint8_t type;
    const char* fields[2];
};

const LabelFields kLabels[] = {
    {4, {"Socket Designation", nullptr}},
    {6, {"Socket Designation", nullptr}},
    {7, {"Socket Designation", nullptr}},
    {8, {"Internal Reference Designator", "External Reference Designator"}},
    {9, {"Slot Designation", nullptr}},
    {14, {"Group Name", nullptr}},
    {17, {"Device Locator", "Bank Locator"}},
    {22, {"Location", nullptr}},
    {26, {"Description", nullptr}},
    {27, {"Description", nullptr}},
    {28, {"Description", nullptr}},
    {29, {"Description", nullptr}},
    {34, {"Description", nullptr}},
    {35, {"Description", nullptr}},
    {39, {"Location", "Device Name"}},
    {41, {"Reference Designation", nullptr}},
    {45, {"Firmware Component Name", nullptr}},
};

// Fields that stand for the whole structure (a raw structure's bytes as
// one hex line, its strings as one list): its bytes and strings are
// compared one by one instead.
bool whole_structure(const std::string& name) {
    return name == "Header and Data" || name == "Strings";
}

const LabelFields* labels_of(uint8_t type) {
    for (const LabelFields& l : kLabels)
        if (l.type == type) return &l;
    return nullptr;
}

const DecodedField* field_named(const DecodedStructure& s, const char* name) {
    for (const DecodedField& f : s.fields)
        if (f.name == name) return &f;
    return nullptr;
}

void pair(std::vector<int>& a, size_t i, std::vector<int>& b, size_t j) {
    a[i] = int(j);
    b[j] = int(i);
}

// A key to pair by: type, handle (-1: any) and label; absent for a
// structure that this pass leaves alone.
using Key = std::tuple<int, int, std::string>;

// Pairs each unpaired structure of A with the first unpaired one of B that
// has its key: B's keyed structures sorted by key and place, each run of
// one key taken from its front.
template <typename KeyOf>
void pair_by(const DiffTable& a, std::vector<int>& in_b, const DiffTable& b, std::vector<int>& in_a,
             KeyOf key_of) {
    std::vector<std::pair<Key, size_t>> free_b;
    for (size_t j = 0; j < b.entries.size(); ++j)
        if (in_a[j] < 0)
            if (std::optional<Key> k = key_of(b.entries[j])) free_b.emplace_back(std::move(*k), j);
    std::sort(free_b.begin(), free_b.end());
    std::vector<size_t> front(free_b.size());  // at a run's first place: the run's next free one
    for (size_t r = 0; r < front.size(); ++r) front[r] = r;
    for (size_t i = 0; i < a.entries.size(); ++i) {
        if (in_b[i] >= 0) continue;
        const std::optional<Key> k = key_of(a.entries[i]);
        if (!k) continue;
        const auto run = std::lower_bound(
            free_b.begin(), free_b.end(), *k,
            [](const std::pair<Key, size_t>& x, const Key& key) { return x.first < key; });
        if (run == free_b.end() || run->first != *k) continue;
        size_t& next = front[size_t(run - free_b.begin())];
        if (next == free_b.size() || free_b[next].first != *k) continue;
        pair(in_b, i, in_a, free_b[next].second);
        ++next;
    }
}

void match(const DiffTable& a, const DiffTable& b, DiffPairs* p) {
    p->in_b.assign(a.entries.size(), -1);
    p->in_a.assign(b.entries.size(), -1);
    pair_by(a, p->in_b, b, p->in_a, [](const DiffEntry& x) -> std::optional<Key> {
        return Key{x.type, x.handle, x.label};
    });
    pair_by(a, p->in_b, b, p->in_a, [](const DiffEntry& x) -> std::optional<Key> {
        if (x.label.empty()) return std::nullopt;
        return Key{x.type, -1, x.label};
    });
    pair_by(a, p->in_b, b, p->in_a, [](const DiffEntry& x) -> std::optional<Key> {
        return Key{x.type, x.handle, ""};
    });
    // What is left of a type that names no place pairs up in order.
    pair_by(a, p->in_b, b, p->in_a, [](const DiffEntry& x) -> std::optional<Key> {
        if (labels_of(x.type)) return std::nullopt;
        return Key{x.type, -1, ""};
    });
}

// The names of `from` that `in` lacks, in order.
std::vector<std::string> names_missing(const std::vector<std::string>& from,
                                       const std::vector<std::string>& in) {
    std::vector<std::string> out;
    for (const std::string& n : from)
        if (std::find(in.begin(), in.end(), n) == in.end()) out.push_back(n);
    return out;
}

// The fields of a pair by name, in the order the names first come (A's,
// then B's).
struct SameName {
    const std::string* name;
    std::vector<const DecodedField*> a, b;
};

void group(const DecodedStructure& s, bool in_a, std::unordered_map<std::string_view, size_t>* at,
           std::vector<SameName>* names) {
    for (const DecodedField& f : s.fields) {
        const auto [it, first] = at->emplace(f.name, names->size());
        if (first) names->push_back({&f.name, {}, {}});
        SameName& same = (*names)[it->second];
        (in_a ? same.a : same.b).push_back(&f);
    }
}

// True when the two fields hold one value, compared as decoded (without
// their text); a false answer is settled on the text.
bool same_value(const DecodedField& x, const DecodedField& y) {
    if (x.kind != y.kind || x.unit != y.unit || x.hex_digits != y.hex_digits || x.raw != y.raw ||
        x.text != y.text)
        return false;
    switch (x.kind) {
    case ValueKind::text: return x.text == y.text;
    case ValueKind::number:
    case ValueKind::flag:
    case ValueKind::handle: return x.number == y.number;
    case ValueKind::signed_number: return x.signed_number == y.signed_number;
    case ValueKind::names:
    case ValueKind::handles: return x.names == y.names;
    case ValueKind::none: return true;
    }
    return false;
}

const DiffEntry* target(const std::map<uint16_t, const DiffEntry*>& side, uint64_t handle) {
    const auto it = side.find(uint16_t(handle));
    return it == side.end() ? nullptr : it->second;
}

std::string target_text(const DiffEntry* s) {
    return s ? "type " + std::to_string(s->type) + ", " + s->name : "no structure";
}

// Two handle fields by the structures they name. Unchanged when the number
// is kept and names a pair, or no structure on either side (a type left out
// by -t); a number following its pair is a change marked renumbered. Targets of different types are said
// on each side; a kept number whose old target moved or went says where.
void compare_handles(const std::string& name, const DecodedField& x, const DecodedField& y,
                     const DiffPairs& t, std::vector<FieldChange>* out) {
    const DiffEntry* was = target(t.by_handle_a, x.number);
    const DiffEntry* is = target(t.by_handle_b, y.number);
    const auto it = t.renumbered.find(uint16_t(x.number));
    const bool paired = was && it != t.renumbered.end();
    if (x.number == y.number && (paired ? it->second == y.number : !was && !is)) return;
    FieldChange c{name, value_text(x), value_text(y), {}, {}};
    c.old_field = x;
    c.new_field = y;
    c.renumbered = paired && it->second == y.number;
    if ((was ? was->type : -1) != (is ? is->type : -1)) {
        *c.old_value += " (" + target_text(was) + ")";
        *c.new_value += " (" + target_text(is) + ")";
    }
    if (*c.old_value == *c.new_value) {
        if (paired) {
            DecodedField moved = x;
            moved.number = it->second;
            *c.old_value += " (now " + value_text(moved) + ")";
        } else {
            *c.old_value += " (now removed)";
        }
    }
    out->push_back(std::move(c));
}

// Field x of A against field y of B (either may be missing).
void compare_field(const std::string& name, const DecodedField* x, const DecodedField* y,
                   const DiffPairs& targets, std::vector<FieldChange>* out) {
    if (x && y && x->kind == ValueKind::handle && y->kind == ValueKind::handle)
        return compare_handles(name, *x, *y, targets, out);
    if (x && y && same_value(*x, *y)) return;
    std::optional<std::string> was, is;
    if (x) was = value_text(*x);
    if (y) is = value_text(*y);
    if (was == is) return;
    FieldChange c{name, was, is, {}, {}};
    if (x) c.old_field = *x;
    if (y) c.new_field = *y;
    if (x && y && x->kind == y->kind &&
        (x->kind == ValueKind::names || x->kind == ValueKind::handles)) {
        c.added = names_missing(y->names, x->names);
        c.removed = names_missing(x->names, y->names);
    }
    out->push_back(std::move(c));
}

// The k-th field of each name in A against the k-th of that name in B.
// The changes of a pair, into *out (empty).
void compare_fields(const DecodedStructure& a, smbios::Version va, const DecodedStructure& b,
                    smbios::Version vb, const DiffPairs& targets, size_t* budget,
                    std::vector<FieldChange>* out) {
    // Most pairs list the same fields in the same order: then each field
    // pairs with the one at its place.
    const bool in_order = a.fields.size() == b.fields.size() &&
        std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(),
                   [](const DecodedField& x, const DecodedField& y) { return x.name == y.name; });
    if (in_order) {
        for (size_t i = 0; i < a.fields.size(); ++i)
            if (!whole_structure(a.fields[i].name))
                compare_field(a.fields[i].name, &a.fields[i], &b.fields[i], targets, out);
    } else {
        std::unordered_map<std::string_view, size_t> at;
        std::vector<SameName> names;
        group(a, true, &at, &names);
        group(b, false, &at, &names);
        for (const SameName& n : names) {
            if (whole_structure(*n.name)) continue;
            for (size_t k = 0; k < std::max(n.a.size(), n.b.size()); ++k)
                compare_field(*n.name, k < n.a.size() ? n.a[k] : nullptr,
                              k < n.b.size() ? n.b[k] : nullptr, targets, out);
        }
    }
    if (a.length != b.length) {
        FieldChange c{"Length", std::to_string(a.length), std::to_string(b.length), {}, {}};
        c.old_field = number_field(a.length);
        c.new_field = number_field(b.length);
        out->push_back(std::move(c));
    }
    // Strings that no changed field shows: those no field names, or OEM data.
    const size_t n = std::max(a.strings.size(), b.strings.size());
    for (size_t i = 0; i < n; ++i) {
        const std::optional<std::string> was =
            i < a.strings.size() ? std::optional<std::string>(a.strings[i]) : std::nullopt;
        const std::optional<std::string> is =
            i < b.strings.size() ? std::optional<std::string>(b.strings[i]) : std::nullopt;
        if (was == is) continue;
        // Shown when a changed field has this string as its new value, or, for a
        // string gone, as its old one.
        bool shown = false;
        for (const FieldChange& c : *out)
            shown = shown || (is ? c.new_value == is : c.old_value == was);
        if (shown) continue;
        FieldChange c{"String " + std::to_string(i + 1), was, is, {}, {}};
        c.old_field = text_field(was);
        c.new_field = text_field(is);
        out->push_back(std::move(c));
    }
    add_byte_changes(a, va, b, vb, budget, out);
}

StructureDiff entry(StructureChange change, const DiffEntry& s) {
    StructureDiff d;
    d.change = change;
    d.type = s.type;
    d.name = s.name;
    d.label = s.label;
    if (change == StructureChange::added) d.new_handle = s.handle;
    else d.old_handle = s.handle;
    return d;
}

std::string version_text(const DiffTable& t) {
    return std::to_string(t.major) + "." + std::to_string(t.minor);
}

smbios::Version version_of(const DiffTable& t) { return smbios::table_version(t.major, t.minor); }

}  // namespace

DecodedField number_field(uint64_t n, uint8_t hex_digits) {
    DecodedField f;
    f.kind = ValueKind::number;
    f.number = n;
    f.hex_digits = hex_digits;
    return f;
}

DecodedField text_field(const std::string& text) {
    DecodedField f;
    f.kind = ValueKind::text;
    f.text = text;
    return f;
}

std::optional<DecodedField> text_field(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return text_field(*text);
}

std::string structure_label(const DecodedStructure& s) {
    const LabelFields* l = labels_of(s.type);
    if (!l) return "";
    std::string out;
    for (const char* name : l->fields) {
        if (!name) continue;
        const DecodedField* f = field_named(s, name);
        if (!f || f->kind != ValueKind::text || f->text.empty()) continue;
        out += (out.empty() ? "" : " / ") + f->text;
    }
    return out;
}

std::vector<FieldChange> header_changes(const DiffTable& a, const DiffTable& b) {
    // Versions compare by the one rule: 2.31 and 2.3 are one version.
    const smbios::Version va = version_of(a), vb = version_of(b);
    if (va.major == vb.major && va.minor == vb.minor) return {};
    FieldChange c{"SMBIOS Version", version_text(a), version_text(b), {}, {}};
    c.old_field = text_field(*c.old_value);
    c.new_field = text_field(*c.new_value);
    return {std::move(c)};
}

DiffPairs pair_structures(const DiffTable& a, const DiffTable& b) {
    DiffPairs p;
    match(a, b, &p);
    for (const DiffEntry& s : a.entries) p.by_handle_a.emplace(s.handle, &s);
    for (const DiffEntry& s : b.entries) p.by_handle_b.emplace(s.handle, &s);
    for (size_t i = 0; i < a.entries.size(); ++i)
        if (p.in_b[i] >= 0) p.renumbered[a.entries[i].handle] = b.entries[size_t(p.in_b[i])].handle;
    return p;
}

void walk_diff(const DiffTable& a, const DiffTable& b, const DiffPairs& pairs, DiffKinds kinds,
               const std::function<void(const StructureDiff&)>& each) {
    const smbios::Version va = version_of(a), vb = version_of(b);
    size_t budget = kRedecodeBudget;
    std::vector<FieldChange> fields;  // one buffer for every pair's changes
    for (size_t i = 0; i < a.entries.size(); ++i) {
        const DiffEntry& s = a.entries[i];
        if (pairs.in_b[i] < 0) {
            if (kinds.removed) each(entry(StructureChange::removed, s));
            continue;
        }
        if (!kinds.changed) continue;
        const size_t j = size_t(pairs.in_b[i]);
        fields.clear();
        compare_fields(a.structure(i), va, b.structure(j), vb, pairs, &budget, &fields);
        if (fields.empty() && s.handle == b.entries[j].handle) continue;
        StructureDiff c = entry(StructureChange::changed, s);
        c.new_handle = b.entries[j].handle;
        c.fields.swap(fields);
        each(c);
        fields.swap(c.fields);
    }
    if (!kinds.added) return;
    for (size_t j = 0; j < b.entries.size(); ++j)
        if (pairs.in_a[j] < 0) each(entry(StructureChange::added, b.entries[j]));
}

TableDiff diff_tables(const DecodedTable& a, const DecodedTable& b) {
    const DiffTable ta = index_decoded(a), tb = index_decoded(b);
    TableDiff d;
    d.header = header_changes(ta, tb);
    walk_diff(ta, tb, pair_structures(ta, tb), {},
              [&d](const StructureDiff& s) { d.structures.push_back(s); });
    return d;
}
