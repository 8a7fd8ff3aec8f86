// Rules across structures that agree with each other only when the firmware
// filled them in with care: a handle of the reserved range, a processor's
// cache handles against the caches' levels, a memory array's device count
// against the memory devices that name it.
#include <string>

#include "check/check_rules.h"

namespace {

namespace d = smbios;

// DSP0134 gives structures handles from 0 to FEFFh from 2.1 on (to FFFEh
// before); FF00h to FFFFh are its own, and FFFFh in a reference means "no
// structure".
constexpr uint16_t kFirstReserved = 0xFF00;

void check_reserved_handle(const StructureView& s, d::Version version, Findings* out) {
    if (s.handle == d::kHandleNotProvided) {
        out->push_back(finding_at(s, Severity::error, "reserved-handle",
                                  "handle 0xFFFF is reserved: a reference to it means no "
                                  "structure, so none can name this one"));
    } else if (s.handle >= kFirstReserved && !(version < d::Version{2, 1})) {
        out->push_back(finding_at(s, Severity::warning, "reserved-handle",
                                  "handle " + hex(s.handle, 4) + " is in the range 0xFF00 to "
                                  "0xFFFF that SMBIOS 2.1 and later reserve"));
    }
}

// Cache Configuration bits 2:0 hold the level less one.
int cache_level(const StructureView& cache) {
    const auto configuration = cache.u16(d::cache::configuration.offset);
    return configuration ? (*configuration & 0x7) + 1 : 0;
}

void check_cache_levels(const StructureView& s, const HandleIndex& index, Findings* out) {
    const d::Field handles[] = {d::processor::l1_cache_handle, d::processor::l2_cache_handle,
                                d::processor::l3_cache_handle};
    for (int level = 1; level <= 3; ++level) {
        const d::Field f = handles[level - 1];
        const auto handle = s.u16(f.offset);
        if (!handle) continue;
        const StructureView* found = find_handle(index, *handle);
        if (!found || found->type != d::cache::kType) continue;
        const int named = cache_level(*found);
        if (named == 0 || named == level) continue;
        out->push_back(finding_at(s, Severity::warning, "cache-level",
                                  "L" + std::to_string(level) + " Cache Handle (at " +
                                  hex(f.offset, 2) + ") names " + hex(*handle, 4) +
                                  ", a level " + std::to_string(named) + " cache"));
    }
}

void check_device_count(const StructureView& array, const std::vector<StructureView>& all,
                        Findings* out) {
    const auto count = array.u16(d::memory_array::number_of_memory_devices.offset);
    if (!count) return;
    size_t devices = 0;
    for (const StructureView& s : all)
        if (s.type == d::memory_device::kType &&
            s.u16(d::memory_device::physical_memory_array_handle.offset) == array.handle)
            ++devices;
    if (devices == *count) return;
    out->push_back(finding_at(array, Severity::warning, "memory-device-count",
                              "Number of Memory Devices is " + std::to_string(*count) + ", and " +
                              std::to_string(devices) + " Memory Device (type 17) structure" +
                              (devices == 1 ? " names" : "s name") +
                              " this array; DSP0134 asks for one per slot, filled or not"));
}

}  // namespace

void check_consistency(const std::vector<StructureView>& all, const HandleIndex& index,
                       d::Version version, Findings* out) {
    for (const StructureView& s : all) {
        check_reserved_handle(s, version, out);
        if (s.type == d::processor::kType) check_cache_levels(s, index, out);
        if (s.type == d::memory_array::kType) check_device_count(s, all, out);
    }
}
