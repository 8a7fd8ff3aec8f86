// libFuzzer target: arbitrary bytes as a blob, walked as a loaded file and
// as a firmware read of exactly the input; when the input's first byte
// (Used20CallingMethod, which the walk ignores) is 0xFF, also with its table
// placed at the very end of `raw`, a slow case kept to a few inputs. After
// each walk the record must be sound; any read or write outside the record
// is left to the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "engine/smbios_dump.h"

namespace {

SmbiosDump dump;

void require(bool ok) {
    if (!ok) __builtin_trap();
}

void check_ref(StringRef ref) {
    if (!ref || std::strcmp(ref, "(none)") == 0) return;
    const auto* p = reinterpret_cast<const uint8_t*>(ref);
    require(p >= dump.raw && p < dump.raw + kRawSize);
    require(std::memchr(p, 0, size_t(dump.raw + kRawSize - p)) != nullptr);
}

void check() {
    require(dump.cursor >= dump.raw + 8 && dump.cursor <= dump.raw + kRawSize);
    require(dump.table_end <= dump.raw + kRawSize);
    require(dump.cache_count <= 8);
    for (StringRef r : {dump.bios.vendor, dump.bios.version, dump.bios.release_date,
                        dump.system.manufacturer, dump.system.product_name, dump.system.version,
                        dump.system.serial_number, dump.system.sku_number, dump.system.family,
                        dump.board.manufacturer, dump.board.product_name, dump.board.version,
                        dump.board.serial_number, dump.board.asset_tag,
                        dump.board.location_in_chassis, dump.chassis.manufacturer,
                        dump.chassis.version, dump.chassis.serial_number, dump.chassis.asset_tag,
                        dump.chassis.sku_number, dump.processor.socket_designation,
                        dump.processor.manufacturer, dump.processor.version,
                        dump.processor.serial_number, dump.processor.asset_tag,
                        dump.processor.part_number})
        check_ref(r);
    for (const CacheInfo& c : dump.caches) check_ref(c.socket_designation);
}

void walk_held(uint32_t total_length) {
    dump.header = reinterpret_cast<RawSMBIOSData*>(dump.raw);
    dump.total_length = total_length;
    require(dump.walk());
    check();
}

// The input's table after a filler structure whose one long string reaches
// up to it, so that the table's last byte is the last byte of `raw`.
void walk_at_raw_end(const uint8_t* data, size_t size) {
    const size_t table = size - 8;
    const size_t gap = kRawSize - 8 - table;
    if (gap < 8) return;
    dump.init();
    std::memcpy(dump.raw, data, 4);
    const uint32_t length = kRawSize - 8;
    std::memcpy(dump.raw + 4, &length, 4);
    uint8_t* filler = dump.raw + 8;
    filler[0] = 200;
    filler[1] = 4;
    std::memset(filler + 4, 'x', gap - 6);
    std::memcpy(dump.raw + kRawSize - table, data + 8, table);
    walk_held(kRawSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= kRawSize) return 0;
    dump.init();
    std::memcpy(dump.raw, data, size);
    walk_held(kRawSize);
    if (size == 0) return 0;
    dump.init();
    std::memcpy(dump.raw, data, size);
    walk_held(uint32_t(size));
    if (size >= 8 && data[0] == 0xFF) walk_at_raw_end(data, size);
    return 0;
}
