#include "platform/language.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace {

// The locale environment in the C library's order of precedence.
const char* locale_environment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

uint8_t system_language() {
    const char* locale = locale_environment();
    if (std::strncmp(locale, "zh", 2) == 0) return 0x04;
    if (std::strncmp(locale, "ja", 2) == 0) return 0x11;
    if (std::strncmp(locale, "ko", 2) == 0) return 0x12;
    return 0x00;
}

const char* native_locale_name(const char* table_name) {
    static const struct {
        const char* table;
        const char* native;
    } names[] = {
        {"Chinese_China.936", "zh_CN.GBK"},
        {"Japanese_Japan.932", "ja_JP.SJIS"},
        {"Korean_Korea.949", "ko_KR.EUC-KR"},
    };
    for (const auto& n : names)
        if (std::strcmp(table_name, n.table) == 0) return n.native;
    return table_name;
}
