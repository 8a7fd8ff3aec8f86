// The Windows runtime knows the language table's locale names as they are.
#include "platform/language.h"

#include <windows.h>

uint8_t system_language() { return static_cast<uint8_t>(GetSystemDefaultLangID() & 0xFF); }

const char* native_locale_name(const char* table_name) { return table_name; }
