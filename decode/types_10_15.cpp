// Types 10 to 15: on-board devices, OEM strings, configuration options,
// BIOS languages, group associations and the system event log.
#include <cstdio>
#include <string>

#include "decode/common.h"
#include "decode/registry.h"
#include "decode/types.h"

using namespace smbios;

namespace {

const Name kOnboardDeviceTypes[] = {
    {1, "Other"},          {2, "Unknown"},         {3, "Video"},          {4, "SCSI Controller"},
    {5, "Ethernet"},       {6, "Token Ring"},      {7, "Sound"},          {8, "PATA Controller"},
    {9, "SATA Controller"}, {10, "SAS Controller"},
};

// "<label> 1" to "<label> 255", made once: a diff decodes such a structure
// again for each string that changed.
struct CountedNames {
    std::string name[256];
    explicit CountedNames(const char* label) {
        for (unsigned i = 1; i < 256; ++i) name[i] = std::string(label) + " " + std::to_string(i);
    }
};

// Every string of the set, as "<label> <n>", for the first `count`: one
// walk through the set, not one from its start for each string.
void add_counted_strings(FieldWriter& w, const CountedNames& names, Field count) {
    const std::optional<uint64_t> n = w.read(count);
    if (!n) return;
    w.add_number("Count", count);
    w.view.each_string([&](unsigned i, const char* text) {
        if (i <= *n && i < 256) w.add_text(names.name[i], text);
    });
}

const Name kAccessMethods[] = {
    {0, "Indexed I/O, one 8-bit index port, one 8-bit data port"},
    {1, "Indexed I/O, two 8-bit index ports, one 8-bit data port"},
    {2, "Indexed I/O, one 16-bit index port, one 8-bit data port"},
    {3, "Memory-mapped physical 32-bit address"},
    {4, "General-Purpose NonVolatile Data functions"},
};

const Name kLogStatus[] = {{0, "Log area valid"}, {1, "Log area full"}};

const Name kLogHeaderFormats[] = {{0, "No header"}, {1, "Type 1 log header"}};

const Name kLogTypes[] = {
    {0x01, "Single-bit ECC memory error"},
    {0x02, "Multi-bit ECC memory error"},
    {0x03, "Parity memory error"},
    {0x04, "Bus time-out"},
    {0x05, "I/O Channel Check"},
    {0x06, "Software NMI"},
    {0x07, "POST Memory Resize"},
    {0x08, "POST Error"},
    {0x09, "PCI Parity Error"},
    {0x0A, "PCI System Error"},
    {0x0B, "CPU Failure"},
    {0x0C, "EISA FailSafe Timer time-out"},
    {0x0D, "Correctable memory log disabled"},
    {0x0E, "Logging disabled for a specific Event Type"},
    {0x10, "System Limit Exceeded"},
    {0x11, "Asynchronous hardware timer expired and issued a system reset"},
    {0x12, "System configuration information"},
    {0x13, "Hard-disk information"},
    {0x14, "System reconfigured"},
    {0x15, "Uncorrectable CPU-complex error"},
    {0x16, "Log Area Reset/Cleared"},
    {0x17, "System boot"},
    {0xFF, "End of log"},
};

const Name kLogDataFormats[] = {
    {0, "None"},
    {1, "Handle"},
    {2, "Multiple-Event"},
    {3, "Multiple-Event Handle"},
    {4, "POST Results Bitmap"},
    {5, "System Management Type"},
    {6, "Multiple-Event System Management Type"},
};

// In the event log's enumerations, values from 80h on are the system's and
// the OEM's to assign: no undefined values, so they are said to be so.
constexpr uint64_t kFirstOemValue = 0x80;

std::string name_or_number(const NameTable& names, uint64_t value) {
    const char* n = names.find(value);
    if (n) return n;
    char b[40];
    std::snprintf(b, sizeof b, value >= kFirstOemValue ? "OEM-specific 0x%02X" : "0x%02X",
                  unsigned(value));
    return b;
}

void add_log_enum(FieldWriter& w, const char* name, smbios::Field f, const NameTable& names) {
    const std::optional<uint64_t> v = w.read(f);
    if (v && *v >= kFirstOemValue) {
        w.add_text(name, "OEM-specific", *v);
    } else {
        w.add_enum(name, f, names);
    }
}

void add_log_descriptors(FieldWriter& w) {
    const std::optional<uint64_t> n = w.read(event_log::supported_log_type_descriptor_count);
    const std::optional<uint64_t> size = w.read(event_log::log_type_descriptor_length);
    if (!n || !size) return;
    std::vector<std::string> descriptors;
    const size_t start = event_log::supported_event_log_type_descriptors.offset;
    for (size_t i = 0; i < *n && *size >= 2 && w.view.holds(start + i * *size, 2); ++i) {
        const uint8_t* d = w.view.formatted + start + i * *size;
        descriptors.push_back(name_or_number(names_of(kLogTypes), d[0]) + " (" +
                              name_or_number(names_of(kLogDataFormats), d[1]) + ")");
    }
    w.add_names("Supported Event Log Type Descriptors", std::move(descriptors), *n);
}

}  // namespace

void decode_onboard_devices(FieldWriter& w) {
    const size_t count = (w.view.length - header::kSize) / 2;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = onboard_devices::devices.offset + 2 * i;
        const uint8_t type = w.view.formatted[at + onboard_devices::device_type.offset];
        const std::string device = "Device " + std::to_string(i + 1);
        w.add_enum_value(device + " Type", type & 0x7F, names_of(kOnboardDeviceTypes));
        w.add_text(device + " Status", type & 0x80 ? "Enabled" : "Disabled", type >> 7);
        w.add_string(device + " Description", Field{uint8_t(at + 1), 1, {2, 0}});
    }
}

void decode_oem_strings(FieldWriter& w) {
    static const CountedNames kNames("String");
    add_counted_strings(w, kNames, oem_strings::count);
}

void decode_system_configuration_options(FieldWriter& w) {
    static const CountedNames kNames("Option");
    add_counted_strings(w, kNames, system_configuration_options::count);
}

void decode_bios_language(FieldWriter& w) {
    w.add_number("Installable Languages", bios_language::installable_languages);
    if (const std::optional<uint64_t> f = w.read(bios_language::flags))
        w.add_text("Language Description Format", *f & 1 ? "Abbreviated" : "Long", *f);
    if (const std::optional<uint64_t> n = w.read(bios_language::installable_languages)) {
        std::vector<std::string> languages;
        for (unsigned i = 1; i <= *n && i <= w.view.string_count; ++i)
            languages.push_back(w.view.string(uint8_t(i)));
        w.add_names("Languages", std::move(languages), *n);
    }
    w.add_string("Current Language", bios_language::current_language);
}

void decode_group_associations(FieldWriter& w) {
    w.add_string("Group Name", group_associations::group_name);
    std::vector<uint16_t> handles;
    std::vector<std::string> items;
    const size_t start = group_associations::items.offset;
    const size_t size = group_associations::kItemSize;
    for (size_t at = start; w.view.holds(at, size); at += size) {
        const uint8_t type = w.view.formatted[at + group_associations::item_type.offset];
        handles.push_back(*w.view.u16(at + group_associations::item_handle.offset));
        char b[16];
        std::snprintf(b, sizeof b, "0x%04X", unsigned(handles.back()));
        items.push_back(std::string(b) + " (" + referenced_type_name(type) + ")");
    }
    w.add_handles("Items", std::move(handles), std::move(items), std::nullopt);
}

void decode_event_log(FieldWriter& w) {
    w.add_number("Log Area Length", event_log::log_area_length, "bytes");
    w.add_hex("Log Header Start Offset", event_log::log_header_start_offset);
    w.add_hex("Log Data Start Offset", event_log::log_data_start_offset);
    add_log_enum(w, "Access Method", event_log::access_method, names_of(kAccessMethods));
    w.add_bits("Log Status", event_log::log_status, names_of(kLogStatus), 0x03);
    w.add_hex("Log Change Token", event_log::log_change_token);
    w.add_hex("Access Method Address", event_log::access_method_address);
    add_log_enum(w, "Log Header Format", event_log::log_header_format, names_of(kLogHeaderFormats));
    w.add_number("Number of Supported Log Type Descriptors",
                 event_log::supported_log_type_descriptor_count);
    w.add_number("Length of each Log Type Descriptor", event_log::log_type_descriptor_length);
    add_log_descriptors(w);
}
