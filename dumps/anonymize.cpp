// Scrubbing identifying values out of a table: collect them, make their
// replacements, then write every occurrence.
#include "dumps/anonymize.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "dumps/hex_text.h"
#include "dumps/host_interface.h"
#include "dumps/named_strings.h"
#include "dumps/pattern_set.h"
#include "dumps/vendor_fields.h"
#include "smbios/definitions.h"
#include "smbios/structure_view.h"

namespace {

namespace d = smbios;

// The string fields that carry one machine's identity.
struct StringField {
    uint8_t type;
    d::Field field;
};

const StringField kIdentityStrings[] = {
    {d::system::kType, d::system::serial_number},
    {d::baseboard::kType, d::baseboard::serial_number},
    {d::baseboard::kType, d::baseboard::asset_tag},
    {d::chassis::kType, d::chassis::serial_number},
    {d::chassis::kType, d::chassis::asset_tag_number},
    {d::processor::kType, d::processor::serial_number},
    {d::processor::kType, d::processor::asset_tag},
    {d::memory_device::kType, d::memory_device::serial_number},
    {d::memory_device::kType, d::memory_device::asset_tag},
    {d::portable_battery::kType, d::portable_battery::serial_number},
    {d::power_supply::kType, d::power_supply::serial_number},
    {d::power_supply::kType, d::power_supply::asset_tag_number},
};

constexpr size_t kUuidSize = 16, kMacSize = 6, kMacMaker = 3;

bool is_ascii_punctuation(uint8_t c) { return c >= 0x20 && c < 0x7F && !std::isalnum(c); }

// One value to scrub and what replaces it.
struct Scrubbed {
    std::string value;
    std::string replacement;
};

// What one walk of the table collects.
struct Found {
    std::set<std::string> identity, other, shown;
    std::set<std::string> uuids, macs;
};

struct Work {
    const KeyedHash& hash;
    ScrubCount* count;
    std::string* err;
    std::vector<Scrubbed> identity;  // replaced inside any string too
    std::map<std::string, std::string, std::less<>> whole;  // string -> replacement
    std::vector<Scrubbed> binary;    // each UUID and MAC in each byte order
    // Where each is looked for, all at once: the identity texts in strings
    // (in either case); the numbers, and the identity texts long enough not
    // to turn up by chance, in formatted areas (as bytes); the numbers
    // written as text in both.
    PatternSet in_strings{true}, in_areas{};
    std::vector<const Scrubbed*> area_values{};  // by their id in in_areas
    WrittenValues written{};
};

// `n` bytes of keyed stream for `value` under `tag`: the first block
// HMAC(tag, block, value), each next one HMAC(tag, block + 1, the block
// before), as HKDF expands a key, so that a long value is hashed once, not
// once per block (a 200 KB string took seconds). The callers go on with the
// next block numbers until the result differs from the value, so that
// nothing is ever "replaced" by itself.
bool stream(Work* w, char tag, const std::string& value, size_t n, uint8_t block, std::string* out) {
    out->clear();
    std::string message(2, '\0');
    message[0] = tag;
    message += value;
    while (out->size() < n) {
        message[1] = char(block++);
        uint8_t h[32];
        if (!w->hash(reinterpret_cast<const uint8_t*>(message.data()), message.size(), h, w->err))
            return false;
        out->append(reinterpret_cast<const char*>(h), std::min<size_t>(32, n - out->size()));
        message.replace(2, std::string::npos, reinterpret_cast<const char*>(h), sizeof h);
    }
    return true;
}

bool text_replacement(Work* w, const std::string& value, std::string* out) {
    for (uint8_t round = 0;; round = uint8_t(round + 16)) {
        std::string h;
        if (!stream(w, 'T', value, value.size(), round, &h)) return false;
        *out = value;
        for (size_t i = 0; i < value.size(); ++i) {
            const uint8_t c = uint8_t(value[i]), r = uint8_t(h[i]);
            if (c >= '0' && c <= '9') (*out)[i] = char('0' + r % 10);
            else if (c >= 'a' && c <= 'z') (*out)[i] = char('a' + r % 26);
            else if (!is_ascii_punctuation(c)) (*out)[i] = char('A' + r % 26);
        }
        if (*out != value) return true;
    }
}

bool all_bytes(const std::string& v, char b) {
    return std::all_of(v.begin(), v.end(), [b](char c) { return c == b; });
}

// `keep` leading bytes stay: a MAC's maker.
bool binary_replacement(Work* w, const std::string& value, size_t keep, std::string* out) {
    for (uint8_t round = 0;; round = uint8_t(round + 16)) {
        if (!stream(w, 'B', value, value.size(), round, out)) return false;
        std::copy(value.begin(), value.begin() + long(keep), out->begin());
        if (*out != value && !all_bytes(*out, '\0') && !all_bytes(*out, '\xFF')) return true;
    }
}

// The UUID with its first three fields (4, 2 and 2 bytes) in the other byte
// order: DSP0134 stores them little-endian, text writes them big-endian.
std::string swapped_uuid(std::string u) {
    std::reverse(u.begin(), u.begin() + 4);
    std::reverse(u.begin() + 4, u.begin() + 6);
    std::reverse(u.begin() + 6, u.begin() + 8);
    return u;
}

std::string reversed(std::string v) {
    std::reverse(v.begin(), v.end());
    return v;
}

void add_text(std::set<std::string>* to, const char* text, ScrubCount* count) {
    if (!text) return;
    if (is_placeholder(text)) {
        if (count) ++count->kept;
        return;
    }
    to->insert(text);
}

void add_number(Found* f, const std::string& bytes) {
    if (all_bytes(bytes, '\0') || all_bytes(bytes, '\xFF')) return;
    if (bytes.size() == kUuidSize) f->uuids.insert(bytes);
    if (bytes.size() == kMacSize) f->macs.insert(bytes);
}

bool oem_list(uint8_t type) {
    return type == d::oem_strings::kType || type == d::system_configuration_options::kType;
}

// The values of one structure.
void collect(const StructureView& s, Vendor vendor, const ScrubOptions& options, Found* f,
             ScrubCount* count) {
    const bool kept_oem = oem_list(s.type) && options.keep_oem;
    std::set<const char*> identity;
    for (const StringField& field : kIdentityStrings) {
        if (field.type != s.type) continue;
        if (const auto text = s.string_at(field.field.offset); text && *text) {
            add_text(&f->identity, *text, count);
            identity.insert(*text);
        }
    }
    const VendorFields v = vendor_fields(vendor, s);
    for (const char* text : v.texts) {
        add_text(&f->identity, text, nullptr);
        identity.insert(text);
    }
    for (const size_t at : v.macs)
        add_number(f, std::string(reinterpret_cast<const char*>(s.formatted + at), kMacSize));
    const HostInterfaceFields host = host_interface_fields(s);
    for (const size_t at : host.uuids)
        add_number(f, std::string(reinterpret_cast<const char*>(s.formatted + at), kUuidSize));
    for (const auto& [at, n] : host.names)
        f->identity.insert(std::string(reinterpret_cast<const char*>(s.formatted + at), n));
    if (s.type == d::system::kType && s.holds(d::system::uuid.offset, d::system::uuid.size))
        add_number(f, std::string(reinterpret_cast<const char*>(s.formatted + d::system::uuid.offset),
                                  d::system::uuid.size));
    const std::vector<bool> named = named_strings(s);
    s.each_string([&](unsigned i, const char* text) {
        if (kept_oem) return;
        for (const std::string& n : written_numbers(text, std::strlen(text))) add_number(f, n);
        if (identity.count(text)) return;
        if (oem_list(s.type)) add_text(&f->identity, text, count);
        else if (!named[i - 1]) add_text(&f->other, text, nullptr);
        else f->shown.insert(text);
    });
}

// The search sets of the values, each value reversed (replace_found says
// why): of two equal as a set compares them, the first added wins, so the
// identity texts go in their order and the numbers before them in an area.
void index_values(Work* w) {
    for (size_t i = 0; i < w->identity.size(); ++i)
        add_pattern(&w->in_strings, reversed(w->identity[i].value), int(i));
    for (const Scrubbed& b : w->binary) {
        add_pattern(&w->in_areas, reversed(b.value), int(w->area_values.size()));
        w->area_values.push_back(&b);
        add_written_value(&w->written, b.value, b.replacement);
    }
    for (const Scrubbed& t : w->identity) {
        if (t.value.size() < kSearchedLength) continue;
        add_pattern(&w->in_areas, reversed(t.value), int(w->area_values.size()));
        w->area_values.push_back(&t);
    }
    link_patterns(&w->in_strings);
    link_patterns(&w->in_areas);
}

bool make_replacements(Work* w, const Found& f) {
    for (const std::string& t : f.identity) {
        Scrubbed s{t, {}};
        if (!text_replacement(w, t, &s.replacement)) return false;
        w->identity.push_back(s);
        w->whole[t] = s.replacement;
    }
    for (const std::string& t : f.other) {
        if (f.identity.count(t) || f.shown.count(t)) continue;
        std::string r;
        if (!text_replacement(w, t, &r)) return false;
        w->whole[t] = r;
    }
    // Longer texts first, so that a text inside another goes with it.
    std::stable_sort(w->identity.begin(), w->identity.end(), [](const Scrubbed& a, const Scrubbed& b) {
        return a.value.size() > b.value.size();
    });
    for (const std::string& u : f.uuids) {
        std::string r;
        if (!binary_replacement(w, u, 0, &r)) return false;
        w->binary.push_back({u, r});
        w->binary.push_back({swapped_uuid(u), swapped_uuid(r)});
    }
    for (const std::string& m : f.macs) {
        std::string r;
        if (!binary_replacement(w, m, kMacMaker, &r)) return false;
        w->binary.push_back({m, r});
        w->binary.push_back({reversed(m), reversed(r)});
    }
    w->count->strings += w->whole.size();
    w->count->numbers += f.uuids.size() + f.macs.size();
    index_values(w);
    return true;
}

char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// `r` in the case of `was`, the character it replaces.
char in_case(char was, char r) {
    const unsigned char c = static_cast<unsigned char>(was);
    return std::islower(c) ? lower(r) : std::isupper(c) ? char(std::toupper(static_cast<unsigned char>(r))) : r;
}

// Writes over p[0, size), from its start, the longest value that starts at
// each place, then goes on past it (in `write`'s way). `set` holds the
// values reversed: its longest text ending at a place of the reversed bytes
// is the longest value starting there, for every place in one pass.
template <class Write>
void replace_found(const PatternSet& set, uint8_t* p, size_t size, Write write) {
    if (set.nodes.size() == 1) return;  // no values to look for
    std::vector<uint8_t> reversed(p, p + size);
    std::reverse(reversed.begin(), reversed.end());
    std::vector<std::pair<size_t, int>> longest(size, {0, -1});  // by start: length, id
    find_patterns(set, reversed.data(), size, [&](size_t start, size_t length, int id) {
        longest[size - start - length] = {length, id};
    });
    for (size_t at = 0; at < size;) {
        const auto [length, id] = longest[at];
        if (id < 0) {
            ++at;
            continue;
        }
        for (size_t i = 0; i < length; ++i) write(id, p + at + i, i);
        at += length;
    }
}

// One string of the table, in place.
void scrub_string(const Work& w, char* text) {
    const size_t n = std::strlen(text);
    const auto whole = w.whole.find(std::string_view(text, n));
    if (whole != w.whole.end()) {
        std::memcpy(text, whole->second.data(), n);
    } else {
        replace_found(w.in_strings, reinterpret_cast<uint8_t*>(text), n, [&](int id, uint8_t* at, size_t i) {
            *at = uint8_t(in_case(char(*at), w.identity[size_t(id)].replacement[i]));
        });
    }
    replace_written(text, n, w.written);
}

// A formatted area past its header, in place.
void scrub_formatted(const Work& w, uint8_t* p, size_t size) {
    replace_found(w.in_areas, p, size, [&](int id, uint8_t* at, size_t i) {
        *at = uint8_t(w.area_values[size_t(id)]->replacement[i]);
    });
    replace_written(reinterpret_cast<char*>(p), size, w.written);
}

// Type 22's SBDS serial number, a 16-bit number used where the serial
// number string is absent; 0 means none.
bool scrub_sbds_serial(Work* w, uint8_t* p) {
    if (p[0] == 0 && p[1] == 0) return true;
    std::string to;
    if (!binary_replacement(w, std::string(reinterpret_cast<char*>(p), 2), 0, &to)) return false;
    std::memcpy(p, to.data(), 2);
    ++w->count->numbers;
    return true;
}

// The copy holds every byte of the file, so what follows the end-of-table
// structure is scrubbed as well: no reader sees it, but it is shared.
TableCursor scrubbed_cursor(uint8_t* table, size_t size) {
    TableCursor c = table_cursor(table, size);
    c.past_end = true;
    return c;
}

bool scrub_structures(Work* w, uint8_t* table, size_t size, const ScrubOptions& options) {
    TableCursor cursor = scrubbed_cursor(table, size);
    StructureView s;
    const d::Field sbds = d::portable_battery::sbds_serial_number;
    while (next_structure(&cursor, &s)) {
        uint8_t* p = table + s.offset;
        if (oem_list(s.type) && options.keep_oem) continue;
        // Host names as a whole, whatever their length; then what the area holds.
        for (const auto& [at, n] : host_interface_fields(s).names) {
            const auto name = w->whole.find(std::string_view(reinterpret_cast<const char*>(p + at), n));
            if (name != w->whole.end()) std::memcpy(p + at, name->second.data(), n);
        }
        scrub_formatted(*w, p + d::header::kSize, s.length - d::header::kSize);
        s.each_string([&](unsigned, const char* text) {
            scrub_string(*w, reinterpret_cast<char*>(table) + (reinterpret_cast<const uint8_t*>(text) - table));
        });
        if (s.type == d::portable_battery::kType && s.holds(sbds.offset, sbds.size) &&
            !scrub_sbds_serial(w, p + sbds.offset))
            return false;
    }
    if (cursor.broken != TableBreak::none) {
        // The broken structure's header stays, so that the copy breaks where
        // the table does and for the same reason.
        const size_t from = cursor.offset + std::min<size_t>(d::header::kSize, size - cursor.offset);
        for (size_t i = from; i < size; ++i) {
            w->count->zeroed += table[i] != 0;
            table[i] = 0;
        }
    }
    return true;
}

}  // namespace

bool scrub_table(uint8_t* table, size_t size, const ScrubOptions& options, const KeyedHash& hash,
                 ScrubCount* count, std::string* err) {
    ScrubCount local;
    Work w{hash, count ? count : &local, err, {}, {}, {}};
    const Vendor vendor = table_vendor(table, size);
    Found found;
    TableCursor cursor = scrubbed_cursor(table, size);
    StructureView s;
    while (next_structure(&cursor, &s)) collect(s, vendor, options, &found, w.count);
    return make_replacements(&w, found) && scrub_structures(&w, table, size, options);
}

bool zero_outside_table(uint8_t* file, size_t size, const DumpContents& c, size_t table_held,
                        size_t* zeroed, std::string* err) {
    constexpr size_t kBlobHeader = 8;
    const size_t head = c.has_entry_point ? c.entry.size
                        : c.layout == DumpLayout::windows_blob ? kBlobHeader : 0;
    const size_t table_end = std::min(size, c.table_offset + table_held);
    *zeroed = 0;
    auto zero = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            *zeroed += file[i] != 0;
            file[i] = 0;
        }
    };
    if (head < c.table_offset) zero(head, std::min(c.table_offset, size));
    zero(table_end, size);
    DumpContents again;
    std::string why;
    if (find_dump_layout(file, size, &again, &why) && again.layout == c.layout &&
        again.table_offset == c.table_offset && again.table_size == c.table_size)
        return true;
    *err = std::string("with the bytes outside its table zeroed, the copy would no longer read as a ") +
           "dump of its layout (" + layout_name(c.layout) + ")" + (why.empty() ? "" : ": " + why) +
           "; nothing was written";
    return false;
}

std::string scrubbed_preamble(const std::string& preamble) {
    static const char* const kLines[] = {"# dmidecode ", "Getting SMBIOS data from ",
                                         "Found SMBIOS entry point", "SMBIOS ", "Table at ",
                                         "Scanning "};
    std::string out;
    size_t at = 0;
    while (at < preamble.size()) {
        size_t end = preamble.find('\n', at);
        end = end == std::string::npos ? preamble.size() : end + 1;
        const std::string line = preamble.substr(at, end - at);
        bool known = line.find(" structures occupying ") != std::string::npos || line == "\n" ||
                     line == "\r\n";
        for (const char* start : kLines) known = known || line.compare(0, std::strlen(start), start) == 0;
        if (known) out += line;
        at = end;
    }
    return out;
}
