#include "tests/report/capture_log.h"

#include "report/log.h"

namespace {

std::vector<std::string>& pieces() {
    static std::vector<std::string> p;
    return p;
}

}  // namespace

void log_append(const char* text) {
    if (text && text[0]) pieces().emplace_back(text);
}

std::vector<std::string> take_log_pieces() {
    std::vector<std::string> taken;
    taken.swap(pieces());
    return taken;
}

std::string log_text() {
    std::string text;
    for (const std::string& p : pieces()) text += p;
    return text;
}
