// Handle references: a field that names another structure by its handle
// must name one of the types the standard gives for it.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "check/check_rules.h"

namespace {

namespace d = smbios;
using d::Field;

constexpr int kAnyType = -1;

struct Reference {
    uint8_t type;
    Field field;
    const char* name;
    int targets[4];   // kAnyType: any structure; unused slots repeat the first
    bool no_error;    // 0xFFFE also means "no structure" (memory error handles)
};

const Reference kReferences[] = {
    {d::baseboard::kType, d::baseboard::chassis_handle, "Chassis Handle",
     {d::chassis::kType, d::chassis::kType, d::chassis::kType, d::chassis::kType}, false},
    {d::processor::kType, d::processor::l1_cache_handle, "L1 Cache Handle",
     {d::cache::kType, d::cache::kType, d::cache::kType, d::cache::kType}, false},
    {d::processor::kType, d::processor::l2_cache_handle, "L2 Cache Handle",
     {d::cache::kType, d::cache::kType, d::cache::kType, d::cache::kType}, false},
    {d::processor::kType, d::processor::l3_cache_handle, "L3 Cache Handle",
     {d::cache::kType, d::cache::kType, d::cache::kType, d::cache::kType}, false},
    {d::memory_array::kType, d::memory_array::memory_error_information_handle,
     "Memory Error Information Handle", {d::memory_error_32::kType, d::memory_error_64::kType, d::memory_error_32::kType, d::memory_error_32::kType},
     true},
    {d::memory_device::kType, d::memory_device::physical_memory_array_handle,
     "Physical Memory Array Handle", {d::memory_array::kType, d::memory_array::kType, d::memory_array::kType, d::memory_array::kType}, false},
    {d::memory_device::kType, d::memory_device::memory_error_information_handle,
     "Memory Error Information Handle", {d::memory_error_32::kType, d::memory_error_64::kType, d::memory_error_32::kType, d::memory_error_32::kType},
     true},
    {d::memory_array_mapped_address::kType, d::memory_array_mapped_address::memory_array_handle,
     "Memory Array Handle", {d::memory_array::kType, d::memory_array::kType, d::memory_array::kType, d::memory_array::kType}, false},
    {d::memory_device_mapped_address::kType,
     d::memory_device_mapped_address::memory_device_handle, "Memory Device Handle",
     {d::memory_device::kType, d::memory_device::kType, d::memory_device::kType, d::memory_device::kType}, false},
    {d::memory_device_mapped_address::kType,
     d::memory_device_mapped_address::memory_array_mapped_address_handle,
     "Memory Array Mapped Address Handle",
     {d::memory_array_mapped_address::kType, d::memory_array_mapped_address::kType, d::memory_array_mapped_address::kType, d::memory_array_mapped_address::kType}, false},
    {d::cooling_device::kType, d::cooling_device::temperature_probe_handle,
     "Temperature Probe Handle", {d::temperature_probe::kType, d::temperature_probe::kType, d::temperature_probe::kType, d::temperature_probe::kType},
     false},
    {d::management_device_component::kType,
     d::management_device_component::management_device_handle, "Management Device Handle",
     {d::management_device::kType, d::management_device::kType, d::management_device::kType, d::management_device::kType}, false},
    {d::management_device_component::kType, d::management_device_component::component_handle,
     "Component Handle",
     {d::voltage_probe::kType, d::cooling_device::kType, d::temperature_probe::kType,
      d::current_probe::kType},
     false},
    {d::management_device_component::kType, d::management_device_component::threshold_handle,
     "Threshold Handle",
     {d::management_device_threshold::kType, d::management_device_threshold::kType, d::management_device_threshold::kType, d::management_device_threshold::kType}, false},
    {d::power_supply::kType, d::power_supply::input_voltage_probe_handle,
     "Input Voltage Probe Handle", {d::voltage_probe::kType, d::voltage_probe::kType, d::voltage_probe::kType, d::voltage_probe::kType}, false},
    {d::power_supply::kType, d::power_supply::cooling_device_handle, "Cooling Device Handle",
     {d::cooling_device::kType, d::cooling_device::kType, d::cooling_device::kType, d::cooling_device::kType}, false},
    {d::power_supply::kType, d::power_supply::input_current_probe_handle,
     "Input Current Probe Handle", {d::current_probe::kType, d::current_probe::kType, d::current_probe::kType, d::current_probe::kType}, false},
    {d::processor_additional_information::kType,
     d::processor_additional_information::referenced_handle, "Referenced Handle",
     {d::processor::kType, d::processor::kType, d::processor::kType, d::processor::kType}, false},
    {d::string_property::kType, d::string_property::parent_handle, "Parent Handle",
     {kAnyType, kAnyType, kAnyType, kAnyType}, false},
};

// A handle list inside a structure: `count` at one field, handles of
// `stride` bytes from `items` on, the handle `at` bytes into each.
struct HandleList {
    uint8_t type;
    Field count;
    Field items;
    size_t stride;
    size_t at;
    const char* name;
    int target;
};

const HandleList kHandleLists[] = {
    {d::baseboard::kType, d::baseboard::contained_object_handle_count,
     d::baseboard::contained_object_handles, 2, 0, "Contained Object Handle", kAnyType},
    {d::memory_controller::kType, d::memory_controller::associated_memory_slot_count,
     d::memory_controller::memory_module_configuration_handles, 2, 0,
     "Memory Module Configuration Handle", d::memory_module::kType},
    {d::memory_channel::kType, d::memory_channel::memory_device_count, d::memory_channel::devices,
     d::memory_channel::kDeviceSize, d::memory_channel::device_handle.offset,
     "Memory Device Handle", d::memory_device::kType},
    {d::firmware_inventory::kType, d::firmware_inventory::associated_component_count,
     d::firmware_inventory::associated_component_handles, 2, 0, "Associated Component Handle",
     kAnyType},
};

// "Cache Information (type 7)", or "type N" for a type without a name.
void append_type_text(std::string* out, int type) {
    const d::TypeInfo* info = type >= 0 ? d::type_info(uint8_t(type)) : nullptr;
    if (info) {
        *out += info->name;
        *out += " (type ";
    } else {
        *out += "type ";
    }
    *out += std::to_string(type);
    if (info) *out += ')';
}

// Adds a finding when `handle`, read at `at`, names no structure of one of
// `targets`.
void check_handle(const StructureView& s, uint16_t handle, size_t at, const char* name,
                  std::initializer_list<int> targets, bool no_error,
                  const HandleIndex& index, Findings* out) {
    if (handle == d::kHandleNotProvided || (no_error && handle == d::kHandleNoError)) return;
    const StructureView* found = find_handle(index, handle);
    int distinct[4];  // a reference names four types at most
    size_t n = 0;
    for (const int t : targets) {
        if (found && (t == kAnyType || found->type == t)) return;
        if (t != kAnyType && n < 4 && std::find(distinct, distinct + n, t) == distinct + n)
            distinct[n++] = t;
    }
    std::string text = join({name, " (at ", hex(at, 2), ") names ", hex(handle, 4)});
    text.reserve(text.size() + 120);  // room for the types' names
    if (!found) {
        text += ", which no structure has";
    } else {
        text += ", a ";
        append_type_text(&text, found->type);
    }
    for (size_t i = 0; i < n; ++i) {
        text += i == 0 ? "; it should name a " : i + 1 == n ? " or " : ", ";
        append_type_text(&text, distinct[i]);
    }
    out->push_back(finding_at(s, Severity::warning, "dangling-reference", std::move(text)));
}

void check_groups(const StructureView& s, const HandleIndex& index, Findings* out) {
    namespace g = d::group_associations;
    for (size_t at = g::items.offset; at + g::kItemSize <= s.length; at += g::kItemSize) {
        const uint8_t type = *s.u8(at + g::item_type.offset);
        const uint16_t handle = *s.u16(at + g::item_handle.offset);
        check_handle(s, handle, at + g::item_handle.offset, "Item Handle", {type}, false, index,
                     out);
    }
}

}  // namespace

void check_references(const std::vector<StructureView>& structures, const HandleIndex& index,
                      Findings* out) {
    for (const StructureView& s : structures) {
        for (const Reference& r : kReferences) {
            if (r.type != s.type) continue;
            if (const auto h = s.u16(r.field.offset))
                check_handle(s, *h, r.field.offset, r.name,
                             {r.targets[0], r.targets[1], r.targets[2], r.targets[3]},
                             r.no_error, index, out);
        }
        for (const HandleList& l : kHandleLists) {
            if (l.type != s.type) continue;
            const auto count = s.u8(l.count.offset);
            for (size_t i = 0; count && i < *count; ++i) {
                const size_t at = l.items.offset + i * l.stride + l.at;
                if (const auto h = s.u16(at))
                    check_handle(s, *h, at, l.name, {l.target}, false, index, out);
            }
        }
        if (s.type == d::group_associations::kType) check_groups(s, index, out);
    }
}
