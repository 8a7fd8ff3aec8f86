// Filling the record from the firmware or a blob file, and saving its blob.
#include <sys/stat.h>

#include <cstdio>

#include "engine/smbios_dump.h"
#include "platform/file_write.h"
#include "platform/firmware.h"

namespace {

constexpr long kMaxFileSize = kRawSize - 1;

bool is_regular_file(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFREG;
}

// The file's size by seeking to its end; -1 when that fails.
long file_size(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

}  // namespace

bool SmbiosDump::read_firmware() {
    header = nullptr;
    clear();
    const uint32_t size = get_system_firmware_table(kProviderRSMB, 0, nullptr, 0);
    if (size == 0) return false;
    if (size > kRawSize) {
        total_length = 0;
        return false;
    }
    total_length = size;
    const uint32_t got = get_system_firmware_table(kProviderRSMB, 0, raw, total_length);
    if (got == 0 || got > total_length) {
        total_length = 0;
        return false;
    }
    header = reinterpret_cast<RawSMBIOSData*>(raw);
    return walk();
}

bool SmbiosDump::load_file(const char* path) {
    if (!path || !is_regular_file(path)) return false;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    const long size = file_size(f);
    if (size < 0 || size > kMaxFileSize) {
        std::fclose(f);
        return false;
    }
    header = nullptr;
    clear();
    std::fread(raw, 1, sizeof raw, f);
    std::fclose(f);
    header = reinterpret_cast<RawSMBIOSData*>(raw);
    total_length = kRawSize;
    return walk();
}

bool SmbiosDump::save_file(const char* path) const {
    if (!header || !path) return false;
    return write_file_replacing(path, raw, total_length);
}
