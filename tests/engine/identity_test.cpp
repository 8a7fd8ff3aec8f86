// BIOS, system and baseboard records.
#include <gtest/gtest.h>

#include "engine/parsers.h"
#include "tests/engine/table_builder.h"

namespace {

Structure system_strings(Structure s) {
    for (const char* t : {"maker", "product", "ver", "serial", "sku", "family"}) s.str(t);
    return s;
}

Structure system_full() {
    return system_strings(Structure(1, 0x1B)
                              .set(4, {1, 2, 3, 4})
                              .set(8, {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE, 0x11, 0x22,
                                       0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x06, 5, 6}));
}

TEST(Bios, LongFormattedAreaKeepsFirst24Bytes) {
    Structure b = Structure(0, 0x1A).set(4, {1}).set(0x17, {0x17, 0x18, 0x19}).str("V");
    auto d = parsed(3, 2, {b, end_of_table()}, parse_bios);
    EXPECT_EQ(d->bios.formatted[0x01], 0x1A);
    EXPECT_EQ(d->bios.formatted[0x17], 0x17);
    EXPECT_STREQ(d->bios.vendor, "V");
    EXPECT_EQ(table_offset(*d, d->cursor), long(b.bytes().size()));
}

TEST(Bios, ShortFormattedAreaLeavesLaterBytes) {
    Structure b = Structure(0, 0x12).set(4, {1}).str("V");
    auto d = parsed(2, 8, {b, end_of_table()}, parse_bios);
    for (int i = 0x12; i < 0x18; ++i) EXPECT_EQ(d->bios.formatted[i], 0) << i;
    EXPECT_STREQ(d->bios.vendor, "V");
}

TEST(System, Version30CopiesAllSpansAndSixStrings) {
    auto d = parsed(3, 0, {system_full(), end_of_table()}, parse_system);
    EXPECT_STREQ(d->system.manufacturer, "maker");
    EXPECT_STREQ(d->system.product_name, "product");
    EXPECT_STREQ(d->system.version, "ver");
    EXPECT_STREQ(d->system.serial_number, "serial");
    EXPECT_STREQ(d->system.sku_number, "sku");
    EXPECT_STREQ(d->system.family, "family");
    EXPECT_EQ(d->system.formatted[0x18], 0x06);
}

TEST(System, UuidKeepsStoredByteOrder) {
    auto d = parsed(2, 8, {system_full(), end_of_table()}, parse_system);
    const uint8_t stored[16] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                                0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    EXPECT_EQ(Bytes(d->system.formatted + 8, d->system.formatted + 24), Bytes(stored, stored + 16));
}

TEST(System, Version24CollectsFourStrings) {
    auto d = parsed(2, 4, {system_full(), end_of_table()}, parse_system);
    EXPECT_STREQ(d->system.serial_number, "serial");
    EXPECT_EQ(d->system.formatted[0x08], 0x78);
    EXPECT_STREQ(d->system.sku_number, "(none)");
    EXPECT_STREQ(d->system.family, "(none)");
    EXPECT_EQ(table_offset(*d, d->cursor), long(system_full().bytes().size()));
}

TEST(System, Version20CopiesNothing) {
    auto d = parsed(2, 0, {system_full(), end_of_table()}, parse_system);
    for (StringRef r : {d->system.manufacturer, d->system.product_name, d->system.version,
                        d->system.serial_number, d->system.sku_number, d->system.family})
        EXPECT_STREQ(r, "(none)");
    EXPECT_EQ(d->system.formatted[0x01], 0);
    EXPECT_EQ(table_offset(*d, d->cursor), long(system_full().bytes().size()));
}

TEST(System, ShortStructureTakesSpanBytesFromStrings) {
    const Structure s = Structure(1, 0x08).set(4, {1, 2}).str("AB").str("CD");
    auto d = parsed(2, 8, {s, end_of_table()}, parse_system);
    EXPECT_EQ(d->system.formatted[0x08], 'A');
    EXPECT_EQ(d->system.formatted[0x0B], 'C');
    EXPECT_STREQ(d->system.manufacturer, "AB");
    EXPECT_STREQ(d->system.product_name, "CD");
    EXPECT_EQ(table_offset(*d, d->cursor), long(s.bytes().size()));
}

TEST(Board, CopiesWholeFormattedArea) {
    Structure b = Structure(2, 0x13).set(4, {1}).set(0x0E, {2, 0x34, 0x12, 0x78, 0x56});
    b.str("maker");
    auto d = parsed(2, 8, {b, end_of_table()}, parse_board);
    EXPECT_EQ(d->board.formatted[0x01], 0x13);
    EXPECT_EQ(d->board.formatted[0x12], 0x56);
    EXPECT_STREQ(d->board.manufacturer, "maker");
    EXPECT_STREQ(d->board.location_in_chassis, "(none)");
}

TEST(Board, LongestFormattedAreaFits) {
    Structure b = Structure(2, 0xFF).set(4, {1}).set(0xFE, {0xEE});
    b.str("maker");
    auto d = parsed(2, 8, {b, end_of_table()}, parse_board);
    EXPECT_EQ(d->board.formatted[0xFE], 0xEE);
    EXPECT_STREQ(d->board.manufacturer, "maker");
}

TEST(EntryCheck, LengthZeroChangesNothing) {
    for (auto parser : {parse_bios, parse_system, parse_board, parse_chassis, parse_processor,
                        parse_memory_controller, parse_memory_module, parse_cache,
                        parse_memory_array, parse_system_reset}) {
        auto d = parsed(3, 0, {Structure(0, 0).str("x"), end_of_table()}, parser);
        EXPECT_EQ(d->cursor, d->raw + 8);
        EXPECT_EQ(d->cache_count, 0);
        EXPECT_EQ(d->bios.vendor, nullptr);
    }
}

TEST(EntryCheck, NoCursorOrNoHeaderChangesNothing) {
    auto d = walked(2, 8, {Structure(0, 0x18).set(4, {1}).str("V"), end_of_table()});
    d->bios = {};
    d->cursor = nullptr;
    parse_bios(*d);
    EXPECT_EQ(d->bios.vendor, nullptr);
    d->cursor = d->raw + 8;
    d->header = nullptr;
    parse_bios(*d);
    EXPECT_EQ(d->bios.vendor, nullptr);
    EXPECT_EQ(d->cursor, d->raw + 8);
}

}  // namespace
