#include "check/finding.h"

const char* severity_name(Severity s) {
    switch (s) {
    case Severity::note: return "note";
    case Severity::warning: return "warning";
    case Severity::error: return "error";
    }
    return "note";
}

Severity worst(const Findings& findings) {
    Severity w = Severity::note;
    for (const Finding& f : findings)
        if (f.severity > w) w = f.severity;
    return w;
}

std::string join(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (const std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (const std::string_view p : parts) out += p;
    return out;
}
