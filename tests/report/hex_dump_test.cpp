#include "report/hex_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/report/capture_log.h"

namespace {

std::vector<std::string> dump(const std::vector<uint8_t>& bytes, int32_t count) {
    take_log_pieces();
    log_hex_dump(bytes.data(), count);
    return take_log_pieces();
}

std::vector<uint8_t> counting(int n) {
    std::vector<uint8_t> b(n);
    for (int i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(0x41 + i);
    return b;
}

TEST(HexDump, CountBelowOneWritesNothing) {
    std::vector<uint8_t> b = counting(4);
    EXPECT_TRUE(dump(b, 0).empty());
    EXPECT_TRUE(dump(b, -1).empty());
    EXPECT_TRUE(dump(b, INT32_MIN).empty());
}

// One log_append per line; each line holds the entries, the padding that
// puts the column at 49, the column and the line end.
TEST(HexDump, LineLayoutByCount) {
    struct Case {
        int count;
        std::vector<std::string> lines;
    };
    const std::string full =
        "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ABCDEFGHIJKLMNOP\n";
    const std::string second =
        "51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60 QRSTUVWXYZ[\\]^_`\n";
    const Case cases[] = {
        {1, {"41 " + std::string(45, ' ') + "A\n"}},
        {16, {full}},
        {17, {full, "51 " + std::string(45, ' ') + "Q\n"}},
        {19, {full, "51 52 53 " + std::string(39, ' ') + "QRS\n"}},
        {32, {full, second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(dump(counting(c.count), c.count), c.lines);
    }
}

TEST(HexDump, ExampleOfNineteenBytes) {
    std::vector<uint8_t> b = {0x54, 0x65, 0x73, 0x74, 0x00, 0x01, 0x41, 0x42, 0x43, 0x44,
                              0x45, 0x46, 0x20, 0x7E, 0x80, 0xFF, 0x4B, 0x00, 0x7A};
    std::vector<std::string> expected = {
        "54 65 73 74 00 01 41 42 43 44 45 46 20 7E 80 FF Test..ABCDEF ~..\n",
        "4B 00 7A " + std::string(39, ' ') + "K.z\n",
    };
    EXPECT_EQ(dump(b, 19), expected);
}

TEST(HexDump, CharacterRule) {
    struct Case {
        uint8_t byte;
        char shown;
    };
    const Case cases[] = {{0x00, '.'}, {0x1F, '.'}, {0x20, ' '}, {0x41, 'A'}, {0x7E, '~'},
                          {0x7F, '\x7F'}, {0x80, '.'}, {0xFF, '.'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        std::vector<std::string> lines = dump({c.byte}, 1);
        ASSERT_EQ(lines.size(), 1u);
        char hex[3];
        snprintf(hex, sizeof hex, "%02X", c.byte);
        EXPECT_EQ(lines[0].substr(0, 2), hex);
        EXPECT_EQ(lines[0].substr(48), std::string(1, c.shown) + "\n");
    }
}

}  // namespace
