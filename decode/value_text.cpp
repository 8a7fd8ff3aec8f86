#include <charconv>

#include "decode/decoded.h"

namespace {

void append_decimal(std::string* s, uint64_t n) {
    char b[24];
    const std::to_chars_result r = std::to_chars(b, b + sizeof b, n);
    s->append(b, r.ptr);
}

}  // namespace

void append_hex(std::string* s, uint64_t n, int digits) {
    char b[24];
    const std::to_chars_result r = std::to_chars(b, b + sizeof b, n, 16);
    const int size = int(r.ptr - b);
    for (char* p = b; p < r.ptr; ++p)
        if (*p >= 'a') *p = char(*p - 'a' + 'A');
    s->append("0x");
    if (digits > size) s->append(size_t(digits - size), '0');
    s->append(b, size_t(size));
}

void append_value_text(std::string* out, const DecodedField& f) {
    std::string& s = *out;
    if (!f.text.empty() && f.kind != ValueKind::text) {
        s += f.text;
        return;
    }
    switch (f.kind) {
    case ValueKind::text: s += f.text; return;
    case ValueKind::number:
        if (f.hex_digits) {
            append_hex(&s, f.number, f.hex_digits);
        } else {
            append_decimal(&s, f.number);
        }
        break;
    case ValueKind::signed_number: {
        char b[24];
        const std::to_chars_result r = std::to_chars(b, b + sizeof b, f.signed_number);
        s.append(b, r.ptr);
        break;
    }
    case ValueKind::flag: s += f.number ? "Yes" : "No"; return;
    case ValueKind::names:
    case ValueKind::handles:
        if (f.names.empty()) s += "None";
        for (size_t i = 0; i < f.names.size(); ++i) {
            if (i) s += ", ";
            s += f.names[i];
        }
        return;
    case ValueKind::handle: append_hex(&s, f.number, 4); return;
    case ValueKind::none:
        if (!f.raw) {
            s += "Not Specified";
            return;
        }
        s += "<no string ";
        append_decimal(&s, *f.raw);
        s += '>';
        return;
    }
    if (f.unit) {
        s += ' ';
        s += f.unit;
    }
}

std::string value_text(const DecodedField& f) {
    std::string s;
    append_value_text(&s, f);
    return s;
}
