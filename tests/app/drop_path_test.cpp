#include "app/drop_path.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* dropped;
    const char* path;
};

TEST(PathFromDrop, FileUrisBecomeDecodedPaths) {
    const Case cases[] = {
        {"file:///tmp/a.bin\n", "/tmp/a.bin"},
        {"file:///tmp/a.bin", "/tmp/a.bin"},
        {"file:///home/u/my%20dump%25.bin\n", "/home/u/my dump%.bin"},
        {"file:///tmp/caf%C3%A9.bin\r\n", "/tmp/caf\xC3\xA9.bin"},
        {"file://localhost/tmp/a.bin\n", "/tmp/a.bin"},
        {"file:/tmp/a.bin\n", "/tmp/a.bin"},
        {"file:///a.bin\nfile:///b%20c.bin\nfile:///d.bin\n", "/a.bin\n/b c.bin\n/d.bin"},
        {"file:///a.bin\r\nfile:///b.bin\r\n", "/a.bin\n/b.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        EXPECT_EQ(path_from_drop(c.dropped), c.path);
    }
}

TEST(PathFromDrop, OtherTextIsTakenUnchanged) {
    const char* texts[] = {
        "some dropped words",
        "two lines\nof text\n",
        "/already/a/path.bin",
        "C:\\dumps\\PC_bios_dump.bin",
        "http://example.org/x%20y",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(path_from_drop(text), text);
    }
}

TEST(PathFromDrop, NoTextGivesEmptyPath) { EXPECT_EQ(path_from_drop(nullptr), ""); }

}  // namespace
