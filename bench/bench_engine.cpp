// load_file + walk on well-formed tables: a small (4 KiB), a large (64 KiB)
// and the largest loadable (a 0x7FFFF-byte file) table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/smbios_dump.h"

namespace {

using Bytes = std::vector<uint8_t>;

void add(Bytes& t, std::initializer_list<uint8_t> formatted, uint8_t length,
         std::initializer_list<const char*> strings) {
    Bytes s(length, 0);
    std::copy(formatted.begin(), formatted.end(), s.begin());
    s[1] = length;
    t.insert(t.end(), s.begin(), s.end());
    for (const char* str : strings) t.insert(t.end(), str, str + std::char_traits<char>::length(str) + 1);
    if (strings.size() == 0) t.push_back(0);
    t.push_back(0);
}

// One machine's worth of structures, as firmware lays them out.
void add_machine(Bytes& t) {
    add(t, {0, 0, 0, 0, 1, 2, 0, 0xE8, 3}, 0x18, {"Vendor Inc.", "1.23", "01/02/2024"});
    add(t, {1, 0, 0, 1, 1, 2, 3, 4}, 0x1B, {"Maker", "Product 9000", "Rev A", "SN0001"});
    add(t, {2, 0, 0, 2, 1, 2, 3, 4, 5}, 0x0F, {"Board Maker", "MB-1", "1.0", "BSN", "Tag"});
    add(t, {3, 0, 0, 3, 1, 3, 2, 3, 4}, 0x16, {"Chassis Co.", "C-1", "CSN", "CTag"});
    add(t, {4, 0, 0, 4, 1, 3, 0xB3, 2}, 0x30, {"CPU 0", "Intel(R) Corporation", "Xeon 9000"});
    for (const char* level : {"L1-Cache", "L2-Cache", "L3-Cache"}) add(t, {7, 0, 0, 7, 1}, 0x1B, {level});
    add(t, {16, 0, 0, 0x10, 3, 3, 6}, 0x17, {});
    for (const char* dimm : {"DIMM 0", "DIMM 1", "DIMM 2", "DIMM 3"})
        add(t, {17, 0, 0, 0x11}, 0x28, {dimm, "BANK 0", "Memory Corp", "0000", "PN-1"});
    add(t, {19, 0, 0, 0x13}, 0x1F, {});
    add(t, {9, 0, 0, 0x09, 1}, 0x11, {"PCIe Slot 1"});
    add(t, {32, 0, 0, 0x20}, 0x0B, {});
}

// A blob file of exactly `file_size` bytes whose table ends with the
// end-of-table structure.
Bytes blob_file(size_t file_size) {
    Bytes t;
    const size_t room = file_size - 8;
    while (t.size() + 2048 < room) add_machine(t);
    const std::string fill(200, 'x');
    while (t.size() + 6 + 206 + 6 <= room) add(t, {200, 0, 0, 0xC8}, 4, {fill.c_str()});
    const std::string last(room - t.size() - 12, 'y');
    add(t, {201, 0, 0, 0xC9}, 4, {last.c_str()});
    add(t, {127, 0, 0, 0x7F}, 4, {});
    const uint32_t n = uint32_t(t.size());
    Bytes blob = {0, 3, 2, 0, uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    blob.insert(blob.end(), t.begin(), t.end());
    return blob;
}

std::string write_temp(const Bytes& bytes) {
    char path[] = "/tmp/bench-engine-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::abort();
    close(fd);
    return path;
}

void load_and_walk(benchmark::State& state) {
    const Bytes blob = blob_file(size_t(state.range(0)));
    const std::string path = write_temp(blob);
    auto d = std::make_unique<SmbiosDump>();
    d->init();
    for (auto _ : state) {
        if (!d->load_file(path.c_str())) state.SkipWithError("load_file failed");
        benchmark::DoNotOptimize(d->bios.vendor);
    }
    if (d->cursor != d->table_end - 1) state.SkipWithError("walk did not reach the table's end");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(blob.size()));
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(load_and_walk)->Arg(4 * 1024)->Arg(64 * 1024)->Arg(0x7FFFF);

BENCHMARK_MAIN();
