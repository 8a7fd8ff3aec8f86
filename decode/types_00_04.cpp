// Types 0 to 4: BIOS, system, baseboard, chassis and processor.
#include <cstdio>
#include <cstring>

#include "decode/common.h"
#include "decode/processor_id.h"
#include "decode/registry.h"
#include "decode/types.h"

using namespace smbios;

namespace {

// ---- Type 0

const Name kBiosCharacteristics[] = {
    {2, "Unknown"},
    {3, "BIOS Characteristics are not supported"},
    {4, "ISA is supported"},
    {5, "MCA is supported"},
    {6, "EISA is supported"},
    {7, "PCI is supported"},
    {8, "PC card (PCMCIA) is supported"},
    {9, "Plug and Play is supported"},
    {10, "APM is supported"},
    {11, "BIOS is upgradeable (Flash)"},
    {12, "BIOS shadowing is allowed"},
    {13, "VL-VESA is supported"},
    {14, "ESCD support is available"},
    {15, "Boot from CD is supported"},
    {16, "Selectable boot is supported"},
    {17, "BIOS ROM is socketed"},
    {18, "Boot from PC card (PCMCIA) is supported"},
    {19, "EDD specification is supported"},
    {20, "Int 13h, Japanese floppy for NEC 9800 1.2 MB (3.5\", 1K bytes/sector, 360 RPM) is supported"},
    {21, "Int 13h, Japanese floppy for Toshiba 1.2 MB (3.5\", 360 RPM) is supported"},
    {22, "Int 13h, 5.25\" / 360 KB floppy services are supported"},
    {23, "Int 13h, 5.25\" / 1.2 MB floppy services are supported"},
    {24, "Int 13h, 3.5\" / 720 KB floppy services are supported"},
    {25, "Int 13h, 3.5\" / 2.88 MB floppy services are supported"},
    {26, "Int 5h, print screen service is supported"},
    {27, "Int 9h, 8042 keyboard services are supported"},
    {28, "Int 14h, serial services are supported"},
    {29, "Int 17h, printer services are supported"},
    {30, "Int 10h, CGA/Mono video services are supported"},
    {31, "NEC PC-98"},
};

const Name kBiosExtension1[] = {
    {0, "ACPI is supported"},
    {1, "USB Legacy is supported"},
    {2, "AGP is supported"},
    {3, "I2O boot is supported"},
    {4, "LS-120 SuperDisk boot is supported"},
    {5, "ATAPI ZIP drive boot is supported"},
    {6, "1394 boot is supported"},
    {7, "Smart battery is supported"},
};

const Name kBiosExtension2[] = {
    {0, "BIOS Boot Specification is supported"},
    {1, "Function key-initiated network service boot is supported"},
    {2, "Enable targeted content distribution"},
    {3, "UEFI Specification is supported"},
    {4, "SMBIOS table describes a virtual machine"},
    {5, "Manufacturing mode is supported"},
    {6, "Manufacturing mode is enabled"},
};

// A major.minor release pair; 0xFF in both: the release is not given.
void add_release(FieldWriter& w, const char* name, Field major, Field minor) {
    const std::optional<uint64_t> a = w.read(major);
    const std::optional<uint64_t> b = w.read(minor);
    if (!a || !b) return;
    if (*a == 0xFF && *b == 0xFF) {
        w.add_unknown(name, "Not Supported", 0xFFFF);
        return;
    }
    w.add_text(name, std::to_string(*a) + "." + std::to_string(*b), *a << 8 | *b);
}

void add_rom_size(FieldWriter& w) {
    const std::optional<uint64_t> size = w.read(bios::rom_size);
    if (!size) return;
    const std::optional<uint64_t> ext = w.read(bios::extended_rom_size);
    if (*size != 0xFF || !ext) {
        add_size(w, "BIOS ROM Size", (*size + 1) * 64 * 1024, *size);
        return;
    }
    // Bits 15:14 the unit (0 MB, 1 GB), bits 13:0 the size.
    const uint64_t unit = *ext >> 14;
    const uint64_t count = *ext & 0x3FFF;
    if (unit > 1) {
        w.add_value("Extended BIOS ROM Size", *ext, nullptr);
        return;
    }
    add_size(w, "Extended BIOS ROM Size", count << (unit ? 30 : 20), *ext);
}

// ---- Type 1

const Name kWakeUpTypes[] = {
    {0, "Reserved"},  {1, "Other"},      {2, "Unknown"},   {3, "APM Timer"},
    {4, "Modem Ring"}, {5, "LAN Remote"}, {6, "Power Switch"}, {7, "PCI PME#"},
    {8, "AC Power Restored"},
};

std::string uuid_text(const uint8_t* u, bool little_endian_fields) {
    static const int kStored[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static const int kSwapped[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static const char kDigits[] = "0123456789abcdef";
    const int* order = little_endian_fields ? kSwapped : kStored;
    char text[36];
    char* p = text;
    for (int i = 0; i < 16; ++i) {
        *p++ = kDigits[u[order[i]] >> 4];
        *p++ = kDigits[u[order[i]] & 15];
        if (i == 3 || i == 5 || i == 7 || i == 9) *p++ = '-';
    }
    return std::string(text, sizeof text);
}

// The UUID in RFC 4122's lower-case form, and its stored bytes. From 2.6
// on the first three fields are stored little-endian; before 2.6 the byte
// order is unspecified, and the UUID is shown in stored order, as the Linux
// kernel's product_uuid shows it and vendors print it in serial numbers,
// with the 2.6 reading beside it. All 0xFF: not present; all 0: present but
// not set.
void add_uuid(FieldWriter& w) {
    if (!w.view.holds(system::uuid.offset, system::uuid.size)) return;
    const uint8_t* u = w.view.formatted + system::uuid.offset;
    bool all_ff = true, all_zero = true;
    for (size_t i = 0; i < system::uuid.size; ++i) {
        all_ff = all_ff && u[i] == 0xFF;
        all_zero = all_zero && u[i] == 0;
    }
    if (all_ff) {
        w.add_unknown("UUID", "Not Present", std::nullopt);
    } else if (all_zero) {
        w.add_unknown("UUID", "Not Settable", std::nullopt);
    } else if (w.version < Version{2, 6}) {
        w.add_text("UUID", uuid_text(u, false));
        w.add_text("UUID in SMBIOS 2.6 Byte Order", uuid_text(u, true));
    } else {
        w.add_text("UUID", uuid_text(u, true));
    }
    w.add_text("UUID Stored Bytes", hex_bytes(u, system::uuid.size));
}

// ---- Type 2

const Name kBoardFeatures[] = {
    {0, "Board is a hosting board"},
    {1, "Board requires at least one daughter board"},
    {2, "Board is removable"},
    {3, "Board is replaceable"},
    {4, "Board is hot swappable"},
};

const Name kBoardTypes[] = {
    {1, "Unknown"},
    {2, "Other"},
    {3, "Server Blade"},
    {4, "Connectivity Switch"},
    {5, "System Management Module"},
    {6, "Processor Module"},
    {7, "I/O Module"},
    {8, "Memory Module"},
    {9, "Daughter board"},
    {10, "Motherboard (includes processor, memory, and I/O)"},
    {11, "Processor/Memory Module"},
    {12, "Processor/IO Module"},
    {13, "Interconnect board"},
};

// Handles counted by a byte, listed from `list` on as far as the length holds.
void add_handle_list(FieldWriter& w, const char* name, Field count, Field list) {
    const std::optional<uint64_t> n = w.read(count);
    if (!n) return;
    std::vector<uint16_t> handles;
    std::vector<std::string> lines;
    for (size_t i = 0; i < *n && w.view.holds(list.offset + 2 * i, 2); ++i) {
        handles.push_back(*w.view.u16(list.offset + 2 * i));
        char b[8];
        std::snprintf(b, sizeof b, "0x%04X", unsigned(handles.back()));
        lines.push_back(b);
    }
    w.add_handles(name, std::move(handles), std::move(lines), *n);
}

// ---- Type 3

const Name kChassisTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Desktop"},
    {0x04, "Low Profile Desktop"},
    {0x05, "Pizza Box"},
    {0x06, "Mini Tower"},
    {0x07, "Tower"},
    {0x08, "Portable"},
    {0x09, "Laptop"},
    {0x0A, "Notebook"},
    {0x0B, "Hand Held"},
    {0x0C, "Docking Station"},
    {0x0D, "All in One"},
    {0x0E, "Sub Notebook"},
    {0x0F, "Space-saving"},
    {0x10, "Lunch Box"},
    {0x11, "Main Server Chassis"},
    {0x12, "Expansion Chassis"},
    {0x13, "SubChassis"},
    {0x14, "Bus Expansion Chassis"},
    {0x15, "Peripheral Chassis"},
    {0x16, "RAID Chassis"},
    {0x17, "Rack Mount Chassis"},
    {0x18, "Sealed-case PC"},
    {0x19, "Multi-system chassis"},
    {0x1A, "Compact PCI"},
    {0x1B, "Advanced TCA"},
    {0x1C, "Blade"},
    {0x1D, "Blade Enclosure"},
    {0x1E, "Tablet"},
    {0x1F, "Convertible"},
    {0x20, "Detachable"},
    {0x21, "IoT Gateway"},
    {0x22, "Embedded PC"},
    {0x23, "Mini PC"},
    {0x24, "Stick PC"},
};

const Name kChassisStates[] = {
    {1, "Other"}, {2, "Unknown"}, {3, "Safe"}, {4, "Warning"}, {5, "Critical"},
    {6, "Non-recoverable"},
};

const Name kChassisSecurity[] = {
    {1, "Other"},
    {2, "Unknown"},
    {3, "None"},
    {4, "External interface locked out"},
    {5, "External interface enabled"},
};

// Each element: "<type> <minimum>-<maximum>"; bit 7 of its type byte says
// whether the rest is an SMBIOS structure type or a board type.
void add_contained_elements(FieldWriter& w) {
    const std::optional<uint64_t> n = w.read(chassis::contained_element_count);
    const std::optional<uint64_t> m = w.read(chassis::contained_element_record_length);
    if (!n || !m) return;
    std::vector<std::string> elements;
    const size_t start = chassis::contained_elements.offset;
    for (size_t i = 0; i < *n && *m >= 3 && w.view.holds(start + i * *m, 3); ++i) {
        const uint8_t* e = w.view.formatted + start + i * *m;
        const uint8_t kind = e[chassis_element::type.offset];
        std::string name;
        if (kind & 0x80) {
            name = referenced_type_name(kind & 0x7F);
        } else {
            const char* board = names_of(kBoardTypes).find(kind);
            name = board ? board : "Board type " + std::to_string(kind);
        }
        elements.push_back(name + " " + std::to_string(e[chassis_element::minimum.offset]) + "-" +
                           std::to_string(e[chassis_element::maximum.offset]));
    }
    w.add_names("Contained Elements", std::move(elements), *n);
}

// ---- Type 4

const Name kProcessorTypes[] = {
    {1, "Other"}, {2, "Unknown"}, {3, "Central Processor"}, {4, "Math Processor"},
    {5, "DSP Processor"}, {6, "Video Processor"},
};

const Name kProcessorFamilies[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "8086"},
    {0x04, "80286"},
    {0x05, "Intel386 processor"},
    {0x06, "Intel486 processor"},
    {0x07, "8087"},
    {0x08, "80287"},
    {0x09, "80387"},
    {0x0A, "80487"},
    {0x0B, "Intel Pentium processor"},
    {0x0C, "Pentium Pro processor"},
    {0x0D, "Pentium II processor"},
    {0x0E, "Pentium processor with MMX technology"},
    {0x0F, "Intel Celeron processor"},
    {0x10, "Pentium II Xeon processor"},
    {0x11, "Pentium III processor"},
    {0x12, "M1 Family"},
    {0x13, "M2 Family"},
    {0x14, "Intel Celeron M processor"},
    {0x15, "Intel Pentium 4 HT processor"},
    {0x18, "AMD Duron Processor Family"},
    {0x19, "K5 Family"},
    {0x1A, "K6 Family"},
    {0x1B, "K6-2"},
    {0x1C, "K6-3"},
    {0x1D, "AMD Athlon Processor Family"},
    {0x1E, "AMD29000 Family"},
    {0x1F, "K6-2+"},
    {0x20, "Power PC Family"},
    {0x21, "Power PC 601"},
    {0x22, "Power PC 603"},
    {0x23, "Power PC 603+"},
    {0x24, "Power PC 604"},
    {0x25, "Power PC 620"},
    {0x26, "Power PC x704"},
    {0x27, "Power PC 750"},
    {0x28, "Intel Core Duo processor"},
    {0x29, "Intel Core Duo mobile processor"},
    {0x2A, "Intel Core Solo mobile processor"},
    {0x2B, "Intel Atom processor"},
    {0x2C, "Intel Core M processor"},
    {0x2D, "Intel Core m3 processor"},
    {0x2E, "Intel Core m5 processor"},
    {0x2F, "Intel Core m7 processor"},
    {0x30, "Alpha Family"},
    {0x31, "Alpha 21064"},
    {0x32, "Alpha 21066"},
    {0x33, "Alpha 21164"},
    {0x34, "Alpha 21164PC"},
    {0x35, "Alpha 21164a"},
    {0x36, "Alpha 21264"},
    {0x37, "Alpha 21364"},
    {0x38, "AMD Turion II Ultra Dual-Core Mobile M Processor Family"},
    {0x39, "AMD Turion II Dual-Core Mobile M Processor Family"},
    {0x3A, "AMD Athlon II Dual-Core M Processor Family"},
    {0x3B, "AMD Opteron 6100 Series Processor"},
    {0x3C, "AMD Opteron 4100 Series Processor"},
    {0x3D, "AMD Opteron 6200 Series Processor"},
    {0x3E, "AMD Opteron 4200 Series Processor"},
    {0x3F, "AMD FX Series Processor"},
    {0x40, "MIPS Family"},
    {0x41, "MIPS R4000"},
    {0x42, "MIPS R4200"},
    {0x43, "MIPS R4400"},
    {0x44, "MIPS R4600"},
    {0x45, "MIPS R10000"},
    {0x46, "AMD C-Series Processor"},
    {0x47, "AMD E-Series Processor"},
    {0x48, "AMD A-Series Processor"},
    {0x49, "AMD G-Series Processor"},
    {0x4A, "AMD Z-Series Processor"},
    {0x4B, "AMD R-Series Processor"},
    {0x4C, "AMD Opteron 4300 Series Processor"},
    {0x4D, "AMD Opteron 6300 Series Processor"},
    {0x4E, "AMD Opteron 3300 Series Processor"},
    {0x4F, "AMD FirePro Series Processor"},
    {0x50, "SPARC Family"},
    {0x51, "SuperSPARC"},
    {0x52, "microSPARC II"},
    {0x53, "microSPARC IIep"},
    {0x54, "UltraSPARC"},
    {0x55, "UltraSPARC II"},
    {0x56, "UltraSPARC Iii"},
    {0x57, "UltraSPARC III"},
    {0x58, "UltraSPARC IIIi"},
    {0x60, "68040 Family"},
    {0x61, "68xxx"},
    {0x62, "68000"},
    {0x63, "68010"},
    {0x64, "68020"},
    {0x65, "68030"},
    {0x66, "AMD Athlon X4 Quad-Core Processor Family"},
    {0x67, "AMD Opteron X1000 Series Processor"},
    {0x68, "AMD Opteron X2000 Series APU"},
    {0x69, "AMD Opteron A-Series Processor"},
    {0x6A, "AMD Opteron X3000 Series APU"},
    {0x6B, "AMD Zen Processor Family"},
    {0x70, "Hobbit Family"},
    {0x78, "Crusoe TM5000 Family"},
    {0x79, "Crusoe TM3000 Family"},
    {0x7A, "Efficeon TM8000 Family"},
    {0x80, "Weitek"},
    {0x82, "Itanium processor"},
    {0x83, "AMD Athlon 64 Processor Family"},
    {0x84, "AMD Opteron Processor Family"},
    {0x85, "AMD Sempron Processor Family"},
    {0x86, "AMD Turion 64 Mobile Technology"},
    {0x87, "Dual-Core AMD Opteron Processor Family"},
    {0x88, "AMD Athlon 64 X2 Dual-Core Processor Family"},
    {0x89, "AMD Turion 64 X2 Mobile Technology"},
    {0x8A, "Quad-Core AMD Opteron Processor Family"},
    {0x8B, "Third-Generation AMD Opteron Processor Family"},
    {0x8C, "AMD Phenom FX Quad-Core Processor Family"},
    {0x8D, "AMD Phenom X4 Quad-Core Processor Family"},
    {0x8E, "AMD Phenom X2 Dual-Core Processor Family"},
    {0x8F, "AMD Athlon X2 Dual-Core Processor Family"},
    {0x90, "PA-RISC Family"},
    {0x91, "PA-RISC 8500"},
    {0x92, "PA-RISC 8000"},
    {0x93, "PA-RISC 7300LC"},
    {0x94, "PA-RISC 7200"},
    {0x95, "PA-RISC 7100LC"},
    {0x96, "PA-RISC 7100"},
    {0xA0, "V30 Family"},
    {0xA1, "Quad-Core Intel Xeon processor 3200 Series"},
    {0xA2, "Dual-Core Intel Xeon processor 3000 Series"},
    {0xA3, "Quad-Core Intel Xeon processor 5300 Series"},
    {0xA4, "Dual-Core Intel Xeon processor 5100 Series"},
    {0xA5, "Dual-Core Intel Xeon processor 5000 Series"},
    {0xA6, "Dual-Core Intel Xeon processor LV"},
    {0xA7, "Dual-Core Intel Xeon processor ULV"},
    {0xA8, "Dual-Core Intel Xeon processor 7100 Series"},
    {0xA9, "Quad-Core Intel Xeon processor 5400 Series"},
    {0xAA, "Quad-Core Intel Xeon processor"},
    {0xAB, "Dual-Core Intel Xeon processor 5200 Series"},
    {0xAC, "Dual-Core Intel Xeon processor 7200 Series"},
    {0xAD, "Quad-Core Intel Xeon processor 7300 Series"},
    {0xAE, "Quad-Core Intel Xeon processor 7400 Series"},
    {0xAF, "Multi-Core Intel Xeon processor 7400 Series"},
    {0xB0, "Pentium III Xeon processor"},
    {0xB1, "Pentium III Processor with Intel SpeedStep Technology"},
    {0xB2, "Pentium 4 Processor"},
    {0xB3, "Intel Xeon processor"},
    {0xB4, "AS400 Family"},
    {0xB5, "Intel Xeon processor MP"},
    {0xB6, "AMD Athlon XP Processor Family"},
    {0xB7, "AMD Athlon MP Processor Family"},
    {0xB8, "Intel Itanium 2 processor"},
    {0xB9, "Intel Pentium M processor"},
    {0xBA, "Intel Celeron D processor"},
    {0xBB, "Intel Pentium D processor"},
    {0xBC, "Intel Pentium Processor Extreme Edition"},
    {0xBD, "Intel Core Solo Processor"},
    {0xBF, "Intel Core 2 Duo Processor"},
    {0xC0, "Intel Core 2 Solo processor"},
    {0xC1, "Intel Core 2 Extreme processor"},
    {0xC2, "Intel Core 2 Quad processor"},
    {0xC3, "Intel Core 2 Extreme mobile processor"},
    {0xC4, "Intel Core 2 Duo mobile processor"},
    {0xC5, "Intel Core 2 Solo mobile processor"},
    {0xC6, "Intel Core i7 processor"},
    {0xC7, "Dual-Core Intel Celeron processor"},
    {0xC8, "IBM390 Family"},
    {0xC9, "G4"},
    {0xCA, "G5"},
    {0xCB, "ESA/390 G6"},
    {0xCC, "z/Architecture base"},
    {0xCD, "Intel Core i5 processor"},
    {0xCE, "Intel Core i3 processor"},
    {0xCF, "Intel Core i9 processor"},
    {0xD2, "VIA C7-M Processor Family"},
    {0xD3, "VIA C7-D Processor Family"},
    {0xD4, "VIA C7 Processor Family"},
    {0xD5, "VIA Eden Processor Family"},
    {0xD6, "Multi-Core Intel Xeon processor"},
    {0xD7, "Dual-Core Intel Xeon processor 3xxx Series"},
    {0xD8, "Quad-Core Intel Xeon processor 3xxx Series"},
    {0xD9, "VIA Nano Processor Family"},
    {0xDA, "Dual-Core Intel Xeon processor 5xxx Series"},
    {0xDB, "Quad-Core Intel Xeon processor 5xxx Series"},
    {0xDD, "Dual-Core Intel Xeon processor 7xxx Series"},
    {0xDE, "Quad-Core Intel Xeon processor 7xxx Series"},
    {0xDF, "Multi-Core Intel Xeon processor 7xxx Series"},
    {0xE0, "Multi-Core Intel Xeon processor 3400 Series"},
    {0xE4, "AMD Opteron 3000 Series Processor"},
    {0xE5, "AMD Sempron II Processor"},
    {0xE6, "Embedded AMD Opteron Quad-Core Processor Family"},
    {0xE7, "AMD Phenom Triple-Core Processor Family"},
    {0xE8, "AMD Turion Ultra Dual-Core Mobile Processor Family"},
    {0xE9, "AMD Turion Dual-Core Mobile Processor Family"},
    {0xEA, "AMD Athlon Dual-Core Processor Family"},
    {0xEB, "AMD Sempron SI Processor Family"},
    {0xEC, "AMD Phenom II Processor Family"},
    {0xED, "AMD Athlon II Processor Family"},
    {0xEE, "Six-Core AMD Opteron Processor Family"},
    {0xEF, "AMD Sempron M Processor Family"},
    {0xFA, "i860"},
    {0xFB, "i960"},
    {0x100, "ARMv7"},
    {0x101, "ARMv8"},
    {0x102, "ARMv9"},
    {0x104, "SH-3"},
    {0x105, "SH-4"},
    {0x118, "ARM"},
    {0x119, "StrongARM"},
    {0x12C, "6x86"},
    {0x12D, "MediaGX"},
    {0x12E, "MII"},
    {0x140, "WinChip"},
    {0x15E, "DSP"},
    {0x1F4, "Video Processor"},
    {0x200, "RISC-V RV32"},
    {0x201, "RISC-V RV64"},
    {0x202, "RISC-V RV128"},
    {0x258, "LoongArch"},
    {0x259, "Loongson 1 Processor Family"},
    {0x25A, "Loongson 2 Processor Family"},
    {0x25B, "Loongson 3 Processor Family"},
    {0x25C, "Loongson 2K Processor Family"},
    {0x25D, "Loongson 3A Processor Family"},
    {0x25E, "Loongson 3B Processor Family"},
    {0x25F, "Loongson 3C Processor Family"},
    {0x260, "Loongson 3D Processor Family"},
    {0x261, "Loongson 3E Processor Family"},
    {0x262, "Dual-Core Loongson 2K Processor 2xxx Series"},
    {0x26C, "Quad-Core Loongson 3A Processor 5xxx Series"},
    {0x26D, "Multi-Core Loongson 3A Processor 5xxx Series"},
    {0x26E, "Quad-Core Loongson 3B Processor 5xxx Series"},
    {0x26F, "Multi-Core Loongson 3B Processor 5xxx Series"},
    {0x270, "Multi-Core Loongson 3C Processor 5xxx Series"},
    {0x271, "Multi-Core Loongson 3D Processor 5xxx Series"},
    {0x300, "Intel Core 3"},
    {0x301, "Intel Core 5"},
    {0x302, "Intel Core 7"},
    {0x303, "Intel Core 9"},
    {0x304, "Intel Core Ultra 3"},
    {0x305, "Intel Core Ultra 5"},
    {0x306, "Intel Core Ultra 7"},
    {0x307, "Intel Core Ultra 9"},
};

const Name kProcessorUpgrades[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Daughter Board"},
    {0x04, "ZIF Socket"},
    {0x05, "Replaceable Piggy Back"},
    {0x06, "None"},
    {0x07, "LIF Socket"},
    {0x08, "Slot 1"},
    {0x09, "Slot 2"},
    {0x0A, "370-pin socket"},
    {0x0B, "Slot A"},
    {0x0C, "Slot M"},
    {0x0D, "Socket 423"},
    {0x0E, "Socket A (Socket 462)"},
    {0x0F, "Socket 478"},
    {0x10, "Socket 754"},
    {0x11, "Socket 940"},
    {0x12, "Socket 939"},
    {0x13, "Socket mPGA604"},
    {0x14, "Socket LGA771"},
    {0x15, "Socket LGA775"},
    {0x16, "Socket S1"},
    {0x17, "Socket AM2"},
    {0x18, "Socket F (1207)"},
    {0x19, "Socket LGA1366"},
    {0x1A, "Socket G34"},
    {0x1B, "Socket AM3"},
    {0x1C, "Socket C32"},
    {0x1D, "Socket LGA1156"},
    {0x1E, "Socket LGA1567"},
    {0x1F, "Socket PGA988A"},
    {0x20, "Socket BGA1288"},
    {0x21, "Socket rPGA988B"},
    {0x22, "Socket BGA1023"},
    {0x23, "Socket BGA1224"},
    {0x24, "Socket LGA1155"},
    {0x25, "Socket LGA1356"},
    {0x26, "Socket LGA2011"},
    {0x27, "Socket FS1"},
    {0x28, "Socket FS2"},
    {0x29, "Socket FM1"},
    {0x2A, "Socket FM2"},
    {0x2B, "Socket LGA2011-3"},
    {0x2C, "Socket LGA1356-3"},
    {0x2D, "Socket LGA1150"},
    {0x2E, "Socket BGA1168"},
    {0x2F, "Socket BGA1234"},
    {0x30, "Socket BGA1364"},
    {0x31, "Socket AM4"},
    {0x32, "Socket LGA1151"},
    {0x33, "Socket BGA1356"},
    {0x34, "Socket BGA1440"},
    {0x35, "Socket BGA1515"},
    {0x36, "Socket LGA3647-1"},
    {0x37, "Socket SP3"},
    {0x38, "Socket SP3r2"},
    {0x39, "Socket LGA2066"},
    {0x3A, "Socket BGA1392"},
    {0x3B, "Socket BGA1510"},
    {0x3C, "Socket BGA1528"},
    {0x3D, "Socket LGA4189"},
    {0x3E, "Socket LGA1200"},
    {0x3F, "Socket LGA4677"},
    {0x40, "Socket LGA1700"},
    {0x41, "Socket BGA1744"},
    {0x42, "Socket BGA1781"},
    {0x43, "Socket BGA1211"},
    {0x44, "Socket BGA2422"},
    {0x45, "Socket LGA1211"},
    {0x46, "Socket LGA2422"},
    {0x47, "Socket LGA5773"},
    {0x48, "Socket BGA5773"},
    {0x49, "Socket AM5"},
    {0x4A, "Socket SP5"},
    {0x4B, "Socket SP6"},
    {0x4C, "Socket BGA883"},
    {0x4D, "Socket BGA1190"},
    {0x4E, "Socket BGA4129"},
    {0x4F, "Socket LGA4710"},
    {0x50, "Socket LGA7529"},
    {0xFE, "Socket ID string"},
};

const Name kProcessorStatus[] = {
    {0, "Unknown"},
    {1, "CPU Enabled"},
    {2, "CPU Disabled by User through BIOS Setup"},
    {3, "CPU Disabled by BIOS (POST Error)"},
    {4, "CPU is Idle, waiting to be enabled"},
    {7, "Other"},
};

const Name kProcessorCharacteristics[] = {
    {0, "Reserved"},
    {1, "Unknown"},
    {2, "64-bit Capable"},
    {3, "Multi-Core"},
    {4, "Hardware Thread"},
    {5, "Execute Protection"},
    {6, "Enhanced Virtualization"},
    {7, "Power/Performance Control"},
    {8, "128-bit Capable"},
    {9, "Arm64 SoC ID"},
};

const Name kLegacyVoltages[] = {{0, "5 V"}, {1, "3.3 V"}, {2, "2.9 V"}};

// Bit 7 set: the current voltage in tenths of a volt; else the socket's
// voltages as bits. Either is a list (of one, for the current voltage), the
// current one shown on the field's own line.
void add_voltage(FieldWriter& w) {
    const std::optional<uint64_t> v = w.read(processor::voltage);
    if (!v) return;
    if (*v & 0x80) {
        const unsigned tenths = unsigned(*v & 0x7F);
        DecodedField d;
        d.name = "Voltage";
        d.kind = ValueKind::names;
        d.text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " V";
        d.names = {d.text};
        d.raw = *v;
        w.add(std::move(d));
    } else {
        w.add_names("Voltage", bit_names(*v, names_of(kLegacyVoltages), 0x07), *v);
    }
}

// An 8-bit count that points at its 16-bit successor with 0xFF.
void add_count(FieldWriter& w, const char* name, Field count, Field count_2) {
    const std::optional<uint64_t> c = w.read(count);
    if (!c) return;
    const std::optional<uint64_t> c2 = w.read(count_2);
    if (*c == 0xFF && c2) {
        w.add_value(name, *c2, nullptr, *c);
    } else if (*c == 0) {
        w.add_unknown(name, "Unknown", 0);
    } else {
        w.add_value(name, *c, nullptr);
    }
}

// A family value DSP0134 notes was used two ways, named by the processor's
// manufacturer: 30h, which some 2.0 tables used for the Pentium Pro, and
// BEh, used for both the Intel Core 2 and the AMD K7. Null when `family`
// is none of them.
const char* shared_family_name(FieldWriter& w, uint64_t family) {
    if (family != 0x30 && family != 0xBE) return nullptr;
    const std::optional<uint64_t> m = w.read(processor::manufacturer);
    const char* maker = m ? w.view.string(uint8_t(*m)) : nullptr;
    const bool intel = maker && std::strstr(maker, "Intel");
    const bool amd = maker && std::strstr(maker, "AMD");
    if (family == 0x30) {
        const bool v20 = w.version.major == 2 && w.version.minor == 0;
        return v20 && intel ? "Pentium Pro processor" : nullptr;
    }
    if (intel) return "Intel Core 2 processor";
    if (amd) return "AMD K7 Processor Family";
    return "Intel Core 2 or AMD K7 processor";
}

// Adds the Processor Family; *family gets its value and *name its name
// (null: none).
void add_family(FieldWriter& w, uint64_t* family, const char** name) {
    const std::optional<uint64_t> f = w.read(processor::family);
    if (!f) return;
    const std::optional<uint64_t> f2 = w.read(processor::family_2);
    *family = *f == 0xFE && f2 ? *f2 : *f;
    *name = shared_family_name(w, *family);
    if (!*name) *name = names_of(kProcessorFamilies).find(*family);
    // Not marked undefined when unnamed: tables often leave the byte 0.
    if (*name) {
        w.add_text("Processor Family", *name, *family);
    } else {
        w.add_unknown("Processor Family", std::to_string(*family), *family);
    }
}

void add_status(FieldWriter& w) {
    const std::optional<uint64_t> s = w.read(processor::status);
    if (!s) return;
    w.add_flag("CPU Socket Populated", (*s & 0x40) != 0, *s);
    w.add_enum_value("CPU Status", *s & 0x07, names_of(kProcessorStatus));
}

// FFFFh: before 2.3, the processor has no cache of that level; from 2.3
// on, the cache structure is not provided.
void add_cache_handle(FieldWriter& w, const char* name, const char* none, Field f) {
    const std::optional<uint64_t> h = w.read(f);
    if (!h) return;
    if (*h == kHandleNotProvided) {
        w.add_unknown(name, w.version < Version{2, 3} ? none : "Not Provided", *h);
    } else {
        w.add_handle(name, f);
    }
}

}  // namespace

void decode_bios(FieldWriter& w) {
    w.add_string("Vendor", bios::vendor);
    w.add_string("BIOS Version", bios::bios_version);
    w.add_hex("BIOS Starting Address Segment", bios::starting_address_segment);
    // DSP0134: "If the year portion of the string is two digits, the year is
    // assumed to be 19yy."
    w.add_date("BIOS Release Date", bios::release_date, DateForm::two_digit_19);
    add_rom_size(w);
    const std::optional<uint64_t> c = w.read(bios::characteristics);
    if (c && (*c & (1u << 3))) {
        w.add_names("BIOS Characteristics", {"BIOS Characteristics are not supported"}, *c);
    } else {
        w.add_bits("BIOS Characteristics", bios::characteristics, names_of(kBiosCharacteristics),
                   0xFFFFFFFFull);
    }
    if (c && (*c >> 32)) w.add_hex("BIOS Vendor and System Vendor Characteristics",
                                   Field{uint8_t(bios::characteristics.offset + 4), 4, {2, 0}});
    w.add_bits("BIOS Characteristics Extension Byte 1", bios::characteristics_extension_1,
               names_of(kBiosExtension1));
    w.add_bits("BIOS Characteristics Extension Byte 2", bios::characteristics_extension_2,
               names_of(kBiosExtension2));
    add_release(w, "System BIOS Release", bios::system_bios_major_release,
                bios::system_bios_minor_release);
    add_release(w, "Embedded Controller Firmware Release", bios::ec_firmware_major_release,
                bios::ec_firmware_minor_release);
}

void decode_system(FieldWriter& w) {
    w.add_string("Manufacturer", system::manufacturer);
    w.add_string("Product Name", system::product_name);
    w.add_string("Version", system::version);
    w.add_string("Serial Number", system::serial_number);
    add_uuid(w);
    w.add_enum("Wake-up Type", system::wake_up_type, names_of(kWakeUpTypes));
    w.add_string("SKU Number", system::sku_number);
    w.add_string("Family", system::family);
}

void decode_baseboard(FieldWriter& w) {
    w.add_string("Manufacturer", baseboard::manufacturer);
    w.add_string("Product", baseboard::product);
    w.add_string("Version", baseboard::version);
    w.add_string("Serial Number", baseboard::serial_number);
    w.add_string("Asset Tag", baseboard::asset_tag);
    w.add_bits("Feature Flags", baseboard::feature_flags, names_of(kBoardFeatures));
    w.add_string("Location in Chassis", baseboard::location_in_chassis);
    w.add_handle("Chassis Handle", baseboard::chassis_handle);
    w.add_enum("Board Type", baseboard::board_type, names_of(kBoardTypes));
    add_handle_list(w, "Contained Object Handles", baseboard::contained_object_handle_count,
                    baseboard::contained_object_handles);
}

void decode_chassis(FieldWriter& w) {
    w.add_string("Manufacturer", chassis::manufacturer);
    w.add_enum("Type", chassis::type, names_of(kChassisTypes), 0x7F);
    if (const std::optional<uint64_t> t = w.read(chassis::type))
        w.add_flag("Lock Present", (*t & 0x80) != 0, *t);
    w.add_string("Version", chassis::version);
    w.add_string("Serial Number", chassis::serial_number);
    w.add_string("Asset Tag Number", chassis::asset_tag_number);
    w.add_enum("Boot-up State", chassis::boot_up_state, names_of(kChassisStates));
    w.add_enum("Power Supply State", chassis::power_supply_state, names_of(kChassisStates));
    w.add_enum("Thermal State", chassis::thermal_state, names_of(kChassisStates));
    w.add_enum("Security Status", chassis::security_status, names_of(kChassisSecurity));
    w.add_hex("OEM-defined", chassis::oem_defined);
    if (const std::optional<uint64_t> h = w.read(chassis::height)) {
        if (*h == 0) {
            w.add_unknown("Height", "Unspecified", 0);
        } else {
            w.add_value("Height", *h, "U");
        }
    }
    if (const std::optional<uint64_t> n = w.read(chassis::number_of_power_cords)) {
        if (*n == 0) {
            w.add_unknown("Number of Power Cords", "Unspecified", 0);
        } else {
            w.add_value("Number of Power Cords", *n, nullptr);
        }
    }
    add_contained_elements(w);
    const std::optional<uint64_t> n = w.read(chassis::contained_element_count);
    const std::optional<uint64_t> m = w.read(chassis::contained_element_record_length);
    if (n && m) w.add_string("SKU Number", chassis::sku_number, size_t(*n * *m));
}

void decode_processor(FieldWriter& w) {
    w.add_string("Socket Designation", processor::socket_designation);
    w.add_enum("Processor Type", processor::type, names_of(kProcessorTypes));
    uint64_t family = 0;
    const char* family_name = nullptr;
    add_family(w, &family, &family_name);
    w.add_string("Processor Manufacturer", processor::manufacturer);
    if (w.view.holds(processor::id.offset, processor::id.size)) {
        w.add_text("Processor ID", hex_bytes(w.view.formatted + processor::id.offset,
                                             processor::id.size));
        const std::optional<uint64_t> m = w.read(processor::manufacturer);
        add_processor_id_parts(w, family, family_name, m ? w.view.string(uint8_t(*m)) : nullptr);
    }
    w.add_string("Processor Version", processor::version);
    add_voltage(w);
    add_number_or_unknown(w, "External Clock", processor::external_clock, "MHz");
    add_number_or_unknown(w, "Max Speed", processor::max_speed, "MHz");
    add_number_or_unknown(w, "Current Speed", processor::current_speed, "MHz");
    add_status(w);
    w.add_enum("Processor Upgrade", processor::upgrade, names_of(kProcessorUpgrades));
    add_cache_handle(w, "L1 Cache Handle", "No L1 Cache", processor::l1_cache_handle);
    add_cache_handle(w, "L2 Cache Handle", "No L2 Cache", processor::l2_cache_handle);
    add_cache_handle(w, "L3 Cache Handle", "No L3 Cache", processor::l3_cache_handle);
    w.add_string("Serial Number", processor::serial_number);
    w.add_string("Asset Tag", processor::asset_tag);
    w.add_string("Part Number", processor::part_number);
    add_count(w, "Core Count", processor::core_count, processor::core_count_2);
    add_count(w, "Core Enabled", processor::core_enabled, processor::core_enabled_2);
    add_count(w, "Thread Count", processor::thread_count, processor::thread_count_2);
    w.add_bits("Processor Characteristics", processor::characteristics,
               names_of(kProcessorCharacteristics), 0xFFFE);
    w.add_number("Thread Enabled", processor::thread_enabled);
    w.add_string("Socket Type", processor::socket_type);
}
