// Memory controller, memory module, cache, memory array and reset records.
#include <gtest/gtest.h>

#include "engine/parsers.h"
#include "tests/engine/table_builder.h"

namespace {

Structure cache(const std::string& socket, uint8_t level) {
    return Structure(7, 0x13).set(4, {1, uint8_t(0x80 | (level - 1)), 0x01}).str(socket);
}

TEST(Caches, ThreeLevelsFillEntriesInOrder) {
    auto d = walked(2, 8, {cache("L1-Cache", 1), cache("L2-Cache", 2), cache("L3-Cache", 3),
                           Structure(4, 0x2A), end_of_table()});
    ASSERT_EQ(d->cache_count, 3);
    const char* names[] = {"L1-Cache", "L2-Cache", "L3-Cache"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(d->caches[i].socket_designation, names[i]);
        EXPECT_EQ(d->caches[i].formatted[0x05], 0x80 | i);
    }
    EXPECT_EQ(d->caches[3].formatted[0x01], 0);
    EXPECT_EQ(d->processor.formatted[0x00], 4);
}

TEST(Caches, NineCachesFillEightAndWalkGoesOn) {
    std::vector<Structure> t;
    for (int i = 1; i <= 9; ++i) t.push_back(cache("C" + std::to_string(i), 1));
    t.push_back(Structure(0, 0x18).set(4, {1}).str("B"));
    t.push_back(end_of_table());
    auto d = walked(2, 8, t);
    EXPECT_EQ(d->cache_count, 8);
    EXPECT_STREQ(d->caches[7].socket_designation, "C8");
    EXPECT_STREQ(d->bios.vendor, "B");
}

TEST(Caches, NinthCacheIsPassedOverWhenParsedDirectly) {
    auto d = new_dump();
    const std::vector<Structure> t = {cache("C9", 1), end_of_table()};
    hold(*d, blob_of(2, 8, table_of(t)));
    d->cache_count = 8;
    d->cursor = d->raw + 8;
    d->table_end = d->raw + 8 + table_of(t).size();
    parse_cache(*d);
    EXPECT_EQ(d->cache_count, 8);
    EXPECT_EQ(table_offset(*d, d->cursor), long(t[0].bytes().size()));
    for (const CacheInfo& c : d->caches) EXPECT_EQ(c.socket_designation, nullptr);
}

TEST(Caches, LongCacheStructureKeeps24Bytes) {
    Structure c = Structure(7, 0x1B).set(4, {1}).set(0x17, {0x17, 0x18, 0x19, 0x1A}).str("L2");
    auto d = parsed(3, 1, {c, end_of_table()}, parse_cache);
    EXPECT_EQ(d->caches[0].formatted[0x17], 0x17);
    EXPECT_STREQ(d->caches[0].socket_designation, "L2");
    EXPECT_EQ(d->cache_count, 1);
}

TEST(Controller, FourSlotsOnVersion21) {
    Structure m = Structure(5, 0x18).set(4, {3, 4, 5, 6, 7}).set(0x0E, {4});
    m.set(0x0F, {0x01, 0x10, 0x02, 0x10, 0x03, 0x10, 0x04, 0x10, 0x3C});
    auto d = parsed(2, 1, {m, end_of_table()}, parse_memory_controller);
    const MemoryControllerInfo& c = d->memory_controller;
    EXPECT_EQ(c.formatted[0x0E], 4);
    EXPECT_EQ(c.slot_handles[0], 0x1001);
    EXPECT_EQ(c.slot_handles[3], 0x1004);
    EXPECT_EQ(c.slot_handles[4], 0);
    EXPECT_EQ(c.enabled_error_correcting, 0x3C);
    EXPECT_EQ(table_offset(*d, d->cursor), 0x18 + 2);
}

TEST(Controller, NoSlotsReadsEnabledAt0x0F) {
    const Structure m = Structure(5, 0x10).set(0x0E, {0, 0x2A});
    auto d = parsed(2, 8, {m, end_of_table()}, parse_memory_controller);
    EXPECT_EQ(d->memory_controller.enabled_error_correcting, 0x2A);
    EXPECT_EQ(d->memory_controller.slot_handles[0], 0);
}

TEST(Controller, MostSlotsStayInsideTheArray) {
    Structure m = Structure(5, 0xFF).set(0x0E, {255});
    for (int i = 0x0F; i < 0xFF; ++i) m.formatted[i] = 0x77;
    auto d = parsed(2, 8, {m, end_of_table()}, parse_memory_controller);
    EXPECT_EQ(d->memory_controller.slot_handles[119], 0x7777);
    EXPECT_EQ(d->memory_controller.slot_handles[255], 0);
}

TEST(Array, ExtendedCapacityOnlyFrom27) {
    const Structure a = Structure(16, 0x17)
                            .set(4, {3, 3, 6, 0xFF, 0xFF, 0xFF, 0x7F, 0xFE, 0xFF, 2, 0})
                            .set(0x0F, {1, 2, 3, 4, 5, 6, 7, 8});
    auto d = parsed(2, 7, {a, end_of_table()}, parse_memory_array);
    EXPECT_EQ(d->memory_array.type, 16);
    EXPECT_EQ(d->memory_array.maximum_capacity, 0x7FFFFFFFu);
    EXPECT_EQ(d->memory_array.error_information_handle, 0xFFFE);
    EXPECT_EQ(d->memory_array.device_count, 2);
    EXPECT_EQ(d->memory_array.extended_maximum_capacity, 0x0807060504030201u);
    EXPECT_EQ(table_offset(*d, d->cursor), 0x17 + 2);
    auto e = parsed(2, 6, {a, end_of_table()}, parse_memory_array);
    EXPECT_EQ(e->memory_array.device_count, 2);
    EXPECT_EQ(e->memory_array.extended_maximum_capacity, 0u);
    EXPECT_EQ(table_offset(*e, e->cursor), 0x17 + 2);
    auto f = parsed(2, 0, {a, end_of_table()}, parse_memory_array);
    EXPECT_EQ(f->memory_array.type, 0);
    EXPECT_EQ(table_offset(*f, f->cursor), 0x17 + 2);
}

TEST(Module, SocketStringIsPassedOver) {
    const Structure m = Structure(6, 0x0C).set(4, {1, 0x01, 0x02}).str("DIMM 0");
    auto d = parsed(2, 8, {m, end_of_table()}, parse_memory_module);
    EXPECT_EQ(d->memory_module.formatted[0x04], 1);
    EXPECT_EQ(d->memory_module.formatted[0x06], 2);
    EXPECT_EQ(table_offset(*d, d->cursor), long(m.bytes().size()));
}

TEST(Reset, StandardStructureEndsCursorAt15) {
    const Structure r = Structure(23, 0x0D).set(4, {0x3F, 1, 0, 2, 0, 3, 0, 4, 0});
    auto d = parsed(2, 8, {r, end_of_table()}, parse_system_reset);
    EXPECT_EQ(d->system_reset.formatted[0x04], 0x3F);
    EXPECT_EQ(d->system_reset.formatted[0x0B], 4);
    EXPECT_EQ(table_offset(*d, d->cursor), 15);
}

TEST(Reset, ShortStructureStillCopies13Bytes) {
    const Structure r = Structure(23, 0x05).set(4, {0x01}).str("xyzwvuvw");
    auto d = parsed(2, 8, {r, end_of_table()}, parse_system_reset);
    EXPECT_EQ(d->system_reset.formatted[0x05], 'x');
    EXPECT_EQ(d->system_reset.formatted[0x0C], 'w');
    EXPECT_EQ(table_offset(*d, d->cursor), long(r.bytes().size()));
}

}  // namespace
