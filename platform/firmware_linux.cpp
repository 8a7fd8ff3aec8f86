// The raw SMBIOS blob on Linux, built from the kernel's sysfs copies of the
// entry point and the structure table, in the layout Windows gives it.
#include "platform/firmware.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kHeaderSize = 8;
constexpr long kMaxTable = 0x7FFF0000L;

// Path of one file of the tables folder; false when it does not fit.
bool table_path(const char* name, char (&out)[4096]) {
    const char* dir = std::getenv("SMBIOS_TABLES_DIR");
    if (!dir) dir = "/sys/firmware/dmi/tables";
    const int n = std::snprintf(out, sizeof out, "%s/%s", dir, name);
    return n > 0 && size_t(n) < sizeof out;
}

// The blob header (Used20CallingMethod, major, minor, DmiRevision) from a
// "_SM_" or "_SM3_" entry point.
bool read_entry_point(uint8_t (&header)[4]) {
    char path[4096];
    if (!table_path("smbios_entry_point", path)) return false;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    uint8_t ep[32] = {};
    const size_t n = std::fread(ep, 1, sizeof ep, f);
    std::fclose(f);
    header[0] = 0;
    if (n >= 0x0B && std::memcmp(ep, "_SM_", 4) == 0) {
        header[1] = ep[0x06];
        header[2] = ep[0x07];
        header[3] = ep[0x0A];
        return true;
    }
    if (n >= 0x0A && std::memcmp(ep, "_SM3_", 5) == 0) {
        header[1] = ep[0x07];
        header[2] = ep[0x08];
        header[3] = ep[0x09];
        return true;
    }
    return false;
}

// Reads the structure table into `out` (its first `room` bytes at most) and
// returns the table's whole size, or -1 when it cannot be read.
long read_table(uint8_t* out, uint32_t room) {
    char path[4096];
    if (!table_path("DMI", path)) return -1;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    uint8_t chunk[4096];
    long total = 0;
    size_t n;
    while (total <= kMaxTable && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (uint64_t(total) < room) {
            const uint64_t left = room - uint64_t(total);
            std::memcpy(out + total, chunk, n < left ? n : size_t(left));
        }
        total += long(n);
    }
    const bool failed = std::ferror(f) != 0 || total > kMaxTable;
    std::fclose(f);
    return failed ? -1 : total;
}

}  // namespace

uint32_t get_system_firmware_table(uint32_t provider, uint32_t table_id,
                                   void* buffer, uint32_t size) {
    uint8_t header[4];
    if (provider != kProviderRSMB || table_id != 0 || !read_entry_point(header)) return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    const bool fill = out && size >= kHeaderSize;
    const long table = fill ? read_table(out + kHeaderSize, size - kHeaderSize) : read_table(nullptr, 0);
    if (table < 0) return 0;
    const uint32_t needed = kHeaderSize + uint32_t(table);
    if (!fill || size < needed) return needed;
    std::memcpy(out, header, sizeof header);
    const uint32_t length = uint32_t(table);
    for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(length >> (8 * i));
    return needed;
}
