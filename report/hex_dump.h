// The table bytes as a classic hex dump in the log.
#pragma once

#include <cstdint>

// Sixteen bytes per line: "%02X " entries, then the same bytes as characters
// (0x20 to 0x7F as themselves, others as '.'). One log_append per line; a
// count below 1 writes nothing.
void log_hex_dump(const uint8_t* data, int32_t count);
