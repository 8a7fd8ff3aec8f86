#include "tests/engine/fixture_fields.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>

namespace {

std::string text(StringRef ref) { return ref ? ref : "(null)"; }

std::string number(unsigned long long v) { return std::to_string(v); }

std::string hex16(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%04X", v);
    return b;
}

unsigned le16(const uint8_t* p) { return unsigned(p[0] | p[1] << 8); }

std::string bytes(const uint8_t* p, int n) {
    std::string out;
    char b[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
        out += b;
    }
    return out;
}

using Getter = std::function<std::string(const SmbiosDump&)>;

const std::map<std::string, Getter>& getters() {
    static const std::map<std::string, Getter> g = {
        {"version", [](const SmbiosDump& d) { return number(d.header->SMBIOSMajorVersion) + "." + number(d.header->SMBIOSMinorVersion); }},
        {"bios.handle", [](const SmbiosDump& d) { return hex16(le16(d.bios.formatted + 2)); }},
        {"bios.vendor", [](const SmbiosDump& d) { return text(d.bios.vendor); }},
        {"bios.version", [](const SmbiosDump& d) { return text(d.bios.version); }},
        {"bios.release_date", [](const SmbiosDump& d) { return text(d.bios.release_date); }},
        {"bios.address", [](const SmbiosDump& d) { return hex16(le16(d.bios.formatted + 6)); }},
        {"bios.revision", [](const SmbiosDump& d) { return number(d.bios.formatted[0x14]) + "." + number(d.bios.formatted[0x15]); }},
        {"system.manufacturer", [](const SmbiosDump& d) { return text(d.system.manufacturer); }},
        {"system.product_name", [](const SmbiosDump& d) { return text(d.system.product_name); }},
        {"system.version", [](const SmbiosDump& d) { return text(d.system.version); }},
        {"system.serial_number", [](const SmbiosDump& d) { return text(d.system.serial_number); }},
        {"system.uuid", [](const SmbiosDump& d) { return bytes(d.system.formatted + 8, 16); }},
        {"system.wake_up_type", [](const SmbiosDump& d) { return number(d.system.formatted[0x18]); }},
        {"system.sku_number", [](const SmbiosDump& d) { return text(d.system.sku_number); }},
        {"system.family", [](const SmbiosDump& d) { return text(d.system.family); }},
        {"board.manufacturer", [](const SmbiosDump& d) { return text(d.board.manufacturer); }},
        {"board.product_name", [](const SmbiosDump& d) { return text(d.board.product_name); }},
        {"board.version", [](const SmbiosDump& d) { return text(d.board.version); }},
        {"board.serial_number", [](const SmbiosDump& d) { return text(d.board.serial_number); }},
        {"board.asset_tag", [](const SmbiosDump& d) { return text(d.board.asset_tag); }},
        {"board.location_in_chassis", [](const SmbiosDump& d) { return text(d.board.location_in_chassis); }},
        {"board.chassis_handle", [](const SmbiosDump& d) { return hex16(le16(d.board.formatted + 0x0B)); }},
        {"chassis.handle", [](const SmbiosDump& d) { return hex16(d.chassis.handle); }},
        {"chassis.manufacturer", [](const SmbiosDump& d) { return text(d.chassis.manufacturer); }},
        {"chassis.chassis_type", [](const SmbiosDump& d) { return number(d.chassis.chassis_type); }},
        {"chassis.version", [](const SmbiosDump& d) { return text(d.chassis.version); }},
        {"chassis.serial_number", [](const SmbiosDump& d) { return text(d.chassis.serial_number); }},
        {"chassis.asset_tag", [](const SmbiosDump& d) { return text(d.chassis.asset_tag); }},
        {"chassis.sku_number", [](const SmbiosDump& d) { return text(d.chassis.sku_number); }},
        {"chassis.boot_up_state", [](const SmbiosDump& d) { return number(d.chassis.boot_up_state); }},
        {"chassis.element_count", [](const SmbiosDump& d) { return number(d.chassis.element_count); }},
        {"processor.handle", [](const SmbiosDump& d) { return hex16(le16(d.processor.formatted + 2)); }},
        {"processor.socket_designation", [](const SmbiosDump& d) { return text(d.processor.socket_designation); }},
        {"processor.manufacturer", [](const SmbiosDump& d) { return text(d.processor.manufacturer); }},
        {"processor.id", [](const SmbiosDump& d) { return bytes(d.processor.formatted + 8, 8); }},
        {"processor.version", [](const SmbiosDump& d) { return text(d.processor.version); }},
        {"processor.max_speed", [](const SmbiosDump& d) { return number(le16(d.processor.formatted + 0x14)); }},
        {"processor.current_speed", [](const SmbiosDump& d) { return number(le16(d.processor.formatted + 0x16)); }},
        {"processor.serial_number", [](const SmbiosDump& d) { return text(d.processor.serial_number); }},
        {"processor.asset_tag", [](const SmbiosDump& d) { return text(d.processor.asset_tag); }},
        {"processor.part_number", [](const SmbiosDump& d) { return text(d.processor.part_number); }},
        {"processor.core_count", [](const SmbiosDump& d) { return number(d.processor.formatted[0x23]); }},
        {"processor.thread_count", [](const SmbiosDump& d) { return number(d.processor.formatted[0x25]); }},
        {"processor.core_count2", [](const SmbiosDump& d) { return number(le16(d.processor.formatted + 0x2A)); }},
        {"cache_count", [](const SmbiosDump& d) { return number(d.cache_count); }},
        {"memory_controller.handle", [](const SmbiosDump& d) { return hex16(le16(d.memory_controller.formatted + 2)); }},
        {"memory_controller.slots", [](const SmbiosDump& d) {
             std::string out = number(d.memory_controller.formatted[0x0E]);
             for (int i = 0; i < d.memory_controller.formatted[0x0E]; ++i) out += " " + hex16(d.memory_controller.slot_handles[i]);
             return out;
         }},
        {"memory_controller.enabled_error_correcting", [](const SmbiosDump& d) { return number(d.memory_controller.enabled_error_correcting); }},
        {"memory_module.handle", [](const SmbiosDump& d) { return hex16(le16(d.memory_module.formatted + 2)); }},
        {"memory_module.installed_size", [](const SmbiosDump& d) { return number(d.memory_module.formatted[0x09]); }},
        {"memory_array.handle", [](const SmbiosDump& d) { return hex16(d.memory_array.handle); }},
        {"memory_array.maximum_capacity", [](const SmbiosDump& d) { return number(d.memory_array.maximum_capacity); }},
        {"memory_array.device_count", [](const SmbiosDump& d) { return number(d.memory_array.device_count); }},
        {"memory_array.extended_maximum_capacity", [](const SmbiosDump& d) { return number(d.memory_array.extended_maximum_capacity); }},
        {"system_reset.handle", [](const SmbiosDump& d) { return hex16(le16(d.system_reset.formatted + 2)); }},
        {"system_reset.reset_count", [](const SmbiosDump& d) { return number(le16(d.system_reset.formatted + 5)); }},
        {"system_reset.reset_limit", [](const SmbiosDump& d) { return number(le16(d.system_reset.formatted + 7)); }},
    };
    return g;
}

std::string cache_field(const SmbiosDump& d, int i, const std::string& name) {
    const CacheInfo& c = d.caches[i];
    if (name == "socket_designation") return text(c.socket_designation);
    if (name == "handle") return hex16(le16(c.formatted + 2));
    if (name == "level") return number((le16(c.formatted + 5) & 7) + 1);
    if (name == "installed_size") return number(le16(c.formatted + 9));
    return "?" + name;
}

}  // namespace

std::string field(const SmbiosDump& d, const std::string& key) {
    if (key.compare(0, 5, "cache") == 0 && key.size() > 6 && key[6] == '.')
        return cache_field(d, key[5] - '0', key.substr(7));
    const auto it = getters().find(key);
    return it == getters().end() ? "?" + key : it->second(d);
}

std::string fixture_folder(const FixtureCase& c) { return std::string(FIXTURES_DIR) + "/" + c.name; }

std::string fixture_test_name(const testing::TestParamInfo<FixtureCase>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

void expect_fields(const SmbiosDump& d, const Fields& fields) {
    for (const auto& f : fields) EXPECT_EQ(field(d, f.first), f.second) << f.first;
    EXPECT_EQ(d.cursor, d.table_end - 1);
}
