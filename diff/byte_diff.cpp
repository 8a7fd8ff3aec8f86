// Bytes against the fields the decoder reads from them.
#include "diff/byte_diff.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "decode/decoder.h"
#include "smbios/structure_view.h"

namespace {

using Names = std::set<std::string>;

// Fields that stand for the whole structure rather than for its bytes.
bool whole_structure(const std::string& name) { return name == "Header and Data" || name == "Strings"; }

// Fields as compared: each name with its value's text, sorted.
using FieldTexts = std::vector<std::pair<std::string, std::string>>;

FieldTexts field_texts(const std::vector<DecodedField>& fields) {
    FieldTexts t;
    for (const DecodedField& f : fields) t.emplace_back(f.name, value_text(f));
    std::sort(t.begin(), t.end());
    return t;
}

// Adds to *out the names of the fields of `side` that `other` lacks, the
// k-th of a name and value against the k-th.
void unmatched(const FieldTexts& side, const FieldTexts& other, Names* out) {
    FieldTexts rest;
    std::set_difference(side.begin(), side.end(), other.begin(), other.end(),
                        std::back_inserter(rest));
    for (const auto& f : rest)
        if (!whole_structure(f.first)) out->insert(f.first);
}

// One side of a pair as copies of it are decoded again: the structure
// stored once more (formatted area, strings, the final NUL), the fields of
// the latest copy, in memory that each copy reuses, and the side's own
// fields' texts, each made only when a copy reads that field otherwise.
// Most copies list the same fields in the same order, and most of their
// fields are equal member by member.
struct Side {
    Side(const DecodedStructure& s, smbios::Version version)
        : s(s), version(version), bytes_only(decodes_bytes_only(s.type)) {}
    const DecodedStructure& s;
    smbios::Version version;
    bool bytes_only;  // no copy moves a field: the fields stand for the whole structure
    std::vector<uint8_t> bytes;     // empty until the first copy
    std::vector<size_t> string_at;  // where each string starts in `bytes`
    StructureView view;             // of `bytes`: a byte set otherwise moves none of it
    bool viewed = false;
    std::vector<uint8_t> other;     // a copy with one string set otherwise
    std::vector<DecodedField> copy;
    std::vector<std::optional<std::string>> texts;  // by field
    FieldTexts sorted;                              // every field's, for a copy listing others
    std::string text;                               // a copy's field's text
};

bool view_of(const std::vector<uint8_t>& bytes, StructureView* view) {
    TableCursor cursor = table_cursor(bytes.data(), bytes.size());
    cursor.past_end = true;
    return next_structure(&cursor, view);
}

const std::vector<uint8_t>& stored(Side* side) {
    if (!side->bytes.empty()) return side->bytes;
    std::vector<uint8_t>& b = side->bytes;
    b = side->s.formatted;
    for (const std::string& text : side->s.strings) {
        side->string_at.push_back(b.size());
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
    }
    if (side->s.strings.empty()) b.push_back(0);
    b.push_back(0);
    side->viewed = view_of(b, &side->view);
    side->copy.reserve(side->s.fields.size());
    return b;
}

const std::string& text_of(Side* side, size_t i) {
    if (side->texts.empty()) side->texts.resize(side->s.fields.size());
    if (!side->texts[i]) side->texts[i] = value_text(side->s.fields[i]);
    return *side->texts[i];
}

// Member by member equal fields give equal texts.
bool same_members(const DecodedField& x, const DecodedField& y) {
    return x.kind == y.kind && x.unit == y.unit && x.hex_digits == y.hex_digits && x.raw == y.raw &&
        x.number == y.number && x.signed_number == y.signed_number && x.text == y.text &&
        x.names == y.names;
}

bool same_names(const std::vector<DecodedField>& x, const std::vector<DecodedField>& y) {
    return x.size() == y.size() &&
        std::equal(x.begin(), x.end(), y.begin(),
                   [](const DecodedField& f, const DecodedField& g) { return f.name == g.name; });
}

// Whether another field of the side has field i's name.
bool repeated(const Side& side, size_t i) {
    const std::vector<DecodedField>& f = side.s.fields;
    for (size_t j = 0; j < f.size(); ++j)
        if (j != i && f[j].name == f[i].name) return true;
    return false;
}

// Whether the texts of the fields named `name` differ between the side and
// y (fields at the same places), in any order.
bool texts_differ(Side* side, const std::vector<DecodedField>& y, const std::string& name) {
    std::vector<std::string> x_texts, y_texts;
    for (size_t i = 0; i < y.size(); ++i) {
        if (y[i].name != name) continue;
        x_texts.push_back(text_of(side, i));
        y_texts.push_back(value_text(y[i]));
    }
    std::sort(x_texts.begin(), x_texts.end());
    std::sort(y_texts.begin(), y_texts.end());
    return x_texts != y_texts;
}

// The names of the fields whose values differ between the side and y: a
// name and value of one against the k-th of that name and value of the
// other.
Names moved(Side* side, const std::vector<DecodedField>& y) {
    const std::vector<DecodedField>& x = side->s.fields;
    Names out;
    if (!same_names(x, y)) {
        if (side->sorted.empty()) side->sorted = field_texts(x);
        const FieldTexts other = field_texts(y);
        unmatched(side->sorted, other, &out);
        unmatched(other, side->sorted, &out);
        return out;
    }
    for (size_t i = 0; i < x.size(); ++i) {
        const DecodedField& f = y[i];
        if (same_members(x[i], f) || whole_structure(f.name) || out.count(f.name)) continue;
        if (repeated(*side, i)) {
            if (texts_differ(side, y, f.name)) out.insert(f.name);
            continue;
        }
        side->text.clear();
        append_value_text(&side->text, f);
        if (text_of(side, i) != side->text) out.insert(f.name);
    }
    return out;
}

// The fields that the byte at `at` of the side moves when set to `value`.
Names fields_of(Side* side, size_t at, uint8_t value) {
    std::vector<uint8_t>& bytes = side->bytes;
    if (side->bytes_only) return {};
    stored(side);
    if (!side->viewed) return {};
    const uint8_t was = bytes[at];
    bytes[at] = value;
    decode_fields(side->view, side->version, &side->copy);
    bytes[at] = was;
    return moved(side, side->copy);
}

// The fields that the side's string `i` moves when it is `text`.
Names fields_of_string(Side* side, size_t i, const std::string& text) {
    if (side->bytes_only) return {};
    const std::vector<uint8_t>& bytes = stored(side);
    const auto start = bytes.begin() + std::ptrdiff_t(side->string_at[i]);
    std::vector<uint8_t>& o = side->other;
    o.assign(bytes.begin(), start);
    o.insert(o.end(), text.begin(), text.end());
    o.insert(o.end(), start + std::ptrdiff_t(side->s.strings[i].size()), bytes.end());
    StructureView view;
    if (!view_of(o, &view)) return {};
    decode_fields(view, side->version, &side->copy);
    return moved(side, side->copy);
}

bool any_shown(const Names& names, const Names& shown) {
    for (const std::string& n : names)
        if (shown.count(n)) return true;
    return false;
}

// Hex by the decoder's digits, not printf: a diff of two large tables
// names hundreds of thousands of bytes.
std::string hex_byte(uint8_t v) {
    std::string text;
    append_hex(&text, v, 2);
    return text;
}

// A byte's change, its values as text and as numbers.
FieldChange byte_change(const std::string& name, std::optional<uint8_t> x,
                        std::optional<uint8_t> y, uint8_t hex_digits = 2) {
    FieldChange c{name, std::nullopt, std::nullopt, {}, {}};
    const auto text = [&](uint8_t v) { return hex_digits ? hex_byte(v) : std::to_string(v); };
    if (x) {
        c.old_value = text(*x);
        c.old_field = number_field(*x, hex_digits);
    }
    if (y) {
        c.new_value = text(*y);
        c.new_field = number_field(*y, hex_digits);
    }
    return c;
}

std::string byte_name(size_t at) {
    std::string text = "byte at offset ";
    append_hex(&text, at, 2);
    return text;
}

// Where the changed fields of a pair come from: for each field, the
// differing bits (offset * 8 + bit) and strings (kStringPlace + index)
// that move it alone.
constexpr size_t kStringPlace = 256 * 8;
using Sources = std::map<std::string, std::set<size_t>>;

void add_source(const Names& names, size_t place, Sources* sources) {
    for (const std::string& n : names) (*sources)[n].insert(place);
}

// Whether a bit of the byte at `at` of the side that is the same as in y
// moves a field.
bool other_bits_read(Side* side, size_t at, uint8_t y) {
    const uint8_t x = side->s.formatted[at];
    for (int bit = 0; bit < 8; ++bit)
        if (!((x ^ y) >> bit & 1) && !fields_of(side, at, uint8_t(x ^ (1 << bit))).empty())
            return true;
    return false;
}

// A byte both sides hold: shown by a changed field that its differing bits
// move; else by its bits where those are reserved (the byte's other bits
// are read); else as the whole byte. The byte is charged its eight bits'
// decodings whether or not its same bits need decoding (only to learn
// whether the byte is read), so that the budget ends where it always did.
void compare_byte(Side* a, const DecodedStructure& b, size_t at, const Names& shown,
                  size_t* budget, Sources* sources, std::vector<FieldChange>* out) {
    const uint8_t x = a->s.formatted[at], y = b.formatted[at];
    if (x == y) return;
    if (*budget < 9) {
        out->push_back(byte_change(byte_name(at), x, y));
        return;
    }
    *budget -= 8;
    std::vector<int> reserved;
    bool read = false, unshown = false;
    for (int bit = 0; bit < 8; ++bit) {
        if (!((x ^ y) >> bit & 1)) continue;
        const Names names = fields_of(a, at, uint8_t(x ^ (1 << bit)));
        read = read || !names.empty();
        add_source(names, at * 8 + size_t(bit), sources);
        if (any_shown(names, shown)) continue;
        if (names.empty()) reserved.push_back(bit);
        else unshown = true;
    }
    if (reserved.empty() && !unshown) return;
    if (!unshown && !read) read = other_bits_read(a, at, y);
    // Bits that move nothing alone may move a shown field together.
    if (!unshown && !read) {
        --*budget;
        if (any_shown(fields_of(a, at, y), shown)) return;
    }
    if (unshown || !read) {
        out->push_back(byte_change(byte_name(at), x, y));
        return;
    }
    for (const int bit : reserved)
        out->push_back(byte_change(byte_name(at) + ", bit " + std::to_string(bit),
                                   uint8_t(x >> bit & 1), uint8_t(y >> bit & 1), 0));
}

// The fields that the byte at `at` of the side (a byte the other side
// lacks) moves, each bit recorded as a source.
Names fields_of_byte(Side* side, size_t at, size_t* budget, Sources* sources) {
    const uint8_t value = side->s.formatted[at];
    Names out;
    if (*budget >= 8) {
        *budget -= 8;
        for (int bit = 0; bit < 8; ++bit) {
            const Names names = fields_of(side, at, uint8_t(value ^ (1 << bit)));
            add_source(names, at * 8 + size_t(bit), sources);
            out.insert(names.begin(), names.end());
        }
    }
    // A field may move only when several bits do.
    if (out.empty() && *budget > 0) {
        --*budget;
        out = fields_of(side, at, uint8_t(~value));
    }
    return out;
}

// What decoding a copy of s with one string changed is charged: one
// decoding, and one more for each 16 strings of its set, since a structure
// of many strings (OEM strings, options) decodes a field for each.
size_t string_cost(const DecodedStructure& s) { return 1 + s.strings.size() / 16; }

// The strings that differ: each of a set to b's in turn, and each that
// only one side has changed there.
void add_string_sources(Side* a, Side* b, size_t* budget, Sources* sources) {
    const std::vector<std::string>& sa = a->s.strings;
    const std::vector<std::string>& sb = b->s.strings;
    Side* longer = sa.size() > sb.size() ? a : b;
    const size_t both = std::min(sa.size(), sb.size());
    for (size_t i = 0; i < longer->s.strings.size(); ++i) {
        if (i < both && sa[i] == sb[i]) continue;
        Side* side = i < both ? a : longer;
        const size_t cost = string_cost(side->s);
        if (*budget < cost) break;
        *budget -= cost;
        const std::string text = i < both ? sb[i] : side->s.strings[i] + "?";
        add_source(fields_of_string(side, i, text), kStringPlace + i, sources);
    }
}

// Changed fields that the same differing bits and strings move, and no
// others, read the same bytes (a UUID as read, in another byte order and as
// its bytes): one change, shown by the first, the decoder's main reading,
// with the others as its other forms. A name the structure repeats is left
// alone: its sources are those of all its fields.
void merge_readings(const Sources& sources, std::vector<FieldChange>* changes) {
    if (sources.size() < 2) return;  // no two fields to merge
    std::map<std::string, int> count;
    for (const FieldChange& c : *changes) ++count[c.name];
    std::map<std::set<size_t>, size_t> main;  // sources -> the main reading's place in out
    std::vector<FieldChange> out;
    for (FieldChange& c : *changes) {
        const auto it = sources.find(c.name);
        if (count[c.name] > 1 || it == sources.end()) {
            out.push_back(std::move(c));
            continue;
        }
        const auto [at, first] = main.emplace(it->second, out.size());
        if (first) out.push_back(std::move(c));
        else
            out[at->second].forms.push_back(
                {c.name, c.old_value, c.new_value, std::move(c.old_field), std::move(c.new_field)});
    }
    *changes = std::move(out);
}

}  // namespace

void add_byte_changes(const DecodedStructure& a, smbios::Version va, const DecodedStructure& b,
                      smbios::Version vb, size_t* budget, std::vector<FieldChange>* changes) {
    // Equal bytes and strings: nothing to place, nothing to merge.
    if (a.formatted == b.formatted && a.strings == b.strings) return;
    Names shown;
    for (const FieldChange& c : *changes) shown.insert(c.name);
    Sources sources;
    Side sa(a, va), sb(b, vb);
    const size_t both = std::min(a.formatted.size(), b.formatted.size());
    for (size_t at = smbios::header::kSize; at < both; ++at)
        compare_byte(&sa, b, at, shown, budget, &sources, changes);
    // Bytes of one side only: shown when a field they hold is.
    const bool a_longer = a.formatted.size() > b.formatted.size();
    Side* longer = a_longer ? &sa : &sb;
    for (size_t at = std::max(both, smbios::header::kSize); at < longer->s.formatted.size(); ++at) {
        if (any_shown(fields_of_byte(longer, at, budget, &sources), shown)) continue;
        const std::optional<uint8_t> v = longer->s.formatted[at];
        changes->push_back(byte_change(byte_name(at), a_longer ? v : std::nullopt,
                                       a_longer ? std::nullopt : v));
    }
    add_string_sources(&sa, &sb, budget, &sources);
    // Sources cut short by the budget would merge fields wrongly.
    if (*budget >= 9) merge_readings(sources, changes);
}
