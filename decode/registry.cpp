#include "decode/registry.h"

#include "decode/decoder.h"
#include "decode/types.h"
#include "smbios/definitions.h"

namespace {

struct TypeDecoder {
    uint8_t type;
    DecodeFn decode;
};

const TypeDecoder kDecoders[] = {
    {0, decode_bios},
    {1, decode_system},
    {2, decode_baseboard},
    {3, decode_chassis},
    {4, decode_processor},
    {5, decode_memory_controller},
    {6, decode_memory_module},
    {7, decode_cache},
    {8, decode_port_connector},
    {9, decode_system_slots},
    {10, decode_onboard_devices},
    {11, decode_oem_strings},
    {12, decode_system_configuration_options},
    {13, decode_bios_language},
    {14, decode_group_associations},
    {15, decode_event_log},
    {16, decode_memory_array},
    {17, decode_memory_device},
    {18, decode_memory_error_32},
    {19, decode_memory_array_mapped_address},
    {20, decode_memory_device_mapped_address},
    {21, decode_pointing_device},
    {22, decode_portable_battery},
    {23, decode_system_reset},
    {24, decode_hardware_security},
    {25, decode_system_power_controls},
    {26, decode_voltage_probe},
    {27, decode_cooling_device},
    {28, decode_temperature_probe},
    {29, decode_current_probe},
    {30, decode_out_of_band_remote_access},
    {31, decode_bis_entry_point},
    {32, decode_system_boot},
    {33, decode_memory_error_64},
    {34, decode_management_device},
    {35, decode_management_device_component},
    {36, decode_management_device_threshold},
    {37, decode_memory_channel},
    {38, decode_ipmi_device},
    {39, decode_power_supply},
    {40, decode_additional_information},
    {41, decode_onboard_devices_extended},
    {42, decode_management_controller_host_interface},
    {43, decode_tpm_device},
    {44, decode_processor_additional_information},
    {45, decode_firmware_inventory},
    {46, decode_string_property},
    {126, decode_bytes_and_strings},
    {127, decode_end_of_table},
};

// Filled once: a direct index by type.
struct Index {
    DecodeFn by_type[256];
    Index() {
        for (DecodeFn& f : by_type) f = decode_raw;
        // The OEMs' types, 128 and up: their bytes and strings.
        for (int t = smbios::kFirstOemType; t < 256; ++t) by_type[t] = decode_bytes_and_strings;
        for (const TypeDecoder& d : kDecoders) by_type[d.type] = d.decode;
    }
};

}  // namespace

DecodeFn decoder_of(uint8_t type) {
    static const Index index;
    return index.by_type[type];
}

bool decodes_bytes_only(uint8_t type) {
    return decoder_of(type) == decode_raw || decoder_of(type) == decode_bytes_and_strings;
}

const char* type_name(uint8_t type) {
    if (const smbios::TypeInfo* info = smbios::type_info(type)) return info->name;
    return type >= smbios::kFirstOemType ? "OEM-specific" : "Unknown";
}

std::string referenced_type_name(uint8_t type) {
    if (smbios::type_info(type) || type >= smbios::kFirstOemType) return type_name(type);
    return "Type " + std::to_string(type);
}
