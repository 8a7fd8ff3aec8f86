// The decoding of single structures: one case per value form that is easy
// to get wrong.
#include "decode/decoder.h"
#include "decode/output.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/table_builder.h"

namespace {

DecodedStructure decode_one(const Structure& s, smbios::Version version) {
    const Bytes table = table_of({s});
    TableCursor c = table_cursor(table.data(), table.size());
    StructureView v;
    EXPECT_TRUE(next_structure(&c, &v));
    return decode_structure(v, version);
}

const DecodedField* find(const DecodedStructure& s, const std::string& name) {
    for (const DecodedField& f : s.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// `s` with `value` stored little-endian in `size` bytes at `offset`.
Structure with(Structure s, size_t offset, uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) s.set(offset + i, {uint8_t(value >> (8 * i))});
    return s;
}

struct Case {
    const char* what;
    Structure structure;
    smbios::Version version;
    const char* field;
    const char* text;              // the value as text; null: the field is left out
    std::optional<uint64_t> raw;   // the stored number, where decoding changed it
};

std::vector<Case> cases() {
    const smbios::Version v33{3, 3};
    Structure dimm(17, 0x5C);
    Structure array(16, 0x17);
    Structure mapped(19, 0x1F);
    Structure cache(7, 0x1B);
    Structure chassis(3, 0x15 + 6 + 1);
    chassis.set(0x13, {2, 3}).set(0x15 + 6, {1}).str("SKU-7");
    Structure cpu(4, 0x30);
    Structure module(6, 0x0C);
    // Boot integrity services: its checksum makes the formatted bytes sum to 0.
    Structure bis = with(with(Structure(31, 0x1C), 0x08, 0xF000ABCD, 4), 0x0C, 0x000FE123, 4);
    uint8_t sum = 0;
    for (uint8_t b : bis.formatted) sum = uint8_t(sum + b);
    bis.set(0x04, {uint8_t(-sum)});
    Structure bad_bis = with(bis, 0x04, uint8_t(-sum + 1), 1);
    return {
        {"module size: bit 7 is the connection, bits 6:0 the size",
         with(module, 0x09, 0x85, 1), v33, "Installed Size", "32 MB", 0x85},
        {"module size: bit 7 set, double bank", with(module, 0x09, 0x85, 1), v33,
         "Installed Size Connection", "Double-bank", 1},
        {"module not installed, bit 7 set", with(module, 0x0A, 0xFF, 1), v33, "Enabled Size",
         "Not installed", 0xFF},
        {"module not installed keeps its connection", with(module, 0x0A, 0xFF, 1), v33,
         "Enabled Size Connection", "Double-bank", 1},
        {"module installed but not enabled, single bank", with(module, 0x0A, 0x7E, 1), v33,
         "Enabled Size Connection", "Single-bank", 0},
        {"module size exponent past 40 with bit 7: the exponent alone",
         with(module, 0x09, 0xAA, 1), v33, "Installed Size", "42", 0xAA},
        {"module error status in the event log: bits 1 and 0 reserved",
         with(module, 0x0B, 0x07, 1), v33, "Error Status", "Error status is in the event log",
         0x07},
        {"module error status bits", with(module, 0x0B, 0x03, 1), v33, "Error Status",
         "Uncorrectable errors, Correctable errors", 0x03},
        {"an MCA slot's ID is its first byte", with(with(Structure(9, 0x0D), 0x05, 0x04, 1),
                                                    0x09, 0x0201, 2),
         v33, "Slot ID", "1", 0x0201},
        {"an EISA slot's ID is its first byte", with(with(Structure(9, 0x0D), 0x05, 0x05, 1),
                                                     0x09, 0x0201, 2),
         v33, "Slot ID", "1", 0x0201},
        {"a PCI slot's ID is the word", with(with(Structure(9, 0x0D), 0x05, 0x06, 1), 0x09,
                                             0x0201, 2),
         v33, "Slot ID", "513", {}},
        {"boot integrity services checksum", bis, v33, "Checksum", "OK", bis.formatted[4]},
        {"boot integrity services checksum that does not sum to 0", bad_bis, v33, "Checksum",
         "Invalid", bad_bis.formatted[4]},
        {"boot integrity services 16-bit entry point as segment:offset", bis, v33,
         "16-bit Entry Point Address", "F000:ABCD", 0xF000ABCD},
        {"boot integrity services 32-bit entry point", bis, v33, "32-bit Entry Point Address",
         "0x000FE123", {}},
        {"device size from the 32-bit extended size",
         with(with(dimm, 0x0C, 0x7FFF, 2), 0x1C, 0x10000, 4), v33, "Size", "64 GB", 0x10000},
        {"device size in KB when bit 15 is set", with(dimm, 0x0C, 0x8200, 2), v33, "Size",
         "512 kB", 0x8200},
        {"device size 0x7FFF without the extended field",
         with(Structure(17, 0x1C), 0x0C, 0x7FFF, 2), v33, "Size", "32767 MB", 0x7FFF},
        {"no module installed", with(dimm, 0x0C, 0, 2), v33, "Size", "No Module Installed", 0},
        {"speed from the 32-bit extended speed",
         with(with(dimm, 0x15, 0xFFFF, 2), 0x54, 8000, 4), v33, "Speed", "8000 MT/s", 8000},
        {"configured speed cut by the length", Structure(17, 0x1F), v33,
         "Configured Memory Speed", nullptr, {}},
        {"array capacity from the extended capacity",
         with(with(array, 0x07, 0x80000000, 4), 0x0F, uint64_t(2) << 40, 8), v33,
         "Maximum Capacity", "2 TB", uint64_t(2) << 40},
        {"array capacity in KiB", with(array, 0x07, 0x01000000, 4), v33, "Maximum Capacity",
         "16 GB", 0x01000000},
        {"mapped range from the extended addresses",
         with(with(with(with(mapped, 0x04, 0xFFFFFFFF, 4), 0x08, 0xFFFFFFFF, 4), 0x0F,
                   0x100000000, 8), 0x17, 0x4FFFFFFFF, 8),
         v33, "Range Size", "16 GB", {}},
        {"mapped start in KiB as a byte address", with(mapped, 0x04, 0x100000, 4), v33,
         "Starting Address", "0x00040000000", 0x100000},
        {"cache size from Maximum Cache Size 2 in 64K units",
         with(with(cache, 0x07, 0xFFFF, 2), 0x13, 0x80000040, 4), v33, "Maximum Cache Size",
         "4 MB", 0x80000040},
        {"BIOS characteristics as a list of names", with(Structure(0, 0x12), 0x0A, 0x90, 8), v33,
         "BIOS Characteristics", "ISA is supported, PCI is supported", 0x90},
        {"a set bit the standard does not name", with(Structure(2, 0x0F), 0x09, 0x41, 1), v33,
         "Feature Flags", "Board is a hosting board, Bit 6", 0x41},
        {"an undefined chassis type stays its number", with(Structure(3, 0x09), 0x05, 0x7E, 1),
         v33, "Type", "126", {}},
        {"a defined enumeration keeps its raw number", with(Structure(3, 0x09), 0x05, 0x83, 1),
         v33, "Type", "Desktop", 0x03},
        {"the chassis SKU behind the contained elements", chassis, v33, "SKU Number", "SKU-7",
         {}},
        {"core count from Core Count 2", with(with(cpu, 0x23, 0xFF, 1), 0x2A, 300, 2), v33,
         "Core Count", "300", 0xFF},
        {"a handle reference", with(Structure(2, 0x0F), 0x0B, 0x0300, 2), v33, "Chassis Handle",
         "0x0300", {}},
        {"a string index past the set", with(Structure(1, 0x08), 0x04, 5, 1), v33,
         "Manufacturer", "<no string 5>", 5},
        {"string index 0", Structure(1, 0x08), v33, "Manufacturer", "Not Specified", {}},
        {"a field the length leaves out", Structure(1, 0x08), v33, "UUID", nullptr, {}},
        {"an OEM type as its bytes", with(Structure(0x80, 6), 4, 0xBBAA, 2), v33,
         "Header and Data", "80 06 00 00 AA BB", {}},
        {"a group item of a type the standard does not define, by number",
         with(with(Structure(14, 0x08), 0x05, 0x65, 1), 0x06, 0x0010, 2), v33, "Items",
         "0x0010 (Type 101)", {}},
        {"a chassis element of an undefined structure type, by number",
         with(with(Structure(3, 0x18), 0x13, 0x0301, 2), 0x15, 0x0201E5, 3), v33,
         "Contained Elements", "Type 101 1-2", 1},
        {"an MCTP host interface past the UARTs", with(Structure(42, 0x07), 0x04, 0x0A, 1), v33,
         "Interface Type", "I3C", 0x0A},
        {"an OEM host interface's IANA vendor number, most significant byte first",
         with(with(Structure(42, 0x0B), 0x04, 0x04F0, 2), 0x06, 0x57010000, 4), v33,
         "Vendor ID", "0x00000157", {}},
        {"before 3.2 an OEM host interface's vendor follows the type, with no length",
         with(with(Structure(42, 0x09), 0x04, 0xF0, 1), 0x05, 0x57010000, 4),
         smbios::Version{3, 1}, "Vendor ID", "0x00000157", {}},
        {"enabled error correction behind the slot handles",
         with(with(Structure(5, 0x14), 0x0E, 2, 1), 0x13, 0x08, 1), v33,
         "Enabled Error Correcting Capabilities", "Single-Bit Error Correcting", 0x08},
    };
}

TEST(Decode, ValueForms) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const DecodedStructure s = decode_one(c.structure, c.version);
        const DecodedField* f = find(s, c.field);
        if (!c.text) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(value_text(*f), c.text);
        EXPECT_EQ(f->raw, c.raw);
    }
}

TEST(Decode, UuidInBothForms) {
    Structure system(1, 0x1B);
    for (uint8_t i = 0; i < 16; ++i) system.set(0x08 + i, {uint8_t(0xA0 + i)});
    struct {
        smbios::Version version;
        const char* uuid;
    } forms[] = {
        {{2, 6}, "a3a2a1a0-a5a4-a7a6-a8a9-aaabacadaeaf"},
        {{3, 0}, "a3a2a1a0-a5a4-a7a6-a8a9-aaabacadaeaf"},
        {{2, 5}, "a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf"},
        {{2, 1}, "a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf"},
    };
    for (const auto& form : forms) {
        const DecodedStructure s = decode_one(system, form.version);
        ASSERT_NE(find(s, "UUID"), nullptr);
        EXPECT_EQ(find(s, "UUID")->text, form.uuid);
        // Before 2.6 the order is unspecified: the 2.6 reading beside it.
        const DecodedField* v26 = find(s, "UUID in SMBIOS 2.6 Byte Order");
        if (form.version < smbios::Version{2, 6}) {
            ASSERT_NE(v26, nullptr);
            EXPECT_EQ(v26->text, "a3a2a1a0-a5a4-a7a6-a8a9-aaabacadaeaf");
        } else {
            EXPECT_EQ(v26, nullptr);
        }
        EXPECT_EQ(find(s, "UUID Stored Bytes")->text,
                  "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF");
    }
    Structure unset(1, 0x19);
    EXPECT_EQ(find(decode_one(unset, {3, 0}), "UUID")->text, "Not Settable");
}

// The text form shows every control byte and byte past ASCII as '.', at
// any place of a string, whatever its length; printable bytes stay.
TEST(Decode, PrintableTextAtEveryPlace) {
    for (const unsigned char odd : {0x01, 0x0A, 0x1F, 0x7F, 0x80, 0xC3, 0xFF}) {
        for (size_t at = 0; at < 20; ++at) {
            std::string text(20, 'a');
            text[at] = char(odd);
            std::string want(20, 'a');
            want[at] = '.';
            std::string out = "x";
            append_printable(&out, text);
            EXPECT_EQ(out, "x" + want) << int(odd) << " at " << at;
        }
    }
    std::string out;
    append_printable(&out, " ~!\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}");
    EXPECT_EQ(out, " ~!\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}");
}

TEST(Decode, KindsForScripts) {
    const DecodedStructure board = decode_one(with(Structure(2, 0x0F), 0x0B, 3, 2), {3, 0});
    EXPECT_EQ(find(board, "Chassis Handle")->kind, ValueKind::handle);
    EXPECT_EQ(find(board, "Chassis Handle")->number, 3u);
    const DecodedStructure chassis = decode_one(with(Structure(3, 0x09), 0x05, 0x7E, 1), {3, 0});
    EXPECT_EQ(find(chassis, "Type")->kind, ValueKind::number);
    EXPECT_EQ(find(chassis, "Type")->number, 0x7Eu);
    const DecodedStructure dimm = decode_one(with(Structure(17, 0x22), 0x0C, 8192, 2), {3, 0});
    EXPECT_EQ(find(dimm, "Size")->number, 8u);
    EXPECT_STREQ(find(dimm, "Size")->unit, "GB");
}

// A field's JSON as scripts read it: one type per field name, null with
// its text for a marker or an undefined value, a size with its bytes,
// handles as integers (in lists too), readings with decimals as numbers, a
// date in ISO 8601 where its stored form gives one.
TEST(Decode, JsonFieldForms) {
    auto bios_date = [](const char* date) {
        return with(Structure(0, 0x12), 0x08, 1, 1).str(date);
    };
    const struct {
        const char* what;
        Structure structure;
        const char* field;
        const char* json;
    } cases[] = {
        {"a four-digit year", bios_date("12/31/2019"), "BIOS Release Date",
         R"({"name": "BIOS Release Date", "value": "12/31/2019", "date": "2019-12-31"})"},
        {"a two-digit year is 19yy", bios_date("01/02/99"), "BIOS Release Date",
         R"({"name": "BIOS Release Date", "value": "01/02/99", "date": "1999-01-02"})"},
        {"no such day", bios_date("02/29/2019"), "BIOS Release Date",
         R"({"name": "BIOS Release Date", "value": "02/29/2019"})"},
        {"not a date", bios_date("2019"), "BIOS Release Date",
         R"({"name": "BIOS Release Date", "value": "2019"})"},
        {"a string index of 0", Structure(0, 0x12), "BIOS Release Date",
         R"({"name": "BIOS Release Date", "value": null, "text": "Not Specified"})"},
        {"a marker in place of a number", Structure(3, 0x15), "Height",
         R"({"name": "Height", "value": null, "text": "Unspecified", "raw": 0})"},
        {"an enumeration value DSP0134 does not name", with(Structure(3, 0x09), 0x05, 0x7E, 1),
         "Type", R"({"name": "Type", "value": null, "text": "126", "raw": 126})"},
        {"a handle not provided", with(Structure(4, 0x20), 0x1A, 0xFFFF, 2), "L1 Cache Handle",
         R"({"name": "L1 Cache Handle", "value": null, "text": "Not Provided", "raw": 65535})"},
        {"a size", with(Structure(17, 0x22), 0x0C, 8192, 2), "Size",
         R"({"name": "Size", "value": 8, "unit": "GB", "bytes": 8589934592, "raw": 8192})"},
        {"a list of handles", with(with(Structure(2, 0x13), 0x0E, 2, 1), 0x0F, 0xFFFF0004, 4),
         "Contained Object Handles",
         R"({"name": "Contained Object Handles", "value": [4, 65535], "kind": "handles", "raw": 2})"},
        {"a reading in tenths", with(Structure(28, 0x16), 0x06, 0xFB05, 2), "Maximum Value",
         R"({"name": "Maximum Value", "value": -127.5, "text": "-127.5 C", "unit": "C", "raw": 64261})"},
        {"a PC Card slot ID", with(with(Structure(9, 0x0D), 0x05, 0x07, 1), 0x09, 0x0201, 2),
         "Slot ID",
         R"({"name": "Slot ID", "value": 513, "text": "Adapter 1, Socket 2", "raw": 513})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedStructure s = decode_one(c.structure, {3, 0});
        std::string json;
        json_structure(s, true, &json);
        const std::string key = std::string("{\"name\": \"") + c.field + "\"";
        const size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << json;
        EXPECT_EQ(json.substr(at, json.find('}', at) + 1 - at), c.json);
    }
}

// Every string of up to three bytes from those that JSON escapes or that
// begin, continue or break UTF-8, alone and behind a plain run long enough
// for the eight-byte check, is written as the library's own dump writes it;
// one writer serves them all in turn, so that none takes what the one
// before left.
TEST(Decode, JsonStringsAsTheLibraryWritesThem) {
    const char bytes[] = {'a', '"', '\\', '\x01', '\n', '\x1F', '\x7F', '\x80', '\xBF',
                          '\xC2', '\xE0', '\xED', '\xF0', '\xF4', '\xFF'};
    std::vector<std::string> texts = {""};
    for (size_t from = 0, n = 0; n < 3; ++n) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i)
            for (const char b : bytes) texts.push_back(texts[i] + b);
        from = to;
    }
    for (const std::string& t : texts) {
        for (const std::string& s : {t, "plain text " + t, t + " plain text"}) {
            std::string ours;
            json_string(s, &ours);
            EXPECT_EQ(ours, nlohmann::json(s).dump(-1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace));
        }
    }
}

TEST(Decode, TableUpToItsBreak) {
    Structure bios(0, 0x12);
    bios.str("Vendor");
    Structure broken(4, 2);
    const Bytes blob = blob_of(3, 0, table_of({bios, broken, end_of_table()}));
    auto d = new_dump();
    hold(*d, blob);
    DecodedTable t;
    ASSERT_TRUE(decode_table(*d, {}, &t));
    ASSERT_EQ(t.structures.size(), 1u);
    EXPECT_EQ(t.structures[0].strings, std::vector<std::string>{"Vendor"});
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.errors[0].offset, bios.bytes().size());
    EXPECT_EQ(t.errors[0].type, 4);
    EXPECT_EQ(t.errors[0].reason, "structure length under 4");
}

// The end-of-table structure ends the decoded table: padding or a break
// after it is no error, and structures after it are not decoded.
TEST(Decode, EndOfTableEndsTheTable) {
    const Structure bios = Structure(0, 0x12).str("Vendor");
    auto then = [](Bytes table, const Bytes& more) {
        table.insert(table.end(), more.begin(), more.end());
        return table;
    };
    const struct {
        const char* name;
        Bytes table;
        std::vector<std::string> decoded;
    } cases[] = {
        {"padding after it", then(table_of({bios, end_of_table()}), Bytes(40, 0)),
         {"BIOS Information", "End-of-Table"}},
        {"a cut structure after it", then(table_of({end_of_table()}), {4, 0x20, 0, 0}),
         {"End-of-Table"}},
        {"first in the table", table_of({end_of_table(), bios}), {"End-of-Table"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = new_dump();
        hold(*d, blob_of(3, 0, c.table));
        DecodedTable t;
        ASSERT_TRUE(decode_table(*d, {}, &t));
        std::vector<std::string> names;
        for (const DecodedStructure& s : t.structures) names.push_back(s.name);
        EXPECT_EQ(names, c.decoded);
        EXPECT_TRUE(t.errors.empty());
        EXPECT_EQ(t.table_size, c.table.size());
    }
}

// A set may hold more strings than an index byte can name; all of them are
// the structure's, in the decoded list and in an OEM type's field.
TEST(Decode, EveryStringOfALongSet) {
    for (const uint8_t type : {uint8_t(11), uint8_t(200)}) {
        Structure s(type, 5);
        for (int i = 1; i <= 300; ++i) s.str("s" + std::to_string(i));
        const DecodedStructure d = decode_one(s, {3, 0});
        ASSERT_EQ(d.strings.size(), 300u) << int(type);
        EXPECT_EQ(d.strings[255], "s256");
        EXPECT_EQ(d.strings[299], "s300");
    }
    Structure oem(200, 5);
    for (int i = 1; i <= 300; ++i) oem.str("s" + std::to_string(i));
    const DecodedStructure decoded = decode_one(oem, {3, 0});
    const DecodedField* listed = find(decoded, "Strings");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->names.size(), 300u);
}

TEST(Decode, TypeFilterAndNoTable) {
    const Bytes blob = blob_of(3, 0, table_of({Structure(0, 0x12), Structure(1, 0x1B),
                                               end_of_table()}));
    auto d = new_dump();
    hold(*d, blob);
    DecodedTable t;
    ASSERT_TRUE(decode_table(*d, {1, 127}, &t));
    ASSERT_EQ(t.structures.size(), 2u);
    EXPECT_EQ(t.structures[0].name, "System Information");
    EXPECT_EQ(t.structures[1].name, "End-of-Table");
    auto empty = new_dump();
    EXPECT_FALSE(decode_table(*empty, {}, &t));
}

TEST(Definitions, LeastLengthsAndRequiredTypes) {
    EXPECT_EQ(smbios::minimum_length(17, {3, 3}), 0x5C);
    EXPECT_EQ(smbios::minimum_length(17, {2, 8}), 0x28);
    EXPECT_EQ(smbios::minimum_length(17, {2, 0}), 0);
    EXPECT_EQ(smbios::minimum_length(4, {2, 5}), 0x28);
    EXPECT_EQ(smbios::minimum_length(0, {3, 0}), 0x18);
    EXPECT_EQ(smbios::minimum_length(200, {3, 0}), 0);
    std::vector<int> required;
    for (int t = 0; t < 256; ++t)
        if (const smbios::TypeInfo* info = smbios::type_info(uint8_t(t)))
            if (info->required) required.push_back(t);
    EXPECT_EQ(required, (std::vector<int>{0, 1, 3, 4, 7, 9, 16, 17, 19, 32}));
    EXPECT_STREQ(smbios::type_info(127)->name, "End-of-Table");
    EXPECT_EQ(smbios::type_info(47), nullptr);
}

}  // namespace
