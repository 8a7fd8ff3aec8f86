#include "report/printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/report/capture_log.h"

namespace {

using Lines = std::vector<std::string>;

template <typename Record>
Lines print(void (*printer)(const Record&), const Record& r) {
    take_log_pieces();
    printer(r);
    return take_log_pieces();
}

TEST(HeaderBlock, FieldsAndLayout) {
    RawSMBIOSData h{};
    h.Used20CallingMethod = 0x0A;
    h.SMBIOSMajorVersion = 3;
    h.SMBIOSMinorVersion = 12;
    h.DmiRevision = 255;
    h.Length = 0x7FFF7;
    Lines expected = {"== BIOS parsed information ==\n", "\n", " Calling method = 0x0A\n",
                      " Version        = 3.12\n", " DMI revision   = 255\n",
                      " data size      = 524279 bytes\n", "\n"};
    EXPECT_EQ(print(print_header_block, h), expected);
}

TEST(HeaderBlock, LengthPrintsAsSigned) {
    RawSMBIOSData h{};
    h.Length = 0xFFFFFFFF;
    EXPECT_EQ(print(print_header_block, h)[5], " data size      = -1 bytes\n");
}

BiosInfo bios_of_length(uint8_t length) {
    BiosInfo b{};
    b.formatted[0x01] = length;
    b.formatted[0x06] = 0x00;
    b.formatted[0x07] = 0xF0;
    b.formatted[0x09] = 0x0F;
    b.formatted[0x14] = 1;
    b.formatted[0x15] = 2;
    b.formatted[0x16] = 0xFF;
    b.formatted[0x17] = 0;
    b.vendor = "SeaBIOS";
    b.version = "rel-1.16";
    b.release_date = "04/01/2014";
    return b;
}

TEST(BiosSection, VersionLinesFromLength21) {
    const Lines head = {"\n", "== BIOS information section ==\n", "\n",
                        "BIOS Starting Segment: 0xF000\n", "Vendor: SeaBIOS\n",
                        "Version: rel-1.16\n", "Release Date: 04/01/2014\n",
                        "Image Size: 1024K\n"};
    Lines short_form = head;
    short_form.push_back("\n");
    EXPECT_EQ(print(print_bios_section, bios_of_length(20)), short_form);

    Lines long_form = head;
    long_form.push_back("System BIOS version: 1.2\n");
    long_form.push_back("EC Firmware version: 255.0\n");
    long_form.push_back("\n");
    EXPECT_EQ(print(print_bios_section, bios_of_length(21)), long_form);
    EXPECT_EQ(print(print_bios_section, bios_of_length(0x18)), long_form);
}

TEST(BiosSection, ImageSizeOfEveryRomSizeByte) {
    for (int rom = 0; rom <= 0xFF; ++rom) {
        BiosInfo b{};
        b.formatted[0x09] = static_cast<uint8_t>(rom);
        EXPECT_EQ(print(print_bios_section, b)[7],
                  "Image Size: " + std::to_string((rom + 1) * 64) + "K\n");
    }
}

TEST(BiosSection, MissingStructurePrintsEmptyRecord) {
    Lines expected = {"\n", "== BIOS information section ==\n", "\n",
                      "BIOS Starting Segment: 0x0\n", "Vendor: (null)\n", "Version: (null)\n",
                      "Release Date: (null)\n", "Image Size: 64K\n", "\n"};
    EXPECT_EQ(print(print_bios_section, BiosInfo{}), expected);
}

SystemInfo system_of_length(uint8_t length) {
    SystemInfo s{};
    s.formatted[0x01] = length;
    const uint8_t uuid[16] = {0xA0, 0xA1, 0xA2, 0xA3, 0xB0, 0xB1, 0xC0, 0xC1,
                              0xD0, 0xD1, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5};
    for (int i = 0; i < 16; ++i) s.formatted[0x08 + i] = uuid[i];
    s.manufacturer = "QEMU";
    s.product_name = "Standard PC";
    s.version = "(none)";
    s.serial_number = nullptr;
    s.sku_number = "sku";
    s.family = nullptr;
    return s;
}

TEST(SystemSection, LinesGatedByLength) {
    const Lines strings = {"\n", "== System information section ==\n", "\n",
                           "Manufacturer: QEMU\n", "Product Name: Standard PC\n",
                           "Version: (none)\n", "Serial Number: (null)\n"};
    const std::string uuid = "UUID: A0A1A2A3-B0B1-C0C1-D0D1-E0E1E2E3E4E5\n";
    Lines with_uuid = strings;
    with_uuid.push_back(uuid);
    Lines with_sku = with_uuid;
    with_sku.push_back("SKU Number: sku\n");
    with_sku.push_back("Family: (null)\n");
    struct Case {
        uint8_t length;
        const Lines& lines;
    };
    const Case cases[] = {{0, strings},      {8, strings},      {9, with_uuid},
                          {25, with_uuid},   {26, with_sku},    {27, with_sku},
                          {0xFF, with_sku}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.length));
        EXPECT_EQ(print(print_system_section, system_of_length(c.length)), c.lines);
    }
}

TEST(BoardSection, FourthLineIsSerialAsSku) {
    BoardInfo b{};
    b.formatted[0x01] = 0;
    b.manufacturer = "Maker";
    b.product_name = nullptr;
    b.version = "(none)";
    b.serial_number = "SN-1";
    b.asset_tag = "tag";
    Lines expected = {"\n", "== Board information section ==\n", "\n", "Manufacturer: Maker\n",
                      "Product Name: (null)\n", "Version: (none)\n", "SKU : SN-1\n"};
    EXPECT_EQ(print(print_board_section, b), expected);
}

// The longest string the engine records, under the longest label, is
// printed whole on one line.
TEST(Printers, LongestStringPrintedWhole) {
    const std::string s(253, 'x');
    BiosInfo b{};
    b.vendor = s.c_str();
    EXPECT_EQ(print(print_bios_section, b)[4], "Vendor: " + s + "\n");
    SystemInfo sys = system_of_length(26);
    sys.serial_number = s.c_str();
    sys.family = s.c_str();
    Lines lines = print(print_system_section, sys);
    EXPECT_EQ(lines[6], "Serial Number: " + s + "\n");
    EXPECT_EQ(lines[9], "Family: " + s + "\n");
    BoardInfo board{};
    board.serial_number = s.c_str();
    EXPECT_EQ(print(print_board_section, board)[6], "SKU : " + s + "\n");
}

}  // namespace
