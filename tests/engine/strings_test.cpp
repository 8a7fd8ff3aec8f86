// The string set: slot table, capacity, over-long strings, the cursor.
#include <gtest/gtest.h>

#include <string>

#include "engine/parsers.h"
#include "tests/engine/table_builder.h"

namespace {

std::string chars(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char('a' + i % 26);
    return s;
}

TEST(Strings, ThreeBiosStringsPointIntoRaw) {
    const Structure b = Structure(0, 0x18).set(4, {1, 2}).set(8, {3}).str("Vendor").str("1.0").str("01/02/2003");
    auto d = walked(2, 8, {b, Structure(1, 0x1B).set(4, {1}).str("S")});
    ASSERT_TRUE(points_into_raw(*d, d->bios.vendor));
    EXPECT_STREQ(d->bios.vendor, "Vendor");
    EXPECT_EQ(table_offset(*d, d->bios.vendor), 0x18);
    EXPECT_STREQ(d->bios.version, "1.0");
    EXPECT_STREQ(d->bios.release_date, "01/02/2003");
    EXPECT_TRUE(points_into_raw(*d, d->bios.release_date));
    EXPECT_STREQ(d->system.manufacturer, "S");
}

TEST(Strings, IndexZeroIsNoneAndBeyondCapacityIsAbsent) {
    const Structure b = Structure(0, 0x18).set(4, {0, 4}).set(8, {3}).str("a").str("b").str("c").str("d");
    auto d = walked(2, 8, {b});
    EXPECT_STREQ(d->bios.vendor, "(none)");
    EXPECT_FALSE(points_into_raw(*d, d->bios.vendor));
    EXPECT_EQ(d->bios.version, nullptr);
    EXPECT_STREQ(d->bios.release_date, "c");
}

TEST(Strings, IndexBeyondTheSetIsAbsent) {
    auto d = walked(2, 8, {Structure(0, 0x18).set(4, {1, 2}).str("only")});
    EXPECT_STREQ(d->bios.vendor, "only");
    EXPECT_EQ(d->bios.version, nullptr);
}

struct LengthCase {
    size_t first;
    bool first_kept;
};

class StringLength : public testing::TestWithParam<LengthCase> {};

TEST_P(StringLength, OverLongStringEndsTheCollecting) {
    const LengthCase c = GetParam();
    const Structure b = Structure(0, 0x18).set(4, {1, 2}).str(chars(c.first)).str("next");
    auto d = walked(2, 8, {b, Structure(1, 0x1B).set(4, {1}).str("S"), end_of_table()});
    if (c.first_kept) {
        EXPECT_EQ(d->bios.vendor, chars(c.first));
        EXPECT_STREQ(d->bios.version, "next");
    } else {
        EXPECT_EQ(d->bios.vendor, nullptr);
        EXPECT_EQ(d->bios.version, nullptr);
    }
    EXPECT_STREQ(d->system.manufacturer, "S");
}

INSTANTIATE_TEST_SUITE_P(Boundary, StringLength,
                         testing::Values(LengthCase{1, true}, LengthCase{253, true},
                                         LengthCase{254, false}, LengthCase{255, false},
                                         LengthCase{2000, false}));

TEST(Strings, EmptySetLeavesCursorTwoPastFormattedArea) {
    auto d = parsed(2, 8, {Structure(0, 0x18), end_of_table()}, parse_bios);
    EXPECT_EQ(table_offset(*d, d->cursor), 0x18 + 2);
    EXPECT_STREQ(d->bios.vendor, "(none)");
}

TEST(Strings, BoardTakesSixOfSevenStrings) {
    Structure b = Structure(2, 0x0F).set(4, {1, 2, 3, 4, 5}).set(0x0A, {6});
    for (const char* s : {"m", "p", "v", "s", "a", "l", "seventh"}) b.str(s);
    auto d = walked(2, 8, {b, Structure(1, 0x1B).set(4, {1}).str("S")});
    EXPECT_STREQ(d->board.manufacturer, "m");
    EXPECT_STREQ(d->board.product_name, "p");
    EXPECT_STREQ(d->board.version, "v");
    EXPECT_STREQ(d->board.serial_number, "s");
    EXPECT_STREQ(d->board.asset_tag, "a");
    EXPECT_STREQ(d->board.location_in_chassis, "l");
    EXPECT_STREQ(d->system.manufacturer, "S");
}

TEST(Strings, ParserLeavesCursorWhereSkipDoes) {
    const Structure b = Structure(0, 0x18).set(4, {1}).str("x").str("yy").str("zzz").str("w");
    const std::vector<Structure> t = {b, end_of_table()};
    auto parsed_one = parsed(2, 8, t, parse_bios);
    auto skipped = parsed(2, 8, t, [](SmbiosDump& d) { d.skip_structure(); });
    EXPECT_EQ(table_offset(*parsed_one, parsed_one->cursor), long(b.bytes().size()));
    EXPECT_EQ(parsed_one->cursor - parsed_one->raw, skipped->cursor - skipped->raw);
}

TEST(Strings, OpenSetAtTableEndStopsBeforeIt) {
    Bytes table = table_of({Structure(0, 0x18).set(4, {1}).str("abc")});
    table.resize(table.size() - 1);  // the set's closing NUL is missing
    auto d = new_dump();
    hold_and_walk(*d, blob_of(2, 8, table));
    EXPECT_STREQ(d->bios.vendor, "abc");
    EXPECT_EQ(d->cursor, d->table_end - 1);
}

}  // namespace
