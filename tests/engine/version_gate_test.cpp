// Every version gate, at the version just below it and at it.
#include <gtest/gtest.h>

#include "engine/parsers.h"
#include "tests/engine/table_builder.h"

namespace {

// A structure of `type` and `length` whose every byte after the header is
// non-zero, so that any copied field shows.
Structure full(uint8_t type, uint8_t length) {
    Structure s(type, length);
    for (size_t i = 4; i < length; ++i) s.formatted[i] = uint8_t(0x80 | i);
    return s;
}

Structure chassis() { return full(3, 0x1C).set(0x13, {2, 3}); }  // SKU at 0x15 + 6
Structure controller() { return full(5, 0x18).set(0x0E, {4}); }

struct GateCase {
    const char* name;
    Structure structure;
    void (*parser)(SmbiosDump&);
    uint8_t minor;  // the gate is "version 2.minor or later"
    bool (*filled)(const SmbiosDump&);
};

const GateCase kGates[] = {
    {"SystemNames", full(1, 0x1B), parse_system, 1,
     [](const SmbiosDump& d) { return d.system.formatted[0x04] != 0; }},
    {"SystemUuid", full(1, 0x1B), parse_system, 2,
     [](const SmbiosDump& d) { return d.system.formatted[0x08] != 0 && d.system.formatted[0x18] != 0; }},
    {"SystemSkuFamily", full(1, 0x1B), parse_system, 5,
     [](const SmbiosDump& d) { return d.system.formatted[0x19] != 0 && d.system.formatted[0x1A] != 0; }},
    {"ChassisIdentity", chassis(), parse_chassis, 0,
     [](const SmbiosDump& d) { return d.chassis.type == 3 && d.chassis.asset_tag_index != 0; }},
    {"ChassisStates", chassis(), parse_chassis, 1,
     [](const SmbiosDump& d) { return d.chassis.boot_up_state != 0 && d.chassis.security_status != 0; }},
    {"ChassisElements", chassis(), parse_chassis, 3,
     [](const SmbiosDump& d) { return d.chassis.oem_defined != 0 && d.chassis.elements[5] != 0; }},
    {"ChassisSku", chassis(), parse_chassis, 7,
     [](const SmbiosDump& d) { return d.chassis.sku_number_index != 0; }},
    {"ProcessorSpan1", full(4, 0x31), parse_processor, 0,
     [](const SmbiosDump& d) { return d.processor.formatted[0x00] == 4 && d.processor.formatted[0x19] != 0; }},
    {"ProcessorCacheHandles", full(4, 0x31), parse_processor, 1,
     [](const SmbiosDump& d) { return d.processor.formatted[0x1A] != 0 && d.processor.formatted[0x1F] != 0; }},
    {"ProcessorSerialTagPart", full(4, 0x31), parse_processor, 3,
     [](const SmbiosDump& d) { return d.processor.formatted[0x20] != 0 && d.processor.formatted[0x22] != 0; }},
    {"ProcessorCores", full(4, 0x31), parse_processor, 5,
     [](const SmbiosDump& d) { return d.processor.formatted[0x23] != 0 && d.processor.formatted[0x27] != 0; }},
    {"ProcessorFamily2", full(4, 0x31), parse_processor, 6,
     [](const SmbiosDump& d) { return d.processor.formatted[0x28] != 0 && d.processor.formatted[0x29] != 0; }},
    {"ProcessorCores2", full(4, 0x31), parse_processor, 7,
     [](const SmbiosDump& d) { return d.processor.formatted[0x2A] != 0 && d.processor.formatted[0x30] != 0; }},
    {"ControllerFields", controller(), parse_memory_controller, 0,
     [](const SmbiosDump& d) { return d.memory_controller.formatted[0] == 5 && d.memory_controller.slot_handles[3] != 0; }},
    {"ControllerEnabledCorrecting", controller(), parse_memory_controller, 1,
     [](const SmbiosDump& d) { return d.memory_controller.enabled_error_correcting != 0; }},
    {"ArrayFields", full(16, 0x17), parse_memory_array, 1,
     [](const SmbiosDump& d) { return d.memory_array.type == 16 && d.memory_array.device_count != 0; }},
    {"ArrayExtendedCapacity", full(16, 0x17), parse_memory_array, 7,
     [](const SmbiosDump& d) { return d.memory_array.extended_maximum_capacity != 0; }},
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class VersionGate : public testing::TestWithParam<GateCase> {};

TEST_P(VersionGate, OpensExactlyAtItsVersion) {
    const GateCase& c = GetParam();
    const std::vector<Structure> t = {c.structure, end_of_table()};
    if (c.minor == 0)
        EXPECT_FALSE(c.filled(*parsed(1, 9, t, c.parser)));
    else
        EXPECT_FALSE(c.filled(*parsed(2, uint8_t(c.minor - 1), t, c.parser)));
    EXPECT_TRUE(c.filled(*parsed(2, c.minor, t, c.parser)));
    EXPECT_TRUE(c.filled(*parsed(3, 0, t, c.parser)));
    EXPECT_FALSE(c.filled(*parsed(0, 255, t, c.parser)));
}

INSTANTIATE_TEST_SUITE_P(Gates, VersionGate, testing::ValuesIn(kGates),
                         [](const testing::TestParamInfo<GateCase>& i) { return i.param.name; });

struct UngatedCase {
    const char* name;
    Structure structure;
    void (*parser)(SmbiosDump&);
    bool (*filled)(const SmbiosDump&);
};

const UngatedCase kUngated[] = {
    {"Bios", full(0, 0x18), parse_bios, [](const SmbiosDump& d) { return d.bios.formatted[0x17] != 0; }},
    {"Board", full(2, 0x11), parse_board, [](const SmbiosDump& d) { return d.board.formatted[0x10] != 0; }},
    {"Module", full(6, 0x0C), parse_memory_module,
     [](const SmbiosDump& d) { return d.memory_module.formatted[0x0B] != 0; }},
    {"Cache", full(7, 0x13), parse_cache, [](const SmbiosDump& d) { return d.caches[0].formatted[0x12] != 0; }},
    {"Reset", full(23, 0x0D), parse_system_reset,
     [](const SmbiosDump& d) { return d.system_reset.formatted[0x0C] != 0; }},
};

void PrintTo(const UngatedCase& c, std::ostream* os) { *os << c.name; }

class Ungated : public testing::TestWithParam<UngatedCase> {};

TEST_P(Ungated, FillsOnAnyVersion) {
    const UngatedCase& c = GetParam();
    EXPECT_TRUE(c.filled(*parsed(0, 0, {c.structure, end_of_table()}, c.parser)));
    EXPECT_TRUE(c.filled(*parsed(1, 0, {c.structure, end_of_table()}, c.parser)));
}

INSTANTIATE_TEST_SUITE_P(Parsers, Ungated, testing::ValuesIn(kUngated),
                         [](const testing::TestParamInfo<UngatedCase>& i) { return i.param.name; });

}  // namespace
