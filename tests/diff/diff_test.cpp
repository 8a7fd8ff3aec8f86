// The diff on small built tables and on real pairs: the fixtures' variants
// of one emulator, a dump against itself in another layout, and two
// machines of one family.
#include "diff/table_diff.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "decode/decoder.h"
#include "diff/diff_output.h"
#include "dumps/dump_layout.h"
#include "source/dump_file.h"
#include "tests/engine/table_builder.h"
#include "tests/engine/test_files.h"

namespace {

namespace fs = std::filesystem;

DecodedTable decoded(const Bytes& blob, const std::vector<int>& types = {}) {
    auto d = new_dump();
    hold(*d, blob);
    DecodedTable t;
    EXPECT_TRUE(decode_table(*d, types, &t));
    return t;
}

Structure with_handle(uint8_t type, uint8_t length, uint16_t handle) {
    Structure s(type, length);
    s.set(2, {uint8_t(handle), uint8_t(handle >> 8)});
    return s;
}

// BIOS, system, a memory array and two memory devices that name it, end;
// every handle moved by `shift`.
std::vector<Structure> machine(uint16_t shift = 0) {
    Structure bios = with_handle(0, 0x18, 0x0000 + shift);
    bios.set(4, {1, 2}).set(8, {3}).str("Vendor").str("1.0").str("01/01/2024");
    Structure system = with_handle(1, 0x1B, 0x0001 + shift);
    system.set(4, {1, 2}).set(8, {0x12}).str("Maker").str("Model");
    Structure array = with_handle(16, 0x17, 0x0010 + shift);
    array.set(0x0B, {0xFE, 0xFF});
    auto dimm = [&](uint16_t handle, const char* locator, uint8_t size_mb) {
        Structure s = with_handle(17, 0x28, handle + shift);
        s.set(4, {uint8_t(0x10 + shift), uint8_t((0x10 + shift) >> 8), 0xFE, 0xFF});
        s.set(0x0C, {size_mb, 0}).set(0x10, {1}).str(locator);
        return s;
    };
    return {bios, system, array, dimm(0x0011, "DIMM A", 64), dimm(0x0012, "DIMM B", 32),
            with_handle(127, 4, 0x007F + shift)};
}

Bytes blob(const std::vector<Structure>& s) { return blob_of(2, 8, table_of(s)); }

std::vector<std::string> summary(const TableDiff& d) {
    std::vector<std::string> out;
    for (const FieldChange& c : d.header) out.push_back("header " + c.name);
    for (const StructureDiff& s : d.structures) {
        const char* what = s.change == StructureChange::added     ? "added"
                           : s.change == StructureChange::removed ? "removed"
                                                                  : "changed";
        std::string line = std::string(what) + " " + std::to_string(s.type);
        if (!s.label.empty()) line += " " + s.label;
        for (const FieldChange& c : s.fields) {
            line += " [" + c.name + ": " + c.old_value.value_or("-") + " -> " +
                    c.new_value.value_or("-") + (c.renumbered ? " renumbered" : "");
            for (const FieldForm& f : c.forms)
                line += " (as " + f.name + ": " + f.old_value.value_or("-") + " -> " +
                        f.new_value.value_or("-") + ")";
            line += "]";
        }
        if (s.old_handle >= 0 && s.new_handle >= 0 && s.old_handle != s.new_handle)
            line += " renumbered";
        out.push_back(line);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(Diff, BuiltTables) {
    struct Case {
        const char* name;
        std::vector<Structure> b;
        Lines expected;
    };
    std::vector<Structure> string_changed = machine();
    string_changed[1].strings[1] = "Model 2";
    std::vector<Structure> removed = machine();
    removed.erase(removed.begin() + 4);
    std::vector<Structure> swapped = machine();
    std::swap(swapped[3].formatted[2], swapped[4].formatted[2]);
    std::vector<Structure> added = machine();
    added.insert(added.begin() + 2, with_handle(8, 9, 0x0008).set(4, {1}).str("J1"));
    std::vector<Structure> longer = machine();
    longer[0].set(0x18, {0, 0});
    longer[0].formatted[1] = 0x1A;
    const Case cases[] = {
        {"the same table", machine(), {}},
        {"a string changed", string_changed,
         {"changed 1 [Product Name: Model -> Model 2]"}},
        {"a memory device removed", removed, {"removed 17 DIMM B"}},
        {"a connector added", added, {"added 8 J1"}},
        {"memory devices swapped their handles", swapped,
         {"changed 17 DIMM A renumbered", "changed 17 DIMM B renumbered"}},
        {"every handle renumbered", machine(0x100),
         {"changed 0 renumbered", "changed 1 renumbered", "changed 16 renumbered",
          "changed 17 DIMM A [Physical Memory Array Handle: 0x0010 -> 0x0110 renumbered] renumbered",
          "changed 17 DIMM B [Physical Memory Array Handle: 0x0010 -> 0x0110 renumbered] renumbered",
          "changed 127 renumbered"}},
        // Extended BIOS ROM Size is a 3.1 field: in a 2.8 table no field
        // reads its bytes.
        {"a longer BIOS structure", longer,
         {"changed 0 [Length: 24 -> 26] [byte at offset 0x18: - -> 0x00] [byte at offset 0x19: - -> 0x00]"}},
    };
    const DecodedTable a = decoded(blob(machine()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TableDiff d = diff_tables(a, decoded(blob(c.b)));
        EXPECT_EQ(summary(d), c.expected);
        EXPECT_EQ(d.equal(), c.expected.empty());
    }
}

// --diff --json gives each side's value twice: as text, and typed as
// --decode --json's "value" (a handle an integer, an unknown null), left out
// with the side.
TEST(Diff, JsonValuesBesideText) {
    struct Case {
        const char* name;
        std::vector<Structure> b;
        size_t structure;  // of the diff's changed structures
        const char* fields;
    };
    std::vector<Structure> unknown_size = machine();
    unknown_size[3].set(0x0C, {0xFF, 0xFF});
    std::vector<Structure> longer = machine();
    longer[0].set(0x18, {0, 0});
    longer[0].formatted[1] = 0x1A;
    const Case cases[] = {
        {"a handle renumbered", machine(0x100), 3,
         R"([{"field":"Physical Memory Array Handle","old":"0x0010","new":"0x0110",)"
         R"("old_value":16,"new_value":272,"renumbered":true}])"},
        {"a size made unknown", unknown_size, 0,
         R"([{"field":"Size","old":"64 MB","new":"Unknown","old_value":64,"new_value":null}])"},
        {"bytes only B has", longer, 0,
         R"([{"field":"Length","old":"24","new":"26","old_value":24,"new_value":26},)"
         R"({"field":"byte at offset 0x18","old":null,"new":"0x00","new_value":"0x00"},)"
         R"({"field":"byte at offset 0x19","old":null,"new":"0x00","new_value":"0x00"}])"},
    };
    const DecodedTable a = decoded(blob(machine()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedTable b = decoded(blob(c.b));
        const nlohmann::ordered_json doc =
            nlohmann::ordered_json::parse(diff_json({"a", &a}, {"b", &b}, diff_tables(a, b)));
        ASSERT_GT(doc["changed"].size(), c.structure);
        EXPECT_EQ(doc["changed"][c.structure]["fields"].dump(), c.fields);
    }
}

// Every differing byte is shown once: by its field, by its offset where no
// field reads it, by its bit where a field reads the byte but not the bit.
TEST(Diff, EveryByteShownOnce) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Structure>*)> change;
        Lines expected;
    };
    Structure cpu = with_handle(4, 0x1A, 0x0004);
    cpu.set(4, {1, 3, 0xB3}).set(0x18, {0x41}).str("CPU 0");
    Structure vendor = with_handle(200, 8, 0x00C8);
    vendor.set(4, {1, 2, 3, 4}).str("Vendor text");
    // A memory device mapped address naming DIMM A (0x0011).
    Structure mapped = with_handle(20, 0x13, 0x0014);
    mapped.set(0x0C, {0x11, 0x00, 0xFF, 0xFF});
    // A type that DSP0134 does not define: only its bytes and strings.
    Structure unknown = with_handle(99, 6, 0x0063);
    unknown.set(4, {1, 2}).str("Unknown text");
    std::vector<Structure> base = machine();
    base.insert(base.end() - 1, {cpu, vendor, mapped, unknown});
    auto swap_dimms = [](std::vector<Structure>* s) {
        std::swap((*s)[3].formatted[2], (*s)[4].formatted[2]);
    };
    const Case cases[] = {
        {"a reserved bit of the processor's status",
         [](auto* s) { (*s)[5].set(0x18, {0x51}); },
         {"changed 4 CPU 0 [byte at offset 0x18, bit 4: 0 -> 1]"}},
        {"the status and a reserved bit of its byte",
         [](auto* s) { (*s)[5].set(0x18, {0x52}); },
         {"changed 4 CPU 0 [CPU Status: CPU Enabled -> CPU Disabled by User through BIOS Setup] "
          "[byte at offset 0x18, bit 4: 0 -> 1]"}},
        {"two bytes of a vendor's structure",
         [](auto* s) { (*s)[6].set(5, {0x22}).set(7, {0x44}); },
         {"changed 200 [byte at offset 0x05: 0x02 -> 0x22] [byte at offset 0x07: 0x04 -> 0x44]"}},
        {"a vendor's string",
         [](auto* s) { (*s)[6].strings[0] = "Vendor TEXT"; },
         {"changed 200 [String 1: Vendor text -> Vendor TEXT]"}},
        {"a byte and a string of an undefined type",
         [](auto* s) {
             (*s)[8].set(5, {0x12});
             (*s)[8].strings[0] = "Other text";
         },
         {"changed 99 [String 1: Unknown text -> Other text] [byte at offset 0x05: 0x02 -> 0x12]"}},
        {"a reference following its structure's new handle",
         [&](auto* s) {
             swap_dimms(s);
             (*s)[7].set(0x0C, {0x12, 0x00});
         },
         {"changed 17 DIMM A renumbered", "changed 17 DIMM B renumbered",
          "changed 20 [Memory Device Handle: 0x0011 -> 0x0012 renumbered]"}},
        {"a reference keeping a number that is now another structure's",
         swap_dimms,
         {"changed 17 DIMM A renumbered", "changed 17 DIMM B renumbered",
          "changed 20 [Memory Device Handle: 0x0011 (now 0x0012) -> 0x0011]"}},
        {"a reference now naming a structure of another type",
         [](auto* s) { (*s)[7].set(0x0C, {0x04, 0x00}); },
         {"changed 20 [Memory Device Handle: 0x0011 (type 17, Memory Device) -> "
          "0x0004 (type 4, Processor Information)]"}},
        {"a reference whose structure went",
         [](auto* s) { s->erase(s->begin() + 3); },
         {"removed 17 DIMM A",
          "changed 20 [Memory Device Handle: 0x0011 (type 17, Memory Device) -> 0x0011 (no structure)]"}},
        {"a reference whose structure went, its number now another type's",
         [](auto* s) {
             (*s)[6].set(2, {0x11, 0x00});
             s->erase(s->begin() + 3);
         },
         {"removed 17 DIMM A", "changed 200 renumbered",
          "changed 20 [Memory Device Handle: 0x0011 (type 17, Memory Device) -> "
          "0x0011 (type 200, OEM-specific)]"}},
        {"a reference whose structure went, its number now another of its type's",
         [](auto* s) {
             (*s)[4].set(2, {0x11, 0x00});
             s->erase(s->begin() + 3);
         },
         {"removed 17 DIMM A", "changed 17 DIMM B renumbered",
          "changed 20 [Memory Device Handle: 0x0011 (now removed) -> 0x0011]"}},
    };
    const DecodedTable a = decoded(blob(base));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Structure> b = base;
        c.change(&b);
        const TableDiff d = diff_tables(a, decoded(blob(b)));
        EXPECT_EQ(summary(d), c.expected);
        for (const StructureDiff& s : d.structures)
            for (const FieldChange& f : s.fields) EXPECT_NE(f.old_value, f.new_value) << f.name;
    }
}

// Fields that read the same bytes are one change, shown by the decoder's
// first reading; fields that read other bits of one byte, or other strings,
// stay apart.
TEST(Diff, ReadingsOfTheSameBytesShownOnce) {
    struct Case {
        const char* name;
        uint8_t minor;  // of version 2.x
        std::function<void(std::vector<Structure>*)> change;
        Lines expected;
    };
    // A system whose serial number and SKU name one string, a byte longer
    // than 2.8's so that one byte is read by no field; a processor; OEM
    // strings.
    Structure system = with_handle(1, 0x1C, 0x0001);
    system.set(4, {1, 0, 0, 2}).set(8, {0x12}).set(0x19, {2}).str("Maker").str("SN1");
    Structure cpu = with_handle(4, 0x1A, 0x0004);
    cpu.set(4, {1, 3, 0xB3}).set(0x18, {0x41}).str("CPU 0");
    Structure oem = with_handle(11, 5, 0x000B);
    oem.set(4, {3}).str("one").str("two").str("three");
    const std::vector<Structure> base = {system, cpu, oem, with_handle(127, 4, 0x007F)};
    const std::string zeros = " 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const std::string uuid_before_2_6 =
        "changed 1 [UUID: 12000000-0000-0000-0000-000000000000 -> "
        "12340000-0000-0000-0000-000000000000 (as UUID in SMBIOS 2.6 Byte Order: "
        "00000012-0000-0000-0000-000000000000 -> 00003412-0000-0000-0000-000000000000) "
        "(as UUID Stored Bytes: 12 00" + zeros + " -> 12 34" + zeros + ")]";
    auto uuid_byte = [](std::vector<Structure>* s) { (*s)[0].set(9, {0x34}); };
    const Case cases[] = {
        {"a UUID byte from 2.6 on: read and stored", 8, uuid_byte,
         {"changed 1 [UUID: 00000012-0000-0000-0000-000000000000 -> "
          "00003412-0000-0000-0000-000000000000 (as UUID Stored Bytes: 12 00" + zeros +
          " -> 12 34" + zeros + ")]"}},
        {"a UUID byte before 2.6: its 2.6 reading too", 5, uuid_byte, {uuid_before_2_6}},
        // 2.31 is 2.3: no 2.6 field moves with the unread byte.
        {"a UUID byte and an unread byte of a 2.31 table", 31,
         [](std::vector<Structure>* s) { (*s)[0].set(9, {0x34}).set(0x1B, {1}); },
         {uuid_before_2_6 + " [byte at offset 0x1B: 0x00 -> 0x01]"}},
        {"a string that two fields name", 8,
         [](std::vector<Structure>* s) { (*s)[0].strings[1] = "SN2"; },
         {"changed 1 [Serial Number: SN1 -> SN2 (as SKU Number: SN1 -> SN2)]"}},
        {"two fields of one byte", 8, [](std::vector<Structure>* s) { (*s)[1].set(0x18, {0x03}); },
         {"changed 4 CPU 0 [CPU Socket Populated: Yes -> No] "
          "[CPU Status: CPU Enabled -> CPU Disabled by BIOS (POST Error)]"}},
        {"strings that one side lacks", 8,
         [](std::vector<Structure>* s) {
             (*s)[2].set(4, {1});
             (*s)[2].strings.resize(1);
         },
         {"changed 11 [Count: 3 -> 1] [String 2: two -> -] [String 3: three -> -]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Structure> b = base;
        c.change(&b);
        const TableDiff d =
            diff_tables(decoded(blob_of(2, c.minor, table_of(base))), decoded(blob_of(2, c.minor, table_of(b))));
        EXPECT_EQ(summary(d), c.expected);
    }
}

TEST(Diff, TypeFilterAndVersion) {
    std::vector<Structure> b = machine();
    b[1].strings[0] = "Other";
    const Bytes ba = blob(machine()), bb = blob(b);
    EXPECT_TRUE(diff_tables(decoded(ba, {17}), decoded(bb, {17})).equal());
    EXPECT_FALSE(diff_tables(decoded(ba, {1}), decoded(bb, {1})).equal());
    EXPECT_EQ(summary(diff_tables(decoded(ba), decoded(blob_of(3, 0, table_of(machine()))))),
              Lines{"header SMBIOS Version"});
}

TEST(Diff, ListsByWhatCameAndWent) {
    std::vector<Structure> b = machine();
    b[0].set(0x0A, {0x80});  // PCI is supported
    const TableDiff d = diff_tables(decoded(blob(machine())), decoded(blob(b)));
    ASSERT_EQ(d.structures.size(), 1u);
    ASSERT_EQ(d.structures[0].fields.size(), 1u);
    const FieldChange& c = d.structures[0].fields[0];
    EXPECT_EQ(c.name, "BIOS Characteristics");
    EXPECT_EQ(c.added, Lines{"PCI is supported"});
    EXPECT_TRUE(c.removed.empty()) << ::testing::PrintToString(c.removed);
}

// What --diff writes as it goes is what the window's whole diff gives, and
// it leaves in pieces of about kWriteDiffAt: the output is never held whole.
TEST(Diff, WrittenAsItGoes) {
    std::vector<Structure> many_a, many_b;
    for (uint16_t i = 0; i < 3000; ++i) {
        many_a.push_back(with_handle(11, 5, i).set(4, {1}).str("A" + std::to_string(i)));
        many_b.push_back(with_handle(11, 5, i).set(4, {1}).str("B" + std::to_string(i)));
    }
    std::vector<Structure> removed = machine();
    removed.erase(removed.begin() + 4);
    struct Case {
        const char* name;
        Bytes a, b;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"the same table", blob(machine()), blob(machine()), {}},
        {"another version only", blob(machine()), blob_of(3, 0, table_of(machine())), {}},
        {"a memory device removed", blob(machine()), blob(removed), {}},
        {"a memory device added", blob(removed), blob(machine()), {}},
        {"renumbered, memory devices only", blob(machine()), blob(machine(0x100)), {17}},
        {"3000 strings changed", blob(many_a), blob(many_b), {}},
    };
    for (const Case& c : cases)
        for (const bool json : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (json ? ", JSON" : ", text"));
            const DecodedTable ta = decoded(c.a, c.types), tb = decoded(c.b, c.types);
            const TableDiff d = diff_tables(ta, tb);
            const std::string whole =
                json ? diff_json({"a", &ta}, {"b", &tb}, d) : diff_text({"a", &ta}, {"b", &tb}, d);
            DecodedTable ha, hb;
            const DiffTable a = index_blob(c.a.data(), c.a.size(), c.types, &ha);
            const DiffTable b = index_blob(c.b.data(), c.b.size(), c.types, &hb);
            std::string written, left;
            size_t pieces = 0, largest = 0;
            const bool equal = write_diff("a", a, "b", b, json, &left, [&](std::string* piece) {
                ++pieces;
                largest = std::max(largest, piece->size());
                written += *piece;
                piece->clear();
            });
            EXPECT_EQ(written + left, whole);
            EXPECT_EQ(equal, d.equal());
            if (json) {
                EXPECT_EQ(nlohmann::json::parse(whole)["equal"], d.equal());
            }
            EXPECT_LT(largest, 2 * kWriteDiffAt);
            EXPECT_LT(left.size(), 2 * kWriteDiffAt);
            EXPECT_EQ(pieces > 1, whole.size() > 2 * kWriteDiffAt) << whole.size();
        }
}

Bytes fixture(const char* name) {
    return read_bytes((fs::path(FIXTURES_DIR) / name / "blob.bin").string());
}

TEST(Diff, EmulatorVariants) {
    const DecodedTable base = decoded(fixture("seabios-pc-default"));
    const TableDiff sockets = diff_tables(base, decoded(fixture("seabios-pc-2sockets-2cores")));
    const Lines s = summary(sockets);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), "added 4 CPU 1");
    EXPECT_NE(s[0].find("changed 4 CPU 0 [Core Count: 1 -> 2]"), std::string::npos) << s[0];

    const TableDiff custom = diff_tables(base, decoded(fixture("seabios-pc-custom-strings")));
    Lines added;
    for (const StructureDiff& d : custom.structures)
        if (d.change == StructureChange::added) added.push_back(std::to_string(d.type) + " " + d.label);
    EXPECT_EQ(added, (Lines{"2 ", "4 Socket 1", "8 J9 / Rear USB", "11 "}));
    bool system_changed = false;
    for (const StructureDiff& d : custom.structures)
        for (const FieldChange& c : d.fields)
            system_changed |= d.type == 1 && c.name == "Manufacturer" &&
                              c.old_value == "QEMU" && c.new_value == "Corpus Systems Ltd";
    EXPECT_TRUE(system_changed);
}

// The blob that another layout of the same table gives.
Bytes as_blob(const fs::path& file) {
    DumpFile f;
    std::string err;
    EXPECT_TRUE(table_from_bytes(file.string(), read_bytes(file.string()), TableRead::strict, &f, &err))
        << err;
    return dump_blob(f);
}

TEST(Diff, RealTables) {
    if (!have_real_tables()) GTEST_SKIP() << "no real tables folder";
    // Every table against itself as the file it came in; bare tables and
    // rebuilt text carry no version of their own, so only the version may
    // differ there.
    for_each_real_table(".orig", [](const std::string& name, const std::string& path) {
        const TableDiff d = diff_tables(decoded(read_bytes(real_table_file(name + ".bin"))), decoded(as_blob(path)));
        EXPECT_TRUE(d.structures.empty()) << ::testing::PrintToString(summary(d));
    });
    // Two machines of one family: every structure of the older pairs up.
    const TableDiff hp = diff_tables(decoded(read_bytes(real_table_file("hp-proliant-dl585-g2-a.bin"))),
                                     decoded(read_bytes(real_table_file("hp-proliant-dl585-g2-b.bin"))));
    size_t removed = 0, added = 0, renumbered = 0;
    for (const StructureDiff& s : hp.structures) {
        removed += s.change == StructureChange::removed;
        added += s.change == StructureChange::added;
        renumbered += s.change == StructureChange::changed && s.old_handle != s.new_handle;
    }
    EXPECT_EQ(removed, 0u);
    EXPECT_EQ(added, 7u);
    EXPECT_EQ(renumbered, 0u);
    EXPECT_EQ(hp.header.size(), 1u);
}

}  // namespace
