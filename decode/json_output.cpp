// JSON: the document's layout is written here, one structure at a time, so
// that a table of any size streams without a tree of it in memory; every
// string goes through nlohmann::json, whose escaping of the table's texts
// (which may hold any byte) is the reason for the library. Bytes that are
// not UTF-8 are replaced, not refused, so a damaged string never stops the
// document.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "decode/buffered_out.h"
#include "decode/output.h"

namespace {

// The bytes JSON cannot take as they are between quotes: control
// characters, the quote, the backslash, and every byte past ASCII (which
// must be checked as UTF-8).
struct EscapeTable {
    bool escape[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 256; ++c) escape[c] = c < 0x20 || c >= 0x7F || c == '"' || c == '\\';
    }
};
constexpr EscapeTable kEscape;

// Whether any byte of the 8 in `x` is one that kEscape marks: a byte past
// ASCII (bit 7), under 0x20, 0x7F, the quote or the backslash; the classic
// "has a zero byte" test, (v - 0x01..) & ~v & 0x80.., on `x` shifted so that
// each of those bytes becomes zero or borrows.
bool escape_in(uint64_t x) {
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    auto zero_in = [](uint64_t v) { return (v - ones) & ~v & high; };
    return ((x & high) | ((x - ones * 0x20) & ~x & high) | zero_in(x ^ (ones * 0x7F)) |
            zero_in(x ^ (ones * '"')) | zero_in(x ^ (ones * '\\'))) != 0;
}

// Copies `s` to `to` while checking that JSON takes it as it is, as
// nearly every table string is: eight bytes a step, the last step over the
// string's last eight bytes; a string under eight bytes a look-up a byte.
// False, with `to` half written, when it does not.
bool copy_plain(const std::string& s, char* to) {
    const char* p = s.data();
    const size_t n = s.size();
    if (n < 8) {
        bool escape = false;
        for (size_t i = 0; i < n; ++i) {
            escape |= kEscape.escape[static_cast<unsigned char>(p[i])];
            to[i] = p[i];
        }
        return !escape;
    }
    uint64_t x;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&x, p + i, 8);
        if (escape_in(x)) return false;
        std::memcpy(to + i, &x, 8);
    }
    std::memcpy(&x, p + n - 8, 8);
    std::memcpy(to + n - 8, &x, 8);
    return !escape_in(x);
}

// The library's writer of a string, made once per thread: a json value, a
// serializer and its output made anew for every string that needs escaping
// cost more than the escaping itself.
class Escaper {
public:
    Escaper()
        : writer_(nlohmann::detail::output_adapter<char>(text_), ' ',
                  nlohmann::json::error_handler_t::replace) {}

    // `s` in quotes, as dump(-1, ' ', false, replace) writes it.
    const std::string& quoted(const std::string& s) {
        value_.get_ref<std::string&>().assign(s);
        text_.clear();
        writer_.dump(value_, false, false, 0);
        return text_;
    }

private:
    std::string text_;
    nlohmann::json value_ = std::string();
    nlohmann::detail::serializer<nlohmann::json> writer_;
};

// The string in quotes, straight into the buffer; one that JSON must escape
// (or too long for the buffer) through the library.
void append_string(BufferedOut& out, const std::string& s) {
    if (char* to = out.room(s.size() + 2)) {
        *to = '"';
        if (copy_plain(s, to + 1)) {
            to[s.size() + 1] = '"';
            out.wrote(s.size() + 2);
            return;
        }
    }
    thread_local Escaper escaper;
    out += escaper.quoted(s);
}

template <typename T>
void append_number(BufferedOut& out, T n) {
    char b[24];
    const std::to_chars_result r = std::to_chars(b, b + sizeof b, n);
    out.put(b, size_t(r.ptr - b));
}

void append_signed(BufferedOut& out, int64_t n) { append_number(out, n); }

// `"key": `
void append_key(BufferedOut& out, const char* key) {
    out += '"';
    out += key;
    out += "\": ";
}

void append_strings(BufferedOut& out, const std::vector<std::string>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        append_string(out, list[i]);
    }
    out += ']';
}

// The number n * 10^-decimals as JSON writes a number: -1275 and 1 give
// -127.5.
void append_fixed(BufferedOut& out, int64_t n, int decimals) {
    if (decimals == 0) return append_signed(out, n);
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const uint64_t magnitude = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    if (n < 0) out += '-';
    append_number(out, magnitude / scale);
    char digits[24];
    uint64_t fraction = magnitude % scale;
    for (int i = decimals; i-- > 0; fraction /= 10) digits[i] = char('0' + fraction % 10);
    out += '.';
    out.put(digits, size_t(decimals));
}

// Whether the field has no value: a missing string, a marker in place of
// the value, or an enumeration's value that DSP0134 does not name.
bool is_null(const DecodedField& f) {
    return f.kind == ValueKind::none || (f.kind == ValueKind::number && f.undefined);
}

void append_value(BufferedOut& out, const DecodedField& f) {
    if (is_null(f)) {
        out += "null";
        return;
    }
    switch (f.kind) {
    case ValueKind::text: append_string(out, f.text); return;
    case ValueKind::number:
        if (f.hex_digits) {
            std::string hex;
            append_hex(&hex, f.number, f.hex_digits);
            append_string(out, hex);
        } else {
            append_number(out, f.number);
        }
        return;
    case ValueKind::signed_number: append_fixed(out, f.signed_number, f.decimals); return;
    case ValueKind::flag: out += f.number ? "true" : "false"; return;
    case ValueKind::names: append_strings(out, f.names); return;
    case ValueKind::handle: append_number(out, f.number); return;
    case ValueKind::handles:
        out += '[';
        for (size_t i = 0; i < f.handles.size(); ++i) {
            if (i) out += ", ";
            append_number(out, f.handles[i]);
        }
        out += ']';
        return;
    case ValueKind::none: return;
    }
}

// The power of 1024 that a size unit stands for; -1 for other units.
int size_power(const char* unit) {
    static const char* const kUnits[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(unit, kUnits[i]) == 0) return i;
    return -1;
}

// n * 1024^power: add_size picks the largest unit that divides the byte
// count, and the other sizes are in bytes, so the product fits.
void append_bytes(BufferedOut& out, uint64_t n, int power) {
    append_number(out, n << (10 * power));
}

bool digits(std::string_view s, size_t at, size_t n) {
    for (size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int number_at(std::string_view s, size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// The date `text` holds as yyyy-mm-dd, or false when its stored form is
// none that gives one: mm/dd/yyyy, mm/dd/yy (19yy) where `form` allows it,
// or yyyy-mm-dd itself.
bool iso_date(std::string_view text, DateForm form, char (&out)[11]) {
    int year, month, day;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(text, 0, 4) &&
        digits(text, 5, 2) && digits(text, 8, 2)) {
        year = number_at(text, 0, 4);
        month = number_at(text, 5, 2);
        day = number_at(text, 8, 2);
    } else if ((text.size() == 10 || (text.size() == 8 && form == DateForm::two_digit_19)) &&
               text[2] == '/' && text[5] == '/' && digits(text, 0, 2) && digits(text, 3, 2) &&
               digits(text, 6, text.size() - 6)) {
        month = number_at(text, 0, 2);
        day = number_at(text, 3, 2);
        year = number_at(text, 6, text.size() - 6);
        if (text.size() == 8) year += 1900;
    } else {
        return false;
    }
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)))
        return false;
    const int parts[] = {year / 100, year % 100, -1, month, -1, day};
    char* p = out;
    for (const int part : parts) {
        if (part < 0) {
            *p++ = '-';
            continue;
        }
        *p++ = char('0' + part / 10);
        *p++ = char('0' + part % 10);
    }
    *p = '\0';
    return true;
}

void append_field(BufferedOut& out, const DecodedField& f) {
    out += "{\"name\": ";
    append_string(out, f.name);
    out += ", \"value\": ";
    append_value(out, f);
    const bool null = is_null(f);
    if (null || (f.kind != ValueKind::text && !f.text.empty())) {
        out += ", \"text\": ";
        append_string(out, null ? value_text(f) : f.text);
    }
    if (f.kind == ValueKind::handle) out += ", \"kind\": \"handle\"";
    if (f.kind == ValueKind::handles) out += ", \"kind\": \"handles\"";
    if (f.unit) {
        out += ", \"unit\": ";
        append_string(out, f.unit);
        const int power = null ? -1 : size_power(f.unit);
        if (power >= 0) {
            out += ", \"bytes\": ";
            append_bytes(out, f.number, power);
        }
    }
    char date[11];
    if (f.date != DateForm::none && f.kind == ValueKind::text && iso_date(f.text, f.date, date)) {
        out += ", \"date\": \"";
        out.put(date, 10);
        out += '"';
    }
    // An undefined enumeration's number is its stored value.
    if (f.raw || (null && f.kind == ValueKind::number)) {
        out += ", \"raw\": ";
        append_number(out, f.raw ? *f.raw : f.number);
    }
    out += '}';
}

void append_nullable(BufferedOut& out, int n) {
    if (n < 0) {
        out += "null";
    } else {
        append_number(out, n);
    }
}

}  // namespace

void json_begin(const DecodedTable& t, std::string* text) {
    BufferedOut out(text);
    out += "{\n  \"schema_version\": ";
    append_number(out, kDecodeSchemaVersion);
    out += ",\n  \"header\": {";
    append_key(out, "calling_method");
    append_number(out, t.calling_method);
    out += ", ";
    append_key(out, "version");
    append_string(out, std::to_string(t.major) + "." + std::to_string(t.minor));
    out += ", ";
    append_key(out, "major");
    append_number(out, t.major);
    out += ", ";
    append_key(out, "minor");
    append_number(out, t.minor);
    out += ", ";
    append_key(out, "dmi_revision");
    append_number(out, t.dmi_revision);
    out += ", ";
    append_key(out, "length");
    append_number(out, t.length);
    out += "},\n  \"structures\": [";
}

void json_structure(const DecodedStructure& s, bool first, std::string* text) {
    BufferedOut out(text);
    out += first ? "\n" : ",\n";
    out += "    {";
    append_key(out, "type");
    append_number(out, s.type);
    out += ", ";
    append_key(out, "handle");
    append_number(out, s.handle);
    out += ", ";
    append_key(out, "name");
    append_string(out, s.name);
    out += ", ";
    append_key(out, "length");
    append_number(out, s.length);
    out += ", ";
    append_key(out, "offset");
    append_number(out, s.offset);
    out += ",\n     \"fields\": [";
    for (size_t i = 0; i < s.fields.size(); ++i) {
        out += i ? ",\n      " : "\n      ";
        append_field(out, s.fields[i]);
    }
    out += s.fields.empty() ? "],\n" : "\n     ],\n";
    out += "     \"strings\": ";
    append_strings(out, s.strings);
    out += '}';
}

void json_value(const DecodedField& f, std::string* out) {
    BufferedOut o(out);
    append_value(o, f);
}

void json_string(const std::string& s, std::string* out) {
    BufferedOut o(out);
    append_string(o, s);
}

void json_end(const DecodedTable& t, std::string* text) {
    BufferedOut out(text);
    out += "\n  ],\n  \"errors\": [";
    for (size_t i = 0; i < t.errors.size(); ++i) {
        const TableError& e = t.errors[i];
        out += i ? ",\n    {" : "\n    {";
        append_key(out, "offset");
        append_number(out, e.offset);
        out += ", ";
        append_key(out, "type");
        append_nullable(out, e.type);
        out += ", ";
        append_key(out, "handle");
        append_nullable(out, e.handle);
        out += ", ";
        append_key(out, "reason");
        append_string(out, e.reason);
        out += ", ";
        append_key(out, "message");
        append_string(out, error_text(e));
        out += '}';
    }
    out += t.errors.empty() ? "]\n}\n" : "\n  ]\n}\n";
}
