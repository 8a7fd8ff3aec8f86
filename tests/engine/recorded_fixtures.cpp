// Expected values of the recorded tables in tests/data/fixtures, checked in
// the decoder output next to each (dmidecode.txt). dmidecode prints the
// UUID's first three fields byte-swapped; the record keeps the stored order.
#include "tests/engine/fixture_fields.h"

namespace {

Fields operator+(Fields a, const Fields& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Fields kSeaBios = {
    {"bios.vendor", "SeaBIOS"},
    {"bios.version", "1.16.2-debian-1.16.2-1"},
    {"bios.release_date", "04/01/2014"},
    {"bios.address", "0xE800"},
};

const Fields kQemuSystem = {
    {"system.manufacturer", "QEMU"},
    {"system.product_name", "Standard PC (i440FX + PIIX, 1996)"},
    {"system.version", "pc-i440fx-7.2"},
    {"system.serial_number", "(none)"},
    {"system.uuid", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"system.wake_up_type", "6"},
    {"system.sku_number", "(none)"},
    {"system.family", "(none)"},
    {"board.manufacturer", "(null)"},
};

const Fields kQemuChassis = {
    {"chassis.handle", "0x0300"},
    {"chassis.manufacturer", "QEMU"},
    {"chassis.chassis_type", "1"},
    {"chassis.version", "pc-i440fx-7.2"},
    {"chassis.serial_number", "(none)"},
    {"chassis.asset_tag", "(none)"},
    {"chassis.sku_number", "(none)"},
    {"chassis.boot_up_state", "3"},
    {"chassis.element_count", "0"},
};

// A 42-byte processor structure of a 2.8 table: Core Count 2 lies past its
// formatted area and is read from the string set that follows ("CP").
const Fields kQemuProcessor = {
    {"processor.handle", "0x0400"},
    {"processor.socket_designation", "CPU 0"},
    {"processor.manufacturer", "QEMU"},
    {"processor.id", "B1 0F 06 00 FD FB 8B 07"},
    {"processor.version", "pc-i440fx-7.2"},
    {"processor.max_speed", "2000"},
    {"processor.current_speed", "2000"},
    {"processor.serial_number", "(none)"},
    {"processor.asset_tag", "(none)"},
    {"processor.part_number", "(none)"},
    {"processor.core_count", "1"},
    {"processor.thread_count", "1"},
    {"processor.core_count2", "20547"},
};

Fields memory_array(const char* kib) {
    return {{"memory_array.handle", "0x1000"},
            {"memory_array.maximum_capacity", kib},
            {"memory_array.device_count", "1"}};
}

}  // namespace

const std::vector<FixtureCase>& recorded_fixtures() {
    static const std::vector<FixtureCase> fixtures = {
    {"ovmf-q35-default",
     Fields{{"version", "2.8"},
            {"bios.handle", "0x0000"},
            {"bios.vendor", "EFI Development Kit II / OVMF"},
            {"bios.version", "0.0.0"},
            {"bios.release_date", "02/06/2015"},
            {"system.manufacturer", "QEMU"},
            {"system.product_name", "Standard PC (Q35 + ICH9, 2009)"},
            {"system.version", "pc-q35-7.2"},
            {"system.family", "(none)"},
            {"chassis.manufacturer", "QEMU"},
            {"chassis.version", "pc-q35-7.2"},
            {"processor.socket_designation", "CPU 0"},
            {"processor.version", "pc-q35-7.2"},
            {"processor.max_speed", "2000"},
            {"cache_count", "0"}} +
         memory_array("524288")},
    {"seabios-pc-2sockets-2cores",
     Fields{{"version", "2.8"}} + kSeaBios + kQemuSystem + kQemuChassis +
         Fields{{"processor.handle", "0x0400"},
                {"processor.socket_designation", "CPU 0"},
                {"processor.core_count", "2"},
                {"processor.thread_count", "2"}} +
         memory_array("262144")},
    {"seabios-pc-custom-strings",
     Fields{{"version", "2.8"},
            {"bios.vendor", "Corpus BIOS Vendor Inc."},
            {"bios.version", "V1.23-corpus"},
            {"bios.release_date", "12/31/2023"},
            {"bios.revision", "4.17"},
            {"system.manufacturer", "Corpus Systems Ltd"},
            {"system.product_name", "Model X1 Carbon-ish"},
            {"system.version", "Rev. A1"},
            {"system.serial_number", "SN-0123456789"},
            {"system.uuid", "78 56 34 12 BC 9A F0 DE 11 22 33 44 55 66 77 88"},
            {"system.sku_number", "SKU-12345"},
            {"system.family", "Test Family"},
            {"board.manufacturer", "Board Maker GmbH"},
            {"board.product_name", "MB-9000"},
            {"board.version", "1.0b"},
            {"board.serial_number", "BSN-777"},
            {"board.asset_tag", "Board-Asset-1"},
            {"board.location_in_chassis", "Slot 0 (top)"},
            {"board.chassis_handle", "0x0300"},
            {"chassis.manufacturer", "Chassis Co."},
            {"chassis.version", "C-2"},
            {"chassis.serial_number", "CSN-31337"},
            {"chassis.asset_tag", "Chassis-Asset"},
            {"chassis.sku_number", "CH-SKU-9"},
            {"processor.socket_designation", "Socket 0"},
            {"processor.manufacturer", "Fake CPU Corp"},
            {"processor.id", "61 0F 00 00 01 00 00 00"},
            {"processor.version", "FakeCPU 9000 @ 3.00GHz"},
            {"processor.max_speed", "4500"},
            {"processor.current_speed", "3000"},
            {"processor.serial_number", "CPU-SN-1"},
            {"processor.asset_tag", "CPU-AT"},
            {"processor.part_number", "CPU-PN-42"}} +
         memory_array("524288")},
    {"seabios-pc-default",
     Fields{{"version", "2.8"}} + kSeaBios + kQemuSystem + kQemuChassis + kQemuProcessor +
         memory_array("131072") + Fields{{"cache_count", "0"}}},
    {"seabios-pc-ep64",
     Fields{{"version", "3.0"}} + kSeaBios + kQemuSystem + kQemuChassis +
         Fields{{"processor.socket_designation", "CPU 0"},
                {"processor.core_count", "1"},
                {"processor.core_count2", "1"}} +
         memory_array("262144")},
    {"seabios-pc-inject-cache3",
     Fields{{"version", "2.8"}} + kSeaBios + kQemuSystem + kQemuChassis + kQemuProcessor +
         memory_array("262144") +
         Fields{{"cache_count", "3"},
                {"cache0.socket_designation", "L1-Cache"},
                {"cache0.handle", "0x0700"},
                {"cache0.level", "1"},
                {"cache0.installed_size", "32"},
                {"cache1.socket_designation", "L2-Cache"},
                {"cache1.handle", "0x0701"},
                {"cache1.level", "2"},
                {"cache1.installed_size", "512"},
                {"cache2.socket_designation", "L3-Cache"},
                {"cache2.handle", "0x0702"},
                {"cache2.level", "3"}}},
    {"seabios-pc-inject-misc",
     Fields{{"version", "2.8"}} + kSeaBios + kQemuSystem + kQemuChassis + kQemuProcessor +
         memory_array("262144") +
         Fields{{"memory_controller.handle", "0x0500"},
                {"memory_controller.slots", "2 0x0600 0x0601"},
                {"memory_controller.enabled_error_correcting", "4"},
                {"memory_module.handle", "0x0600"},
                {"memory_module.installed_size", "10"},
                {"system_reset.handle", "0x1700"},
                {"system_reset.reset_count", "5"},
                {"system_reset.reset_limit", "10"}}},
    {"seabios-pc-legacy-i440fx-2.0",
     Fields{{"version", "2.4"},
            {"bios.vendor", "Bochs"},
            {"bios.version", "Bochs"},
            {"bios.release_date", "01/01/2011"},
            {"bios.revision", "1.0"},
            {"system.manufacturer", "QEMU"},
            {"system.version", "pc-i440fx-2.0"},
            {"system.sku_number", "(none)"},
            {"system.family", "(none)"},
            {"chassis.manufacturer", "Bochs"},
            {"chassis.version", "(none)"},
            {"processor.handle", "0x0401"},
            {"processor.socket_designation", "CPU 1"},
            {"processor.manufacturer", "Bochs"},
            {"processor.id", "63 06 00 00 FD FB 8B 07"},
            {"processor.version", "(none)"},
            // A 32-byte structure of a 2.4 table: its serial number index is
            // read from the string set ('C' of "CPU 1") and names no string.
            {"processor.serial_number", "(null)"},
            {"processor.core_count", "0"}} +
         memory_array("5242880")},
    {"seabios-pc-long-strings",
     Fields{{"version", "2.8"}} + kSeaBios +
         Fields{{"system.product_name", "(null)"},
                {"system.version", "(null)"},
                {"system.serial_number", "(null)"},
                {"system.sku_number", "(none)"},
                {"system.family", "(null)"},
                {"board.manufacturer", "(null)"},
                {"board.product_name", "(none)"},
                {"board.version", "(null)"},
                {"board.location_in_chassis", "(none)"},
                {"board.chassis_handle", "0x0300"}} +
         kQemuChassis + kQemuProcessor + memory_array("262144")},
    };
    return fixtures;
}

