// Saving where the file system takes fewer bytes than the blob holds.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/engine/table_builder.h"
#include "tests/engine/test_files.h"

namespace {

// Caps the size of files this process may write, for the scope.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(SaveFile, ShortWriteFailsAndKeepsOldFile) {
    TempDir dir;
    const Bytes old(3000, 0x33);
    write_bytes(dir.path("out.bin"), old);
    auto d = new_dump();
    write_bytes(dir.path("in.bin"), blob_of(2, 8, table_of({end_of_table()})));
    ASSERT_TRUE(d->load_file(dir.path("in.bin").c_str()));
    bool saved;
    {
        FileSizeCap cap(4096);
        saved = d->save_file(dir.path("out.bin").c_str());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(read_bytes(dir.path("out.bin")), old);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin", "out.bin"}));
}

}  // namespace
