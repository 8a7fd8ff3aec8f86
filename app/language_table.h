// The language table: locale and user-interface font by the primary language.
#pragma once

#include <cstdint>

struct LanguageRow {
    const char* locale;
    const char* font_face;
};

// The row for the low 8 bits of the system's default language identifier.
const LanguageRow& language_row(uint8_t primary_language);
