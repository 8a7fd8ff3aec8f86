// The system's default language and the platform's locale names.
#pragma once

#include <cstdint>

// The primary language: the low 8 bits of the system's default language
// identifier (0x04 Chinese, 0x11 Japanese, 0x12 Korean, ...).
uint8_t system_language();

// The platform's name for a locale of the language table ("Chinese_China.936",
// "Japanese_Japan.932", "Korean_Korea.949", "C").
const char* native_locale_name(const char* table_name);
