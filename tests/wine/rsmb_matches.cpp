// rsmb_matches FILE: exit 0 when FILE holds exactly the blob that
// GetSystemFirmwareTable returns for 'RSMB' table 0, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rsmb_matches FILE\n");
        return 2;
    }
    const DWORD rsmb = 0x52534D42;
    const UINT size = GetSystemFirmwareTable(rsmb, 0, nullptr, 0);
    std::vector<unsigned char> blob(size);
    if (size == 0 || GetSystemFirmwareTable(rsmb, 0, blob.data(), size) != size) {
        std::fprintf(stderr, "rsmb_matches: no firmware table\n");
        return 1;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "rsmb_matches: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> file(size + 1);
    const size_t n = std::fread(file.data(), 1, file.size(), f);
    std::fclose(f);
    file.resize(n);
    if (file != blob) {
        std::fprintf(stderr, "rsmb_matches: %s has %zu bytes, differs from the %u-byte table\n", argv[1], n, size);
        return 1;
    }
    return 0;
}
