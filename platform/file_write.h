// Writes a whole file without ever destroying the old one on failure: the data
// goes to a temporary file in the same folder, which then replaces `path`.
#pragma once

#include <cstdint>

// False on any failure; the old file at `path` is then as it was and the
// temporary file is gone.
bool write_file_replacing(const char* path, const void* data, uint32_t size);
