// Rules on one structure by itself.
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "check/check_rules.h"
#include "dumps/placeholders.h"

namespace {

namespace d = smbios;
using d::Field;
using d::Version;

struct StringField {
    uint8_t type;
    Field field;
    const char* name;
};

// Every string-index field of the fixed layouts.
const StringField kStringFields[] = {
    {d::bios::kType, d::bios::vendor, "Vendor"},
    {d::bios::kType, d::bios::bios_version, "BIOS Version"},
    {d::bios::kType, d::bios::release_date, "BIOS Release Date"},
    {d::system::kType, d::system::manufacturer, "Manufacturer"},
    {d::system::kType, d::system::product_name, "Product Name"},
    {d::system::kType, d::system::version, "Version"},
    {d::system::kType, d::system::serial_number, "Serial Number"},
    {d::system::kType, d::system::sku_number, "SKU Number"},
    {d::system::kType, d::system::family, "Family"},
    {d::baseboard::kType, d::baseboard::manufacturer, "Manufacturer"},
    {d::baseboard::kType, d::baseboard::product, "Product"},
    {d::baseboard::kType, d::baseboard::version, "Version"},
    {d::baseboard::kType, d::baseboard::serial_number, "Serial Number"},
    {d::baseboard::kType, d::baseboard::asset_tag, "Asset Tag"},
    {d::baseboard::kType, d::baseboard::location_in_chassis, "Location in Chassis"},
    {d::chassis::kType, d::chassis::manufacturer, "Manufacturer"},
    {d::chassis::kType, d::chassis::version, "Version"},
    {d::chassis::kType, d::chassis::serial_number, "Serial Number"},
    {d::chassis::kType, d::chassis::asset_tag_number, "Asset Tag Number"},
    {d::processor::kType, d::processor::socket_designation, "Socket Designation"},
    {d::processor::kType, d::processor::manufacturer, "Processor Manufacturer"},
    {d::processor::kType, d::processor::version, "Processor Version"},
    {d::processor::kType, d::processor::serial_number, "Serial Number"},
    {d::processor::kType, d::processor::asset_tag, "Asset Tag"},
    {d::processor::kType, d::processor::part_number, "Part Number"},
    {d::memory_module::kType, d::memory_module::socket_designation, "Socket Designation"},
    {d::cache::kType, d::cache::socket_designation, "Socket Designation"},
    {d::port_connector::kType, d::port_connector::internal_reference_designator,
     "Internal Reference Designator"},
    {d::port_connector::kType, d::port_connector::external_reference_designator,
     "External Reference Designator"},
    {d::system_slots::kType, d::system_slots::slot_designation, "Slot Designation"},
    {d::bios_language::kType, d::bios_language::current_language, "Current Language"},
    {d::group_associations::kType, d::group_associations::group_name, "Group Name"},
    {d::memory_device::kType, d::memory_device::device_locator, "Device Locator"},
    {d::memory_device::kType, d::memory_device::bank_locator, "Bank Locator"},
    {d::memory_device::kType, d::memory_device::manufacturer, "Manufacturer"},
    {d::memory_device::kType, d::memory_device::serial_number, "Serial Number"},
    {d::memory_device::kType, d::memory_device::asset_tag, "Asset Tag"},
    {d::memory_device::kType, d::memory_device::part_number, "Part Number"},
    {d::memory_device::kType, d::memory_device::firmware_version, "Firmware Version"},
    {d::portable_battery::kType, d::portable_battery::location, "Location"},
    {d::portable_battery::kType, d::portable_battery::manufacturer, "Manufacturer"},
    {d::portable_battery::kType, d::portable_battery::manufacture_date, "Manufacture Date"},
    {d::portable_battery::kType, d::portable_battery::serial_number, "Serial Number"},
    {d::portable_battery::kType, d::portable_battery::device_name, "Device Name"},
    {d::portable_battery::kType, d::portable_battery::sbds_version_number,
     "SBDS Version Number"},
    {d::portable_battery::kType, d::portable_battery::sbds_device_chemistry,
     "SBDS Device Chemistry"},
    {d::voltage_probe::kType, d::probe::description, "Description"},
    {d::cooling_device::kType, d::cooling_device::description, "Description"},
    {d::temperature_probe::kType, d::probe::description, "Description"},
    {d::current_probe::kType, d::probe::description, "Description"},
    {d::out_of_band_remote_access::kType, d::out_of_band_remote_access::manufacturer_name,
     "Manufacturer Name"},
    {d::management_device::kType, d::management_device::description, "Description"},
    {d::management_device_component::kType, d::management_device_component::description,
     "Description"},
    {d::power_supply::kType, d::power_supply::location, "Location"},
    {d::power_supply::kType, d::power_supply::device_name, "Device Name"},
    {d::power_supply::kType, d::power_supply::manufacturer, "Manufacturer"},
    {d::power_supply::kType, d::power_supply::serial_number, "Serial Number"},
    {d::power_supply::kType, d::power_supply::asset_tag_number, "Asset Tag Number"},
    {d::power_supply::kType, d::power_supply::model_part_number, "Model Part Number"},
    {d::power_supply::kType, d::power_supply::revision_level, "Revision Level"},
    {d::onboard_devices_extended::kType, d::onboard_devices_extended::reference_designation,
     "Reference Designation"},
    {d::tpm_device::kType, d::tpm_device::description, "Description"},
    {d::firmware_inventory::kType, d::firmware_inventory::firmware_component_name,
     "Firmware Component Name"},
    {d::firmware_inventory::kType, d::firmware_inventory::firmware_version, "Firmware Version"},
    {d::firmware_inventory::kType, d::firmware_inventory::firmware_id, "Firmware ID"},
    {d::firmware_inventory::kType, d::firmware_inventory::release_date, "Release Date"},
    {d::firmware_inventory::kType, d::firmware_inventory::manufacturer, "Manufacturer"},
    {d::firmware_inventory::kType, d::firmware_inventory::lowest_supported_firmware_version,
     "Lowest Supported Firmware Version"},
    {d::string_property::kType, d::string_property::string_property_value,
     "String Property Value"},
};

// A counted list: `count` items of `item_size` bytes (or of the size the
// byte at `item_size_field` gives) from `items` on.
struct CountedList {
    uint8_t type;
    Field count;
    Field items;
    size_t item_size;
    Field item_size_field;
    const char* what;
};

constexpr Field kNoField{0, 0, {0, 0}};

const CountedList kLists[] = {
    {d::baseboard::kType, d::baseboard::contained_object_handle_count,
     d::baseboard::contained_object_handles, 2, kNoField, "contained object handles"},
    {d::chassis::kType, d::chassis::contained_element_count, d::chassis::contained_elements, 0,
     d::chassis::contained_element_record_length, "contained elements"},
    {d::memory_controller::kType, d::memory_controller::associated_memory_slot_count,
     d::memory_controller::memory_module_configuration_handles, 2, kNoField,
     "memory module configuration handles"},
    {d::system_slots::kType, d::system_slots::peer_grouping_count, d::system_slots::peer_groups,
     d::system_slots::kPeerGroupSize, kNoField, "peer groups"},
    {d::memory_channel::kType, d::memory_channel::memory_device_count, d::memory_channel::devices,
     d::memory_channel::kDeviceSize, kNoField, "memory devices"},
    {d::firmware_inventory::kType, d::firmware_inventory::associated_component_count,
     d::firmware_inventory::associated_component_handles, 2, kNoField,
     "associated component handles"},
};

// The bytes a counted list takes; 0 when the structure does not hold its
// count.
size_t list_size(const StructureView& s, const CountedList& l) {
    const auto count = s.u8(l.count.offset);
    if (!count) return 0;
    size_t item = l.item_size;
    if (item == 0) {
        const auto size = s.u8(l.item_size_field.offset);
        if (!size) return 0;
        item = *size;
    }
    return *count * item;
}

const CountedList* list_of(uint8_t type) {
    for (const CountedList& l : kLists)
        if (l.type == type) return &l;
    return nullptr;
}

std::string version_text(Version v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

void check_length(const StructureView& s, Version version, Findings* out) {
    size_t least = d::minimum_length(s.type, version);
    if (least == 0) return;
    // Fields the version adds after a counted list sit behind it.
    const CountedList* list = list_of(s.type);
    if (list && least > list->items.offset) least += list_size(s, *list);
    if (s.length >= least) return;
    out->push_back(finding_at(s, Severity::warning, "short-for-version",
                              join({"length ", hex(s.length, 2), " is under the ", hex(least, 2),
                                    " that SMBIOS ", version_text(version),
                                    " gives this type"})));
}

void check_list(const StructureView& s, Findings* out) {
    const CountedList* list = list_of(s.type);
    if (!list || !s.holds(list->count.offset, 1)) return;
    const size_t size = list_size(s, *list);
    if (size == 0 || list->items.offset + size <= s.length) return;
    out->push_back(finding_at(s, Severity::warning, "list-past-length",
                              join({"the ", list->what, " (", std::to_string(size), " bytes from ",
                                    hex(list->items.offset, 2),
                                    ") run past the structure's length ", hex(s.length, 2)})));
}

// Where the structure's strings are named: the fixed fields, and the fields
// that move with a list before them.
size_t placed(const StructureView& s, const StringField& f) {
    const CountedList* list = list_of(s.type);
    if (list && f.field.offset >= list->items.offset && f.field.offset > list->count.offset)
        return f.field.after(list_size(s, *list));
    return f.field.offset;
}

void check_string_index(const StructureView& s, uint8_t index, size_t at, const char* name,
                        Findings* out) {
    if (index <= s.string_count) return;
    out->push_back(finding_at(s, Severity::error, "string-index",
                              join({name, " (at ", hex(at, 2), ") names string ",
                                    std::to_string(index), ", the set holds ",
                                    std::to_string(s.string_count)})));
}

void check_string_indexes(const StructureView& s, Findings* out) {
    for (const StringField& f : kStringFields) {
        if (f.type != s.type) continue;
        const size_t at = placed(s, f);
        if (const auto index = s.u8(at)) check_string_index(s, *index, at, f.name, out);
    }
    // On Board Devices: a description string in every pair.
    if (s.type == d::onboard_devices::kType)
        for (size_t at = d::onboard_devices::devices.offset; at + 2 <= s.length; at += 2)
            check_string_index(s, *s.u8(at + d::onboard_devices::description.offset),
                               at + d::onboard_devices::description.offset, "Description", out);
    // OEM Strings, Configuration Options and BIOS languages count their strings.
    Field count = kNoField;
    if (s.type == d::oem_strings::kType) count = d::oem_strings::count;
    if (s.type == d::system_configuration_options::kType)
        count = d::system_configuration_options::count;
    if (s.type == d::bios_language::kType) count = d::bios_language::installable_languages;
    if (count.size == 0) return;
    if (const auto n = s.u8(count.offset); n && *n > s.string_count)
        out->push_back(finding_at(s, Severity::error, "string-index",
                                  join({"the count at ", hex(count.offset, 2), " gives ",
                                        std::to_string(*n), " strings, the set holds ",
                                        std::to_string(s.string_count)})));
}

// The name of the field that names string `index`, or "string N".
std::string string_name(const StructureView& s, unsigned index) {
    for (const StringField& f : kStringFields)
        if (f.type == s.type && s.u8(placed(s, f)) == index) return f.name;
    return "string " + std::to_string(index);
}

void check_placeholders(const StructureView& s, Findings* out) {
    if (s.type >= d::kFirstOemType) return;
    s.each_string([&](unsigned i, const char* text) {
        if (!is_firmware_default(text)) return;
        out->push_back(finding_at(s, Severity::note, "placeholder-string",
                                  string_name(s, i) + " is \"" + text +
                                  "\", a placeholder left unset"));
    });
}

void check_uuid(const StructureView& s, Findings* out) {
    if (s.type != d::system::kType || !s.holds(d::system::uuid.offset, d::system::uuid.size))
        return;
    const uint8_t* uuid = s.formatted + d::system::uuid.offset;
    bool zero = true, ones = true;
    for (size_t i = 0; i < d::system::uuid.size; ++i) {
        zero = zero && uuid[i] == 0;
        ones = ones && uuid[i] == 0xFF;
    }
    if (zero)
        out->push_back(finding_at(s, Severity::note, "uuid-unset",
                                  "the UUID is all zeros: the system has no ID"));
    if (ones)
        out->push_back(finding_at(s, Severity::note, "uuid-unset",
                                  "the UUID is all 0xFF: an ID that is not set yet"));
}

}  // namespace

Finding finding_at(const StructureView& s, Severity severity, const char* kind,
                   std::string text) {
    Finding f;
    f.severity = severity;
    f.kind = kind;
    f.offset = long(s.offset);
    f.handle = s.handle;
    f.type = s.type;
    f.text = std::move(text);
    return f;
}

void check_structure(const StructureView& s, Version version, std::vector<DecodedField>* fields,
                     Findings* out) {
    check_length(s, version, out);
    check_list(s, out);
    check_string_indexes(s, out);
    check_placeholders(s, out);
    check_uuid(s, out);
    check_undefined_values(s, version, fields, out);
}
