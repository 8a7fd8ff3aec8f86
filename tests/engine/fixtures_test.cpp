// End to end: each recorded table, loaded from its blob file.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/fixture_fields.h"
#include "tests/engine/table_builder.h"

namespace {

class Fixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(Fixture, BlobFileParses) {
    auto d = new_dump();
    ASSERT_TRUE(d->load_file((fixture_folder(GetParam()) + "/blob.bin").c_str()));
    expect_fields(*d, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(Recorded, Fixture, testing::ValuesIn(recorded_fixtures()), fixture_test_name);

TEST(Fixture, LongStringsKeep253Characters) {
    auto d = new_dump();
    ASSERT_TRUE(d->load_file(FIXTURES_DIR "/seabios-pc-long-strings/blob.bin"));
    ASSERT_NE(d->system.manufacturer, nullptr);
    EXPECT_EQ(std::string(d->system.manufacturer).size(), 253u);
    EXPECT_EQ(std::string(d->system.manufacturer).substr(0, 5), "L253-");
}

}  // namespace
