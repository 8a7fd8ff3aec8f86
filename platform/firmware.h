// The firmware-table call, with the shape of GetSystemFirmwareTable: with no
// buffer it returns the blob's size (0 when unavailable); with a buffer it
// fills it and returns the bytes written, 0 on failure, or more than `size`
// when the buffer is too small.
#pragma once

#include <cstdint>

constexpr uint32_t kProviderRSMB = 0x52534D42;

uint32_t get_system_firmware_table(uint32_t provider, uint32_t table_id,
                                   void* buffer, uint32_t size);
