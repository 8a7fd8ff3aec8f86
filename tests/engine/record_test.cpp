// Preparing and emptying the record, and the version text.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/table_builder.h"

namespace {

bool all_zero(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

// Every sub-record and `raw` are zero (string references absent).
void expect_cleared(const SmbiosDump& d) {
    EXPECT_TRUE(all_zero(&d.bios, sizeof d.bios));
    EXPECT_TRUE(all_zero(&d.system, sizeof d.system));
    EXPECT_TRUE(all_zero(&d.board, sizeof d.board));
    EXPECT_TRUE(all_zero(&d.chassis, sizeof d.chassis));
    EXPECT_TRUE(all_zero(&d.processor, sizeof d.processor));
    EXPECT_TRUE(all_zero(d.caches, sizeof d.caches));
    EXPECT_TRUE(all_zero(&d.memory_controller, sizeof d.memory_controller));
    EXPECT_TRUE(all_zero(&d.memory_module, sizeof d.memory_module));
    EXPECT_TRUE(all_zero(&d.system_reset, sizeof d.system_reset));
    EXPECT_TRUE(all_zero(&d.memory_array, sizeof d.memory_array));
    EXPECT_EQ(d.cache_count, 0);
    EXPECT_TRUE(all_zero(d.raw, sizeof d.raw));
}

TEST(Record, InitEmptiesEverything) {
    auto d = std::make_unique<SmbiosDump>();
    std::memset(static_cast<void*>(d.get()), 0xA5, sizeof *d);
    d->init();
    EXPECT_EQ(d->header, nullptr);
    EXPECT_EQ(d->total_length, 0u);
    EXPECT_EQ(d->cursor, nullptr);
    expect_cleared(*d);
}

TEST(Record, ClearKeepsHeaderAndTotalLength) {
    auto d = walked(2, 8, {Structure(0, 0x18).set(4, {1}).str("V"), Structure(7, 0x13), end_of_table()});
    ASSERT_EQ(d->cache_count, 1);
    const uint32_t total = d->total_length;
    d->clear();
    EXPECT_EQ(d->header, reinterpret_cast<RawSMBIOSData*>(d->raw));
    EXPECT_EQ(d->total_length, total);
    expect_cleared(*d);
}

TEST(Record, VersionWritesTextAndNulOnly) {
    auto d = new_dump();
    char out[8];
    std::memset(out, 'x', sizeof out);
    d->version(out);
    EXPECT_EQ(std::memcmp(out, "0.3b\0xxx", 8), 0);
    d->version(nullptr);
}

}  // namespace
