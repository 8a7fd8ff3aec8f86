// The raw SMBIOS blob straight from Windows.
#include "platform/firmware.h"

#include <windows.h>

uint32_t get_system_firmware_table(uint32_t provider, uint32_t table_id,
                                   void* buffer, uint32_t size) {
    return GetSystemFirmwareTable(provider, table_id, buffer, size);
}
