// Parsed values of a record by name, as text, for table-driven checks
// against an independent decoder's output.
#pragma once

#include <string>

#include "engine/smbios_dump.h"

// `key` names a member and field ("bios.vendor", "processor.max_speed",
// "cache1.socket_designation", ...). Strings give their text, "(null)" when
// absent; numbers are decimal, handles and IDs hexadecimal.
std::string field(const SmbiosDump& d, const std::string& key);
