#include "check/check_output.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "decode/output.h"

namespace {

void append_number(std::string* out, unsigned long n) {
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
    out->append(digits, size_t(r.ptr - digits));
}

// Where the finding is: "entry point", "table", or its offset, handle and
// type as far as it has them.
void append_where(std::string* out, const Finding& f) {
    if (f.kind.compare(0, 11, "entry-point") == 0) {
        *out += "entry point";
        return;
    }
    if (f.offset < 0 && f.type < 0) {
        *out += "table";
        return;
    }
    const char* comma = "";
    if (f.offset >= 0) {
        *out += "offset ";
        *out += hex(f.offset, 4);
        comma = ", ";
    }
    if (f.handle >= 0) {
        *out += comma;
        *out += "handle ";
        *out += hex(f.handle, 4);
        comma = ", ";
    }
    if (f.type >= 0) {
        *out += comma;
        *out += "type ";
        append_number(out, f.type);
    }
}

// One finding's line, appended to *out without its line end.
void append_line(std::string* out, const Finding& f) {
    *out += severity_name(f.severity);
    *out += ": ";
    append_where(out, f);
    *out += ": ";
    *out += f.text;
    *out += " [";
    *out += f.kind;
    *out += ']';
}

size_t count(const Findings& findings, Severity s) {
    size_t n = 0;
    for (const Finding& f : findings) n += f.severity == s;
    return n;
}

std::string plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string version_text(const CheckedTable& t) {
    return std::to_string(t.version.major) + "." + std::to_string(t.version.minor);
}

}  // namespace

std::string finding_line(const Finding& f) {
    std::string out;
    append_line(&out, f);
    return out;
}

std::string check_text(const CheckedSource& src, const Findings& findings) {
    const CheckedTable& t = *src.table;
    std::string out = src.name + ": " + src.layout + ", SMBIOS " + version_text(t) + ", " +
                      std::to_string(t.present) + " bytes of table\n";
    for (const Finding& f : findings) {
        append_line(&out, f);
        out += '\n';
    }
    out += plural(count(findings, Severity::error), "error") + ", " +
           plural(count(findings, Severity::warning), "warning") + ", " +
           plural(count(findings, Severity::note), "note") + "\n";
    return out;
}

namespace {

// The JSON is written as it goes, in the layout of nlohmann::json's dump
// with an indent of 2, each string through the decoder's json_string: a
// tree of the document cost more than the check itself.

constexpr size_t kNone = ~size_t(0);

// How the list gives the findings: a group's (one severity, kind and type)
// first kListed in full, and the rest as one entry where the next would
// be: the first of them with "count", how many, and "offsets", where each
// is. Each of the rest links to the next of its group, for that entry.
enum class Entry : uint8_t { full, folded, inside };

struct Folding {
    std::vector<Entry> entry;
    std::vector<size_t> next;  // a folded finding's next in its group; kNone at the last
};

Folding fold(const Findings& findings) {
    using Group = std::tuple<Severity, std::string_view, int>;
    struct Seen {
        size_t count = 0;
        size_t last = kNone;  // the group's last folded finding
    };
    std::map<Group, Seen> seen;
    Folding out{std::vector<Entry>(findings.size(), Entry::full),
                std::vector<size_t>(findings.size(), kNone)};
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        Seen& g = seen[Group{f.severity, f.kind, f.type}];
        if (++g.count <= kListed) continue;
        out.entry[i] = g.last == kNone ? Entry::folded : Entry::inside;
        if (g.last != kNone) out.next[g.last] = i;
        g.last = i;
    }
    return out;
}

void append_place(std::string* out, long value) {
    if (value < 0) *out += "null";
    else append_number(out, static_cast<unsigned long>(value));
}

// `"key": ` at the indent of `spaces`.
void append_key(std::string* out, int spaces, const char* key) {
    out->append(size_t(spaces), ' ');
    *out += '"';
    *out += key;
    *out += "\": ";
}

void append_finding(std::string* out, const Findings& findings, const Folding& folding,
                    size_t i) {
    const Finding& f = findings[i];
    *out += "    {\n";
    append_key(out, 6, "severity");
    json_string(severity_name(f.severity), out);
    *out += ",\n";
    append_key(out, 6, "kind");
    json_string(f.kind, out);
    *out += ",\n";
    append_key(out, 6, "offset");
    append_place(out, f.offset);
    *out += ",\n";
    append_key(out, 6, "handle");
    append_place(out, f.handle);
    *out += ",\n";
    append_key(out, 6, "type");
    append_place(out, f.type);
    *out += ",\n";
    append_key(out, 6, "text");
    json_string(f.text, out);
    if (folding.entry[i] == Entry::folded) {
        size_t n = 0;
        for (size_t j = i; j != kNone; j = folding.next[j]) ++n;
        *out += ",\n";
        append_key(out, 6, "count");
        append_number(out, n);
        *out += ",\n";
        append_key(out, 6, "offsets");
        *out += "[";
        for (size_t j = i; j != kNone; j = folding.next[j]) {
            *out += j == i ? "\n        " : ",\n        ";
            append_place(out, findings[j].offset);
        }
        *out += "\n      ]";
    }
    *out += "\n    }";
}

void append_findings(std::string* out, const Findings& findings) {
    const Folding folding = fold(findings);
    bool first = true;
    for (size_t i = 0; i < findings.size(); ++i) {
        if (folding.entry[i] == Entry::inside) continue;
        *out += first ? "\n" : ",\n";
        append_finding(out, findings, folding, i);
        first = false;
    }
    *out += first ? "]" : "\n  ]";
}

}  // namespace

std::string check_json(const CheckedSource& src, const Findings& findings) {
    std::string out = "{\n";
    append_key(&out, 2, "schema_version");
    append_number(&out, kCheckSchemaVersion);
    out += ",\n";
    append_key(&out, 2, "source");
    json_string(src.name, &out);
    out += ",\n";
    append_key(&out, 2, "layout");
    json_string(src.layout, &out);
    out += ",\n";
    append_key(&out, 2, "version");
    json_string(version_text(*src.table), &out);
    out += ",\n";
    append_key(&out, 2, "table_bytes");
    append_number(&out, src.table->present);
    out += ",\n";
    append_key(&out, 2, "findings");
    out += '[';
    append_findings(&out, findings);
    const Severity counted[] = {Severity::error, Severity::warning, Severity::note};
    const char* const keys[] = {"errors", "warnings", "notes"};
    for (int i = 0; i < 3; ++i) {
        out += ",\n";
        append_key(&out, 2, keys[i]);
        append_number(&out, count(findings, counted[i]));
    }
    out += "\n}\n";
    return out;
}
