// Chassis and processor records.
#include <gtest/gtest.h>

#include "engine/parsers.h"
#include "tests/engine/table_builder.h"

namespace {

Structure chassis_with(uint8_t n, uint8_t m) {
    Structure c = Structure(3, uint8_t(0x16 + n * m)).set(4, {1, 0x17, 2, 3, 4, 3, 3, 3, 2});
    c.set(0x0D, {0x78, 0x56, 0x34, 0x12, 7, 1, n, m});
    for (int i = 0; i < n * m; ++i) c.formatted[0x15 + i] = uint8_t(0xE0 + i);
    c.formatted[0x15 + n * m] = 5;
    for (const char* s : {"maker", "ver", "serial", "tag", "sku"}) c.str(s);
    return c;
}

TEST(Chassis, ThreeElementsOfThreeBytes) {
    const Structure c = chassis_with(3, 3);
    auto d = parsed(3, 2, {c, end_of_table()}, parse_chassis);
    const ChassisInfo& x = d->chassis;
    EXPECT_EQ(x.type, 3);
    EXPECT_EQ(x.length, 0x1F);
    EXPECT_EQ(x.chassis_type, 0x17);
    EXPECT_EQ(x.security_status, 2);
    EXPECT_EQ(x.oem_defined, 0x12345678u);
    EXPECT_EQ(x.height, 7);
    EXPECT_EQ(x.element_count, 3);
    EXPECT_EQ(x.element_record_length, 3);
    EXPECT_EQ(x.elements[0], 0xE0);
    EXPECT_EQ(x.elements[8], 0xE8);
    EXPECT_EQ(x.elements[9], 0);
    EXPECT_EQ(x.sku_number_index, 5);
    EXPECT_STREQ(x.manufacturer, "maker");
    EXPECT_STREQ(x.version, "ver");
    EXPECT_STREQ(x.serial_number, "serial");
    EXPECT_STREQ(x.asset_tag, "tag");
    EXPECT_STREQ(x.sku_number, "sku");
    EXPECT_EQ(table_offset(*d, d->cursor), long(c.bytes().size()));
}

TEST(Chassis, NoElementsReadsSkuAt0x15) {
    for (auto nm : {std::pair<uint8_t, uint8_t>{0, 3}, {4, 0}}) {
        Structure c = chassis_with(nm.first, nm.second);
        auto d = parsed(2, 7, {c, end_of_table()}, parse_chassis);
        EXPECT_EQ(d->chassis.elements[0], 0);
        EXPECT_EQ(d->chassis.sku_number_index, 5);
        EXPECT_STREQ(d->chassis.sku_number, "sku");
    }
}

TEST(Chassis, Version21StopsAtSecurityStatus) {
    auto d = parsed(2, 1, {chassis_with(3, 3), end_of_table()}, parse_chassis);
    EXPECT_EQ(d->chassis.security_status, 2);
    EXPECT_EQ(d->chassis.oem_defined, 0u);
    EXPECT_EQ(d->chassis.element_count, 0);
    EXPECT_EQ(d->chassis.sku_number_index, 0);
    EXPECT_STREQ(d->chassis.sku_number, "(none)");
    EXPECT_STREQ(d->chassis.asset_tag, "tag");
}

TEST(Chassis, ElementsBeyond256BytesAreCutAndSkuReadPastThem) {
    // 20 x 20 = 400 element bytes: the structure's own length byte cannot
    // hold that, so the elements run on into the bytes that follow.
    Structure c = Structure(3, 0x16).set(4, {1}).set(0x13, {20, 20});
    c.str("maker");
    auto d = new_dump();
    Bytes table = table_of({c});
    const size_t sku_at = 0x15 + 400;
    table.resize(sku_at + 1, 0xAB);
    table[sku_at] = 9;
    hold(*d, blob_of(2, 8, table));
    d->cursor = d->raw + 8;
    d->table_end = d->raw + 8 + table.size();
    parse_chassis(*d);
    EXPECT_EQ(d->chassis.elements[255], 0xAB);
    EXPECT_EQ(d->chassis.element_count, 20);
    EXPECT_EQ(d->chassis.element_record_length, 20);
    EXPECT_EQ(d->chassis.sku_number_index, 9);
    EXPECT_STREQ(d->chassis.manufacturer, "maker");
    const Bytes untouched(sizeof d->processor.formatted, 0);
    EXPECT_EQ(Bytes(d->processor.formatted, d->processor.formatted + sizeof d->processor.formatted), untouched);
}

Structure processor_full(uint8_t length) {
    Structure p(4, length);
    for (size_t i = 4; i < length; ++i) p.formatted[i] = uint8_t(0x80 | i);
    p.set(0x04, {1}).set(0x07, {2}).set(0x10, {3});
    if (length > 0x22) p.set(0x20, {4, 5, 6});
    for (const char* s : {"socket", "maker", "version", "serial", "tag", "part", "seventh"}) p.str(s);
    return p;
}

TEST(Processor, Version30KeepsOffsets) {
    const Structure p = processor_full(0x30);
    auto d = parsed(3, 0, {p, end_of_table()}, parse_processor);
    EXPECT_EQ(d->processor.formatted[0x19], 0x99);
    EXPECT_EQ(d->processor.formatted[0x1A], 0x9A);
    EXPECT_EQ(d->processor.formatted[0x1B], 0x9B);
    EXPECT_EQ(d->processor.formatted[0x2F], 0xAF);
    EXPECT_EQ(d->processor.formatted[0x30], 's');  // byte 0x30 lies in the string set
    EXPECT_STREQ(d->processor.socket_designation, "socket");
    EXPECT_STREQ(d->processor.manufacturer, "maker");
    EXPECT_STREQ(d->processor.version, "version");
    EXPECT_STREQ(d->processor.serial_number, "serial");
    EXPECT_STREQ(d->processor.asset_tag, "tag");
    EXPECT_STREQ(d->processor.part_number, "part");
    EXPECT_EQ(table_offset(*d, d->cursor), long(p.bytes().size()));
}

TEST(Processor, Version26CollectsSixStrings) {
    Structure p = processor_full(0x2A).set(0x22, {7});
    auto d = parsed(2, 6, {p, end_of_table()}, parse_processor);
    EXPECT_EQ(d->processor.formatted[0x29], 0xA9);
    EXPECT_EQ(d->processor.formatted[0x2A], 0);
    EXPECT_EQ(d->processor.part_number, nullptr);
    EXPECT_EQ(table_offset(*d, d->cursor), long(p.bytes().size()));
    auto e = parsed(2, 7, {p, end_of_table()}, parse_processor);
    EXPECT_STREQ(e->processor.part_number, "seventh");
}

TEST(Processor, Version20CopiesFirstSpanOnly) {
    const Structure p = processor_full(0x1A);
    auto d = parsed(2, 0, {p, end_of_table()}, parse_processor);
    EXPECT_EQ(d->processor.formatted[0x19], 0x99);
    EXPECT_EQ(d->processor.formatted[0x1A], 0);
    EXPECT_STREQ(d->processor.version, "version");
    EXPECT_STREQ(d->processor.serial_number, "(none)");
    EXPECT_STREQ(d->processor.asset_tag, "(none)");
    EXPECT_STREQ(d->processor.part_number, "(none)");
    EXPECT_EQ(table_offset(*d, d->cursor), long(p.bytes().size()));
}

TEST(Processor, MajorVersionOneCopiesNoField) {
    const Structure p = processor_full(0x2A);
    auto d = parsed(1, 9, {p, end_of_table()}, parse_processor);
    EXPECT_EQ(d->processor.formatted[0x00], 0);
    EXPECT_STREQ(d->processor.socket_designation, "(none)");
    EXPECT_EQ(table_offset(*d, d->cursor), long(p.bytes().size()));
    auto c = parsed(1, 9, {chassis_with(1, 1), end_of_table()}, parse_chassis);
    EXPECT_EQ(c->chassis.type, 0);
    EXPECT_STREQ(c->chassis.manufacturer, "(none)");
    EXPECT_EQ(table_offset(*c, c->cursor), long(chassis_with(1, 1).bytes().size()));
}

}  // namespace
